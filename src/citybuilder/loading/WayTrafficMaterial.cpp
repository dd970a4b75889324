/*
 * Decides how one road segment shows its congestion and applies that to its renderer. Awake finds
 * the renderer, adds the TrafficSetup and puts on the shared jam material; Start then replaces or
 * hides it according to the static display mode. Afterwards UpdateDisplayFast acts in LIT_JAMS
 * mode alone, switching the whole object on or off. SetSegment only marks the texture range as
 * dirty, and UpdateSegmentDisplay writes it later. Range and colours go into the same property
 * block, so sending one keeps the other.
 */
#include "citybuilder/loading/WayTrafficMaterial.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/world/TrafficConfig.h"
#include "citybuilder/loading/MapMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ShaderEffects.h"
#include "citybuilder/loading/FireTileSetup.h"
#include "mapdata/roads/NavConnection.h"

using engine::Color;
using Mode = WayCongestionDisplayMode;

namespace {
const Color kDarkGreen{0, 0.5f, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
}  // namespace

// Each quarter of the range from 0 to 1 blends two neighbouring colours. For c = 0.3 the share is
// 4 * (0.3 - 0.25) = 0.2, a fifth of the way from green to yellow. Below 0 the colour stays dark
// green, from 1 upwards white.
Color WayTrafficMaterial::colorForCongestion(float c) {
    auto band = [c](float start, Color from, Color to) {
        return Color::Lerp(from, to, std::clamp(4 * (c - start), 0.0f, 1.0f));
    };
    if (c < 0) return kDarkGreen;
    if (c < 0.25f) return band(0, kDarkGreen, kGreen);
    if (c < 0.5f) return band(0.25f, kGreen, kYellow);
    if (c < 0.75f) return band(0.5f, kYellow, kRed);
    if (c < 1) return band(0.75f, kRed, kWhite);
    return kWhite;
}

void WayTrafficMaterial::ResetMaterials() {
    traffic_Jam_2.reset();
    Traffic_Jam_2.reset();
    Traffic_Jam_Flood.reset();
}

void WayTrafficMaterial::Awake() {
    if (auto* component = gameObject()->GetComponent<engine::MeshRendererComponent>())
        _renderer = component->renderer.get();
    _propBlock = engine::MaterialPropertyBlock();
    // The whole road until the segment learns its stretch (the shader then
    // leaves it alone); the set-up writes the same block at its start.
    ramp = gameObject()->AddComponent<TrafficSetup>();
    ramp->V_MIN = -engine::kUnbounded;
    ramp->V_MAX = engine::kUnbounded;
    ramp->_RampUp = ramp->_RampDown = kRamp;
    ramp->Write(_propBlock);
    SetMaterial();
}

void WayTrafficMaterial::PutMaterial(std::shared_ptr<engine::Material> material) {
    // A null material is ignored, so the road keeps the one it has.
    if (_renderer && material) _renderer->SetMaterial(std::move(material));
}

void WayTrafficMaterial::SetMaterial() {
    // The first segment fills these statics for all of them. The two instantiated copies are
    // shared as well, so a change to one shows on every road that wears it. While the loaded
    // pointer is null, the next call tries again.
    if (!traffic_Jam_2) {
        traffic_Jam_2 = engine::MaterialLibrary::Load(MapMaterials::kTrafficJam);
        Traffic_Jam_2 = engine::MaterialLibrary::Instantiate(MapMaterials::kTrafficJam);
        Traffic_Jam_Flood = engine::MaterialLibrary::Instantiate(MapMaterials::kTrafficJamFlood);
    }
    PutMaterial(Traffic_Jam_2);
}

void WayTrafficMaterial::Start() {
    const int bloomable = engine::Physics::NameToLayer("Bloomable");
    switch (mode) {
        case Mode::REVEAL: PutMaterial(engine::MaterialLibrary::Load(MapMaterials::kRoadsReveal)); break;
        case Mode::WORLD_BOUNDARY:
            engine::Log::Error("highway.boundary is use");
            UpdateDebugColor(highway && highway->boundary ? kYellow : kGreen);
            break;
        case Mode::WAVES:
            if (_renderer) _renderer->enabled = false;
            break;
        case Mode::WAVES_LIT:
        case Mode::LIGHTS:
        case Mode::LIGHTS_MAX:
            // The lights modes' segment animation is not drawn by this engine.
            if (_renderer) _renderer->enabled = false;
            gameObject()->layer = bloomable;
            break;
        case Mode::DEBUG: PutMaterial(engine::MaterialLibrary::Load(MapMaterials::kTrafficDebug)); break;
        case Mode::TEXTURE: PutMaterial(engine::MaterialLibrary::Load(MapMaterials::kTraffic)); break;
        // A roadClass of 25 gives 0.5, which is plain yellow; a segment without a highway gets 0,
        // dark green.
        case Mode::ROAD_CLASS: UpdateDebugColor(colorForCongestion(highway ? highway->roadClass / 50.0f : 0)); break;
        default: break;
    }
}

void WayTrafficMaterial::SetSegment(int32_t i, int32_t c) {
    segmentIndex = i;
    totalSegments = c;
    isDirty = true;
}

bool WayTrafficMaterial::IsJammed() const {
    // CongestionForward / roadCapacityLimit * 2 >= 0.75, without the rounding
    // of the division (exactly 0.375 of the capacity is a jam); a zero
    // capacity is jammed by any congestion.
    if (roadCapacityLimit > 0) return CongestionForward * 2 >= kJamRatio * roadCapacityLimit;
    return CongestionForward > 0;
}

void WayTrafficMaterial::UpdateDisplayFast(bool isFloodNow) {
    if (!isActive || mode != Mode::LIT_JAMS) return;
    const bool jammed = IsJammed();
    // A segment already shown keeps its material until it has been hidden.
    if (jammed && (!set || !gameObject()->activeSelf())) {
        set = true;
        // isFlood starts false, which matches the jam material put on in Awake, so a first jam
        // without a flood needs no swap.
        if (isFloodNow != isFlood) {
            isFlood = isFloodNow;
            PutMaterial(isFlood ? Traffic_Jam_Flood : Traffic_Jam_2);
        }
    }
    if (gameObject()->activeSelf() != jammed) gameObject()->SetActive(jammed);
    UpdateSegmentDisplay();
}

void WayTrafficMaterial::ShowTrafficTexture(bool active) {
    const std::vector<std::shared_ptr<engine::Material>>* list = nullptr;
    if (mode == Mode::LIGHTS) list = &trafficMaterials_lights;
    if (mode == Mode::WAVES) list = &trafficMaterials_waves;
    // In other modes, or with an empty list, nothing changes, isActive included. The test also
    // keeps list->back() below from reading an empty vector.
    if (!list || list->empty()) return;
    isActive = active;
    if (!active) {
        trafficIndex = -1;
        PutMaterial(list->back());
    }
}

void WayTrafficMaterial::UpdateSegmentDisplay() {
    // Without a renderer the dirty flag stays set, so a later call can still write the range.
    if (!isDirty || !_renderer) return;
    if (DevSection<TrafficConfig>().changePropertyBlock && totalSegments > 0) {
        const float s = uvLength / static_cast<float>(totalSegments);
        int hi, lo;
        if (s > 0) {
            // Positive lengths count from the far end. With uvLength 2 and 4 segments s is 0.5;
            // segment 1 gets hi 3 and lo 2, so V runs from 1.0 to 1.5.
            hi = totalSegments - segmentIndex;
            lo = hi - 1;
        } else {
            // A negative s reverses the order, so lo takes the larger index to keep V_MIN below
            // V_MAX. With uvLength -2 and 4 segments, segment 1 runs from -1.0 to -0.5.
            hi = segmentIndex;
            lo = segmentIndex + 1;
        }
        if (ramp) {
            ramp->V_MIN = s * static_cast<float>(lo);
            ramp->V_MAX = s * static_cast<float>(hi);
            ramp->Write(_propBlock);
        }
        _renderer->SetPropertyBlock(_propBlock);
    }
    // Cleared even when the config switch kept the range from being written; the next SetSegment
    // call marks it again.
    isDirty = false;
}

void WayTrafficMaterial::UpdateDebugColor(Color colour) {
    PutMaterial(engine::MaterialLibrary::Load(MapMaterials::kTrafficDebug));
    SetColors(colour, colour);
    UpdateSegmentDisplay();
}

void WayTrafficMaterial::SetColors(Color forward, Color reverse) {
    _propBlock.SetColor(ColorA, forward);
    _propBlock.SetColor(ColorB, reverse);
    // The engine's drawing tints with the forward colour.
    _propBlock.SetColor(engine::ShaderProperty::Tint, forward);
    if (_renderer) _renderer->SetPropertyBlock(_propBlock);
}
