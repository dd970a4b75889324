#pragma once
// Aids for the menu room's view: the monitors fitted to the window's shape,
// a group of props scaled together, and looking around with the mouse.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct RoomShot;

// Each time it is enabled it fits the monitors' heights and the start shot's
// distance to the window: a = the operator screen's width × the window's
// height ÷ its width, the height the start shot must see.
class CameraToMonitor : public engine::Component {
public:
    engine::GameObject* operatorScreen = nullptr;
    // Each monitor's local z is its height.
    std::vector<engine::GameObject*> monitors;
    // Placed in front of the operator screen (which faces -z).
    RoomShot* startShot = nullptr;
    float startShotFieldOfView = 60;  // degrees
    std::vector<engine::Vector3> originalSize;
    void Awake() override;
    void OnEnable() override;
};

class ScaleAll : public engine::Component {
public:
    std::vector<engine::Transform*> Roots;
    float Scale = 1;
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Transform*> children_;
    std::optional<float> applied_;
};

// After its object's own aim (it turns in LateUpdate), so that it also
// steers a camera rig that sets its rotation every frame.
class MouseLookCamera : public engine::Component {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15, sensitivityY = 15, minimumX = -360, maximumX = 360, minimumY = -60, maximumY = 60;
    float rotationX = 0, rotationY = 0;
    engine::Quaternion originalRotation;
    // The frame's "Mouse X" and "Mouse Y" axes: the pointer's movement.
    std::function<engine::Vector2()> mouseAxes;
    static float ClampAngle(float angle, float min, float max);
    void Start() override;
    void LateUpdate() override;

private:
    std::optional<engine::Vector2> lastMouse_;
};
