/*
 * Builds a clickable square beside a unit's tag, with the picture on a child object, and passes a
 * left click on to the unit's DeployPoi. The object starts inactive and has to be switched on.
 */
#include "units/tags/UnitDeployButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "units/tags/UnitTag.h"
#include "units/tags/UnitTagServices.h"
#include "units/unit/Unit.h"

namespace {

// Map units beside the tag's centre, and the button's side.
constexpr float kOffset = 0.046f;
// The picture's scale comes to 0.05 from this: 48 pixels make 0.48 units, and 0.48 times 0.05 is
// 0.024, the collider's side.
constexpr float kSide = 0.024f;

}  // namespace

UnitDeployButton* UnitDeployButton::Build(engine::GameObject& tagRoot, UnitTag& tag) {
    engine::GameObject* go = engine::GameObject::Create("DeployButton", tagRoot.transform()).Get();
    go->transform()->SetLocalPosition({kOffset, 0.001f, 0});
    auto* collider = go->AddComponent<engine::PlaneCollider>();
    collider->area = {-kSide / 2, -kSide / 2, kSide, kSide};
    engine::GameObject* picture = engine::GameObject::Create("Picture", go->transform()).Get();
    // Turned a quarter about x, the upright sprite lies flat in the map's plane.
    picture->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    // The picture is 48 pixels; sprites are 100 pixels a unit.
    picture->transform()->SetLocalScale({kSide * 100 / 48, kSide * 100 / 48, kSide * 100 / 48});
    auto* sprite = picture->AddComponent<engine::SpriteRendererComponent>();
    sprite->renderer->sprite = UnitTagServices::Picture("DeployButton");
    sprite->renderer->sortingOrder = 15;
    auto* button = go->AddComponent<UnitDeployButton>();
    button->myTag = &tag;
    go->SetActive(false);
    return button;
}

void UnitDeployButton::LeftMouseButtonClick() {
    // Without a tag or a unit the click does nothing.
    if (Unit* unit = myTag ? myTag->unit : nullptr) unit->DeployPoi();
}

// Half a step below the tag's order: a tag at 3 puts the button at 2.5.
float UnitDeployButton::GetOrder() const { return myTag ? myTag->GetOrder() - 0.5f : 0; }
