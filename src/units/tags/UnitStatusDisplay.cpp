/*
 * Creates the status line's object with its sprite under the given parent, then swaps the picture
 * whenever a status is reported.
 */
#include "units/tags/UnitStatusDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "units/tags/UnitTagServices.h"

UnitStatusDisplay* UnitStatusDisplay::Build(engine::Transform& parent) {
    engine::GameObject* line = engine::GameObject::Create("StatusDisplay", &parent).Get();
    // Under the tag, drawn over its background.
    line->transform()->SetLocalPosition({0, -0.42f, -0.01f});
    line->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    auto* display = line->AddComponent<UnitStatusDisplay>();
    display->iconSprite = line->AddComponent<engine::SpriteRendererComponent>();
    display->iconSprite->renderer->sortingOrder = 11;
    return display;
}

void UnitStatusDisplay::UnitStatusChanged(UnitStatusType status) {
    // Recorded even when there is no sprite to update, so it reflects the last status reported.
    shownStatus = status;
    if (iconSprite) iconSprite->renderer->sprite = UnitTagServices::Screens().StatusIcon(status);
}
