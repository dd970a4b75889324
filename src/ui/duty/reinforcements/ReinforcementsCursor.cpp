/*
 * Shows the vehicle's picture at the pointer while a reinforcement target is picked, and puts
 * markers on the map for orders. Show starts the Follow routine, which opens the widgets and waits
 * on isActive; Update moves the picture meanwhile. Clearing isActive, by Hide or the cancel
 * button, lets the routine run on and close them. The markers do not depend on this state and
 * stand until DespawnCursor removes them.
 */
#include "ui/duty/reinforcements/ReinforcementsCursor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/RenderComponents.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"

// Repeated calls with the same value change nothing, so they do not paint over the background
// colour that Show has set.
void ReinforcementsCursor::IsDisabled(bool disabled) {
    if (disabled == isDisabled_) return;
    isDisabled_ = disabled;
    const engine::Color tint = disabled ? disabledBg : normalBg;
    if (vehicleIcon) vehicleIcon->color = tint;
    if (background) background->color = tint;
}

void ReinforcementsCursor::Start() {
    // A holder set beforehand is kept; otherwise a new object becomes the parent of the markers.
    if (!reinforcementCursorHolder)
        reinforcementCursorHolder = engine::GameObject::Create("ReinforcementMarkers").Get()->transform();
}

void ReinforcementsCursor::Show(std::shared_ptr<engine::Sprite> sprite, ReinforcementsLabel* row) {
    if (vehicleIcon) vehicleIcon->SetSprite(std::move(sprite));
    // On the service's colour, as the row shows it.
    if (background && row && row->vehicleIcon.Background) background->color = row->vehicleIcon.Background->color;
    reinforcementsLabel = row;
    if (cancelBtn)
        ButtonAssignment::Assign(*cancelBtn, [this] {
            // The row may have gone back to its pool since it armed the cursor.
            auto& rows = ReinforcementsLabel::list();
            // The row is a bare pointer, so it is only compared until the list proves that it
            // still exists. If it is gone there is no order to cancel through it, and only the
            // cursor is put away.
            if (std::find(rows.begin(), rows.end(), reinforcementsLabel) != rows.end())
                reinforcementsLabel->CancelSendingReinforcement();
            else
                isActive = false;
        });
    // Stopped first, since an earlier Follow still waiting on isActive would go on beside the new
    // one.
    StopRoutine(follow_);
    follow_ = StartRoutine(Follow());
}

engine::Routine ReinforcementsCursor::Follow() {
    isActive = true;
    if (cursor) cursor->SetActive(true);
    if (cancelBar) cancelBar->SetActive(true);
    // Places the picture at the pointer at once, so it does not appear where it last stood.
    Update();
    while (isActive) co_yield nullptr;
    if (cursor) cursor->SetActive(false);
    if (cancelBar) cancelBar->SetActive(false);
}

void ReinforcementsCursor::Update() {
    if (!isActive || !cursor) return;
    engine::Widget* parent = cursor->parent();
    if (!parent) return;
    // Beside the pointer, kept whole inside the screen.
    const engine::Vector2 at = parent->ScreenToLocalPoint(engine::Input::MousePosition());
    const engine::Rect area = parent->rect();
    const engine::Vector2 size = cursor->sizeDelta;
    // The limits treat the position as the picture's upper left corner. In an area ending at x =
    // 1920, a picture 60 wide with the pointer at 1900 would go to 1914 and is held at 1860.
    // std::clamp needs its lower limit not above the upper one, so the picture must fit inside its
    // parent.
    const float x = std::clamp(at.x + 14, area.xMin(), area.xMax() - size.x);
    const float y = std::clamp(at.y - 14, area.yMin() + size.y, area.yMax());
    cursor->SetAnchoredPosition({x, y});
}

engine::Handle<engine::GameObject> ReinforcementsCursor::SpawnCursor(engine::Vector3 position,
                                                                     std::shared_ptr<engine::Sprite> sprite) {
    // The two disc meshes are made on the first call and shared by the markers.
    static const std::shared_ptr<engine::Mesh> ring = engine::DiscMesh("ReinforcementMarker", 0.05f, 24);
    static const std::shared_ptr<engine::Mesh> core = engine::DiscMesh("ReinforcementMarkerCore", 0.032f, 24);
    engine::Handle<engine::GameObject> marker = engine::GameObject::Create(kMarkerTemplate, reinforcementCursorHolder);
    engine::GameObject* object = marker.Get();
    // The target's own height is ignored. The core and the icon are raised a little further, so
    // the three flat layers do not share one plane.
    object->transform()->SetPosition({position.x, 0.034f, position.z});
    engine::DrawFlat(*object, ring, {0.16f, 0.62f, 0.36f, 0.9f});
    engine::GameObject* inner = engine::GameObject::Create("core", object->transform()).Get();
    inner->transform()->SetLocalPosition({0, 0.001f, 0});
    engine::DrawFlat(*inner, core, {0.93f, 0.97f, 0.94f, 1});
    engine::GameObject* icon = engine::GameObject::Create("vehicleIcon", object->transform()).Get();
    icon->transform()->SetLocalPosition({0, 0.002f, 0});
    auto* renderer = icon->AddComponent<engine::SpriteRendererComponent>();
    renderer->renderer->sprite = std::move(sprite);
    renderer->renderer->sortingOrder = 20;
    // Read back from the renderer because the parameter has been moved from. The icon is scaled to
    // a width of 0.05: a picture 128 pixels wide at 100 per unit is 1.28 wide and gets a scale of
    // about 0.039.
    if (const auto& picture = renderer->renderer->sprite) {
        const float side = picture->rect.width / picture->pixelsPerUnit;
        if (side > 0) icon->transform()->SetLocalScale({0.05f / side, 0.05f / side, 1});
    }
    engine::Log::Info("Reinforcement marker placed");
    return marker;
}

void ReinforcementsCursor::DespawnCursor(engine::GameObject* marker) {
    if (marker) engine::GameObject::Destroy(marker);
}

// Only direct children with the marker's name count; a marker's core and icon lie one level
// deeper. Before a holder exists the answer is 0.
int ReinforcementsCursor::MarkersStanding() const {
    if (!reinforcementCursorHolder) return 0;
    int n = 0;
    for (int i = 0; i < reinforcementCursorHolder->childCount(); ++i)
        if (engine::Transform* child = reinforcementCursorHolder->GetChild(i); child && child->gameObject() &&
                                                                             child->gameObject()->name == kMarkerTemplate)
            ++n;
    return n;
}
