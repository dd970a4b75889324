/*
 * Fits the menu room's monitors and start shot to the window, scales groups of props and turns an
 * object with the mouse. The three components share no state. Each takes its starting values once,
 * in Awake or Start, and later computes from those rather than from its own last output, so
 * repeated runs do not add up.
 */
#include "ui/menu/room/RoomAids.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "ui/menu/room/MainMenuRoomCamera.h"

void CameraToMonitor::Awake() {
    originalSize.clear();
    // A missing monitor still gets an entry, so that index i means the same monitor in both lists.
    for (engine::GameObject* monitor : monitors)
        originalSize.push_back(monitor ? monitor->transform()->localScale() : engine::Vector3{1, 1, 1});
}

void CameraToMonitor::OnEnable() {
    if (!operatorScreen) {
        engine::Log::Error("operatorScreen is null");
        return;
    }
    const engine::Vector3 screen = operatorScreen->transform()->localScale();
    const float a =
        screen.x * (static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()));
    // With a screen 3.2 wide and 1.8 high, a 1920x1080 window gives a = 1.8 and leaves z as it
    // was; 1920x1200 gives 2.0 and stretches z by 1.11. Monitors added after Awake have no
    // original size and are left out.
    for (std::size_t i = 0; i < monitors.size() && i < originalSize.size(); ++i)
        if (monitors[i])
            monitors[i]->transform()->SetLocalScale(
                {originalSize[i].x, originalSize[i].y, a * originalSize[i].z / screen.y});
    if (!startShot) return;
    // Half of a over the tangent of half the angle: a = 1.8 at 60 degrees gives about 1.56.
    const float distance = a / (2 * std::tan(startShotFieldOfView * engine::kDeg2Rad / 2));
    startShot->position = operatorScreen->transform()->TransformPoint({0, 0, 0}) + engine::Vector3{0, 0, -distance};
    engine::Log::Info(fmt::format("Menu monitors fitted to {}x{}: start shot {:.2f} before the screen",
                                  engine::Screen::width(), engine::Screen::height(), distance));
}

void ScaleAll::Start() {
    for (engine::Transform* root : Roots)
        if (root)
            for (engine::Transform* child : root->children())
                if (child->gameObject()->activeSelf()) children_.push_back(child);
}

void ScaleAll::Update() {
    // applied_ is empty at first, so the first Update sets the scale even when it is 1.
    if (applied_ && *applied_ == Scale) return;
    applied_ = Scale;
    for (engine::Transform* child : children_) child->SetLocalScale({Scale, Scale, Scale});
}

float MouseLookCamera::ClampAngle(float angle, float min, float max) {
    // One turn is taken off before clamping: 370 becomes 10, which lets a -360 to 360 range turn
    // on without a stop.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void MouseLookCamera::Start() {
    originalRotation = transform()->localRotation();
    // A source set before Start is kept.
    if (!mouseAxes)
        mouseAxes = [this] {
            const engine::Vector2 now = engine::Input::MousePosition();
            // The first call has no earlier position and yields zero, which avoids a jump.
            const engine::Vector2 delta = lastMouse_ ? now - *lastMouse_ : engine::Vector2{};
            lastMouse_ = now;
            // Window pixels point down; the axis points up. A tenth of a pixel a step.
            return engine::Vector2{delta.x * 0.1f, -delta.y * 0.1f};
        };
}

void MouseLookCamera::LateUpdate() {
    const engine::Vector2 axis = mouseAxes();
    if (axes != RotationAxes::MouseY) rotationX = ClampAngle(rotationX + axis.x * sensitivityX, minimumX, maximumX);
    if (axes != RotationAxes::MouseX) rotationY = ClampAngle(rotationY + axis.y * sensitivityY, minimumY, maximumY);
    // The turn about the up axis comes before the tilt, so the tilt uses the turned sideways axis
    // and adds no roll.
    transform()->SetLocalRotation(originalRotation * engine::Quaternion::AngleAxis(rotationX, engine::Vector3::Up()) *
                                  engine::Quaternion::AngleAxis(rotationY, {-1, 0, 0}));
}
