/*
 * Draws a traffic segment through a WayTrafficMaterial on the segment's own object. Both display
 * calls go through MaterialOf, which returns the component or adds and fills it, so callers need
 * no set-up step.
 */
#include "citybuilder/loading/WayTrafficLook.h"

#include "citybuilder/loading/WayTrafficMaterial.h"
#include "engine/core/GameObject.h"

WayTrafficMaterial& WayTrafficLook::MaterialOf(TrafficSegment& segment) {
    engine::GameObject* object = segment.gameObject();
    if (auto* existing = object->GetComponent<WayTrafficMaterial>()) return *existing;
    // The material picks its look by the display mode when it starts.
    WayTrafficMaterial::mode = TrafficSegment::mode;
    auto* material = object->AddComponent<WayTrafficMaterial>();
    // Copied only when the component is made; this method does not pass later changes of these
    // fields to an existing one.
    material->highway = segment.highway;
    material->roadCapacityLimit = segment.roadCapacityLimit;
    material->uvLength = segment.uvLength;
    material->SetSegment(segment.index, segment.count);
    return *material;
}

void WayTrafficLook::UpdateDisplayFast(TrafficSegment& segment, bool isFlood) {
    WayTrafficMaterial& material = MaterialOf(segment);
    // Must come before the update, which decides between jammed and clear from this value.
    material.SetCongestion(segment.CongestionForward);
    if (material.wayTrafficDebug && segment.highway) material.wayTrafficDebug->UpdateData(*segment.highway);
    material.UpdateDisplayFast(isFlood);
}

void WayTrafficLook::ShowTrafficTexture(TrafficSegment& segment, bool shown) {
    MaterialOf(segment).ShowTrafficTexture(shown);
}
