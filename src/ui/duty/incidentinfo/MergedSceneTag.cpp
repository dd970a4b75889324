/*
 * Builds a clickable plate for each district and turns its clicks into calls on the incident
 * panel. Follow listens to the city's merge switch, Toggle creates or reuses one tag per district,
 * and the tag components pass a left click to Open. No list of tags is kept: a tag is found again
 * among the children of its district's transform.
 */
#include "ui/duty/incidentinfo/MergedSceneTag.h"

#include <memory>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/FlatShapes.h"
#include "foundation/ButtonAssignment.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "ui/duty/incidentinfo/IncidentInfo.h"
#include "ui/duty/root/InGameUI.h"

namespace {

// Toggle recognises a tag by this name alone, so no other direct child of a district may carry it.
constexpr const char* kTagName = "MergedSceneTag";

void ClickSound() {
    IClickSounds* sounds = ButtonAssignment::hooks.menuAudio ? ButtonAssignment::hooks.menuAudio() : nullptr;
    if (sounds) sounds->ButtonClicked(nullptr);
}

// A plate under the district's stacked scene tags, its "add dispatcher" part
// at the plate's right end.
engine::GameObject* MakeTag(District& district) {
    // The meshes are static, so they are made once and shared by the tags of all districts.
    static const std::shared_ptr<engine::Mesh> plate = engine::PlateMesh("MergedSceneTag", 0.07f, 0.03f);
    static const std::shared_ptr<engine::Mesh> add = engine::PlateMesh("MergedSceneTagAddDispatcher", 0.02f, 0.02f);
    engine::GameObject* tag = engine::GameObject::Create(kTagName, district.transform()).Get();
    tag->transform()->SetLocalPosition({0, 0.03f, -0.1f});
    tag->AddComponent<MergedSceneTag>()->district = engine::Handle<District>(&district);
    tag->AddComponent<engine::PlaneCollider>()->area = {-0.07f, -0.03f, 0.14f, 0.06f};
    engine::DrawFlat(*tag, plate, {0.12f, 0.30f, 0.62f, 0.9f});
    engine::GameObject* part = engine::GameObject::Create("AddDispatcher", tag->transform()).Get();
    // At x 0.09 with a half width of 0.02 the part begins at 0.07, where the plate ends, so the
    // two click areas meet without overlapping.
    part->transform()->SetLocalPosition({0.09f, 0.001f, 0});
    part->AddComponent<MergedSceneTagAddDispatcher>()->district = engine::Handle<District>(&district);
    part->AddComponent<engine::PlaneCollider>()->area = {-0.02f, -0.02f, 0.04f, 0.04f};
    engine::DrawFlat(*part, add, {0.95f, 0.75f, 0.2f, 0.9f});
    return tag;
}

}  // namespace

IncidentInfo* MergedSceneTags::panelOverride = nullptr;

IncidentInfo* MergedSceneTags::Panel() {
    if (panelOverride) return panelOverride;
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->incidentInfo.get() : nullptr;
}

void MergedSceneTagPart::Open(bool dispatcherList) {
    District* shown = district.Get();
    IncidentInfo* panel = MergedSceneTags::Panel();
    if (!shown || !panel) return;
    panel->ShowDistrictInfo(*shown);
    // The list is hidden explicitly because the panel may still show it from an earlier click on
    // the "add dispatcher" part.
    if (dispatcherList)
        panel->ShowDispatchers();
    else
        panel->HideDispatchers();
    ClickSound();
}

void MergedSceneTagAddDispatcher::LeftMouseButtonClick() {
    if (LevelDataHelper::GetProgressData().dispatchersUnlocked) Open(true);
}

void MergedSceneTags::Toggle(CityArea& area, bool merged) {
    for (District* district : area.GetAllDistricts()) {
        if (!district || !district->transform()) continue;
        engine::GameObject* tag = nullptr;
        for (engine::Transform* child : district->transform()->children())
            if (child && child->gameObject() && child->gameObject()->name == kTagName) tag = child->gameObject();
        // Hiding never creates anything: a district that has no tag yet is passed over until the
        // scenes are merged.
        if (!tag && !merged) continue;
        if (!tag) tag = MakeTag(*district);
        tag->SetActive(merged);
    }
}

engine::Subscription MergedSceneTags::Follow() {
    // The handler captures nothing and looks up the duty and its area at each event, so the
    // subscription does not depend on one particular duty object.
    return CityArea::OnToggleMergedScenes.Subscribe([](bool merged) {
        GameManager* duty = GameManager::instance();
        if (duty && duty->cityArea) Toggle(*duty->cityArea, merged);
    });
}
