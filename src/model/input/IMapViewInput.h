#pragma once
#include "engine/core/Seam.h"
// What the player input and the selection ask of the map view (owned by the
// playable city): the main map camera, its box selection and the management
// map filter. The default has no camera: no ray, nothing moves.
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

class ISquadUnit;

class IMapViewInput {
public:
    virtual ~IMapViewInput() = default;
    // The main map camera exists and is enabled.
    virtual bool CameraEnabled() const { SeamBase::DefaultReached("IMapViewInput::CameraEnabled"); return false; }
    // The ray from the map camera through the pointer.
    virtual std::optional<engine::Ray> PointerRay() const {
        SeamBase::DefaultReached("IMapViewInput::PointerRay");
        return std::nullopt;
    }
    virtual void SetKeyboardMovement(float x, float y) {
        SeamBase::DefaultReached("IMapViewInput::SetKeyboardMovement");
        (void)x;
        (void)y;
    }
    // Engine time of the camera's last zoom change.
    virtual float LastZoomChangeTime() const {
        SeamBase::DefaultReached("IMapViewInput::LastZoomChangeTime");
        return -1e9f;
    }
    // A box selection of units is running.
    virtual bool BoxSelecting() const { SeamBase::DefaultReached("IMapViewInput::BoxSelecting"); return false; }
    // Blocks the camera's movement while set (a held object is dragged).
    virtual void SetDisableMoving(bool disable) {
        SeamBase::DefaultReached("IMapViewInput::SetDisableMoving");
        (void)disable;
    }
    // The camera follows the unit.
    virtual void Follow(ISquadUnit& unit, float speed) {
        SeamBase::DefaultReached("IMapViewInput::Follow");
        (void)unit;
        (void)speed;
    }
    // The camera's switch for zooming with the mouse wheel.
    virtual void ToggleScrollWheel() { SeamBase::DefaultReached("IMapViewInput::ToggleScrollWheel"); }
    virtual void SetScrollWheelState(bool state) {
        SeamBase::DefaultReached("IMapViewInput::SetScrollWheelState");
        (void)state;
    }
    // The management map filter is on dispatchers (they are being placed).
    virtual bool DispatcherFilterActive() const {
        SeamBase::DefaultReached("IMapViewInput::DispatcherFilterActive");
        return false;
    }
};
