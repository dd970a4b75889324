#pragma once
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
    virtual bool CameraEnabled() const { return false; }
    // The ray from the map camera through the pointer.
    virtual std::optional<engine::Ray> PointerRay() const { return std::nullopt; }
    virtual void SetKeyboardMovement(float x, float y) {
        (void)x;
        (void)y;
    }
    // Engine time of the camera's last zoom change.
    virtual float LastZoomChangeTime() const { return -1e9f; }
    // A box selection of units is running.
    virtual bool BoxSelecting() const { return false; }
    // Blocks the camera's movement while set (a held object is dragged).
    virtual void SetDisableMoving(bool disable) { (void)disable; }
    // The camera follows the unit.
    virtual void Follow(ISquadUnit& unit, float speed) {
        (void)unit;
        (void)speed;
    }
    // The camera's switch for zooming with the mouse wheel.
    virtual void ToggleScrollWheel() {}
    virtual void SetScrollWheelState(bool state) { (void)state; }
    // The management map filter is on dispatchers (they are being placed).
    virtual bool DispatcherFilterActive() const { return false; }
};
