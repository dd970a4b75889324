/*
 * Switches both lights off when the city merges its markers and on again when it splits them,
 * skipping a light that isn't set.
 */
#include "city/area/EmergencyBlinker.h"

#include "city/area/CityArea.h"
#include "engine/core/GameObject.h"

void EmergencyBlinker::Start() {
    merged_ = CityArea::OnToggleMergedScenes.Subscribe([this](bool merged) { OnMerged(merged); });
}

void EmergencyBlinker::OnMerged(bool merged) {
    for (engine::GameObject* light : {left, right})
        if (light) light->SetActive(!merged);
}
