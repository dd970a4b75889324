#pragma once
// The player input's view of the gameplay scene's map: the main map camera,
// the box selection and the management map filter.
#include "model/input/IMapViewInput.h"

class GameCamera;

class MapViewInput : public IMapViewInput {
public:
    bool CameraEnabled() const override;
    std::optional<engine::Ray> PointerRay() const override;
    void SetKeyboardMovement(float x, float y) override;
    float LastZoomChangeTime() const override;
    bool BoxSelecting() const override;
    void SetDisableMoving(bool disable) override;
    void Follow(ISquadUnit& unit, float speed) override;
    void ToggleScrollWheel() override;
    void SetScrollWheelState(bool state) override;
    bool DispatcherFilterActive() const override;

private:
    static GameCamera* Camera();
};
