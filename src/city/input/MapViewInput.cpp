/*
 * Answers the player input's questions about the map by asking the current game camera, the box
 * selection and the map filter. Nothing is cached: each call looks its source up again, so it
 * follows a camera that appears or goes away. Without a camera the queries give a neutral answer
 * and the commands do nothing.
 */
#include "city/input/MapViewInput.h"

#include "app/CameraManager.h"
#include "city/view/GameCamera.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewData.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "model/squads/ISquadUnit.h"

// Null when there is no camera manager or its camera is not a GameCamera, so callers test the
// result before use.
GameCamera* MapViewInput::Camera() {
    CameraManager* cameras = CameraManager::instance();
    return cameras ? dynamic_cast<GameCamera*>(cameras->gameCamera) : nullptr;
}

bool MapViewInput::CameraEnabled() const {
    GameCamera* camera = Camera();
    return camera && camera->isActiveAndEnabled();
}

std::optional<engine::Ray> MapViewInput::PointerRay() const {
    GameCamera* camera = Camera();
    if (!camera || !camera->Cam()) return std::nullopt;
    return camera->Cam()->ScreenPointToRay(engine::Camera::ScreenPointFromWindow(engine::Input::MousePosition()));
}

void MapViewInput::SetKeyboardMovement(float x, float y) {
    if (GameCamera* camera = Camera()) camera->SetKeyboardMovement(x, y);
}

float MapViewInput::LastZoomChangeTime() const {
    GameCamera* camera = Camera();
    return camera ? camera->LastZoomChangeInvokeTime() : IMapViewInput::LastZoomChangeTime();
}

bool MapViewInput::BoxSelecting() const {
    SelectionManager* selection = SelectionManager::instance();
    return selection && selection->selecting;
}

void MapViewInput::SetDisableMoving(bool disable) {
    if (GameCamera* camera = Camera()) camera->SetDisableMoving(disable);
}

void MapViewInput::Follow(ISquadUnit& unit, float speed) {
    GameCamera* camera = Camera();
    // The unit interface is no component itself, hence the cast across; a unit without a component
    // or transform is not followed.
    auto* component = dynamic_cast<engine::Component*>(&unit);
    if (camera && component && component->transform()) camera->Follow(component->transform(), speed);
}

// The wheel switch is a static of GameCamera, so it can be set with no camera present.
void MapViewInput::ToggleScrollWheel() { GameCamera::mouseScrollWheelActive = !GameCamera::mouseScrollWheelActive; }
void MapViewInput::SetScrollWheelState(bool state) { GameCamera::mouseScrollWheelActive = state; }

bool MapViewInput::DispatcherFilterActive() const {
    return ViewData::CurrentFilterMode() == ManagementObject::ObjectType::DISPATCHER;
}
