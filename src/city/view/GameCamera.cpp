/*
 * Turns mouse, wheel, key and touch input into movement of the gameplay camera. Update reads the
 * input in a fixed order: start or stop a drag, feed the selection, move, scroll, then gather
 * touch momentum and glide on it. LateUpdate then clamps the result, tells the listeners what
 * changed and syncs the drawn camera. The steps share the drag state (moving, lastMousePosition),
 * the decaying scroll speed and the glide state (moving2 with its direction, speed and times), so
 * a step that shifts the view outside a drag also has to renew the drag anchor.
 */
#include "city/view/GameCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/InputManager.h"
#include "app/KeySetting.h"
#include "city/view/SelectionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"

using engine::Input;
using engine::MouseButton;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 Normalised(Vector2 v) {
    const float l = Length(v);
    // A vector too short to have a direction becomes zero, which avoids dividing by nearly nothing
    // and leaves a glide standing still.
    return l <= 0.00001f ? Vector2{} : Vector2{v.x / l, v.y / l};
}
}  // namespace

GameCamera::Hooks& GameCamera::hooks() {
    static Hooks h;
    return h;
}

void GameCamera::Init(int gridSpanW, int gridSpanH) {
    Init(gridSpanW, gridSpanH, static_cast<float>(DevSection<CityGeometryConfig>().quadSize), 1);
}

void GameCamera::Init(int w, int h, float q, int b) {
    InitScroll();
    CityMapCamera::Init(w, h, q, b);
    // Taken after the base Init; Scroll uses it as the lower bound for sideways movement.
    minHeight = minPositionY;
    ResetPosition();
}

void GameCamera::Enable() {
    CityMapCamera::Enable();
    ResetPosition();
}

void GameCamera::ResetPosition() {
    transform()->SetRotation(engine::Quaternion::Identity());
    SyncCamera();
    CityMapCamera::ResetPosition();
}

bool GameCamera::IsPointerOverObject() {
    // With no hook installed the pointer counts as being off the interface.
    const auto& over = hooks().pointerOverInterface;
    return over && over();
}

void GameCamera::Start() { tagLayer = engine::Physics::NameToLayer("Tag"); }

void GameCamera::OnDestroy() {
    // The camera holder outlives the gameplay scene: it must not keep a
    // pointer to a camera that is gone.
    if (CameraManager* cameras = CameraManager::instance()) {
        // Cleared only if it still points here, so another camera that has taken the slot stays.
        if (cameras->gameCamera == this) cameras->gameCamera = nullptr;
        if (cameras->currentCamera == this) cameras->currentCamera = nullptr;
    }
    CityMapCamera::OnDestroy();
}

// Without touches the answer is yes. With them, only a ray whose hit lies on the tag layer says
// no; a ray that hits nothing counts as city, and a negative tagLayer turns the test off.
bool GameCamera::PointerOverCity() {
    if (Input::TouchCount() == 0) return true;
    SyncCamera();
    const auto ray = cam.ScreenPointToRay(engine::Camera::ScreenPointFromWindow(Input::MousePosition()));
    const auto hit = engine::Physics::Raycast(ray);
    return !(hit && tagLayer >= 0 && hit->collider->Layer() == tagLayer);
}

void GameCamera::Update() {
    if (!cam.enabled || DisableMoving()) return;
    SyncCamera();
    mousePosition = GetMousePosition();

    const int touches = Input::TouchCount();
    if (Input::GetMouseButtonDown(MouseButton::Left) && PointerOverCity() && !IsPointerOverObject()) {
        moving = true;
        lastMousePosition = mousePosition;
    }
    // A second finger ends the drag, leaving the gesture to HandleZoom.
    if (touches > 1) moving = false;

    // A pinch that ends with one finger down goes on as a drag without a jump.
    const bool released = Input::GetMouseButtonUp(MouseButton::Left);
    bool reanchor;
    // With a mouse, a release renews the anchor too. Going from two touches to one gives reanchor
    // on either platform, since lastInputTouchCount still holds the previous frame's count here.
    if (mousePlatform)
        reanchor = lastInputTouchCount < 2 ? released : (released || touches == 1);
    else
        reanchor = lastInputTouchCount >= 2 && touches == 1;
    if (reanchor) {
        moving = true;
        lastMousePosition = GetMousePosition();
    }
    // Has to follow the block above, which sets moving on a release with a mouse; here it is
    // cleared again and only the new anchor remains.
    if (released) {
        moving = false;
        if (auto* selection = SelectionManager::instance()) selection->FinishSelecting();
    }

    if (SelectionManager::IsHoldsKeyToSelect()) {
        auto* selection = SelectionManager::instance();
        if (Input::GetMouseButtonDown(MouseButton::Left)) {
            // Undoes the drag that the same press started above, so the map stays still while
            // selecting.
            moving = false;
            lastMousePositionForSelection = GetMousePosition();
            const bool onLabel = hooks().cursorOverUnitLabel && hooks().cursorOverUnitLabel();
            if (!onLabel && selection) selection->StartSelect();
        } else if (Input::GetMouseButton(MouseButton::Left)) {
            // The limit is a squared length, about 0.003 units, so a press without movement does
            // not begin to select.
            const bool moved =
                !lastMousePosition || (GetMousePosition() - lastMousePositionForSelection).SqrMagnitude() > 0.00001f;
            if (moved && !moving && selection) selection->Selecting();
        } else if (int digit = SelectionManager::IsDigitKeyDown(); digit > 0) {
            // Digit keys count from 1 and groups from 0: key 3 makes group 2. This branch is
            // reached only while the left button is up.
            if (hooks().createUnitGroup) hooks().createUnitGroup(digit - 1);
        }
    }

    Move();
    if (mouseScrollWheelActive) Scroll();
    lastInputTouchCount = touches;
    if (touches == 1 && DevSection<DevConfig>().touchEndStealMove) TouchMomentum();
    Glide();
}

// Moves the camera on after the finger has lifted, with speed falling evenly to zero: a start
// speed of 10 over 0.5 s is 5 after 0.25 s. The camera goes against the swipe, so the map appears
// to follow it.
void GameCamera::Glide() {
    if (!moving2) return;
    const float elapsed = engine::Time::time() - timeEndMoving2;
    if (elapsed < timeMoving2) {
        const float s = touchMoveSpeedMove2 * (1 - Clamp01(elapsed / timeMoving2));
        const float dt = engine::Time::deltaTime();
        const Vector3 p = Position();
        SetPosition({p.x - deltaPositionTouch.x * s * dt, p.y, p.z - deltaPositionTouch.y * s * dt});
    } else {
        moving2 = false;
        // The view has shifted under the pointer during the glide, so the old anchor no longer
        // fits.
        lastMousePosition = GetMousePosition();
    }
}

void GameCamera::ResetMomentum() {
    deltaPositionTouch = {};
    touchMoveSpeedMove2 = 0;
    moving2 = false;
    lastMousePosition = GetMousePosition();
}

void GameCamera::TouchMomentum() {
    const engine::Touch t = Input::GetTouch(0);
    const Vector2 D = t.deltaPosition;
    const float d = Length(D);
    switch (t.phase) {
        case TouchPhase::Began:
        case TouchPhase::Stationary:
            // A finger that comes to rest loses its stored speed, so lifting it after a pause
            // starts no glide.
            ResetMomentum();
            break;
        case TouchPhase::Moved:
            // The time check guards the division below.
            if (d > deltaPositonMinimum && t.deltaTime > 0) {
                touchMoveSpeedMove2 = std::clamp(touchMoveSpeedMove2 + d / t.deltaTime * touchMoveAcelaration -
                                                     touchRemoveSpeed * t.deltaTime,
                                                 0.0f, touchMoveMaxSpeed);
                deltaPositionTouch = {deltaPositionTouch.x + D.x, deltaPositionTouch.y + D.y};
                // With b4 the sum returns to length 1 after each step, so all earlier movement
                // weighs no more than one unit against the next delta.
                if (b4) deltaPositionTouch = Normalised(deltaPositionTouch);
            }
            if (d < deltaPositonMinimum2) ResetMomentum();
            break;
        case TouchPhase::Ended:
            if (touchMoveSpeedMove2 > 0) {
                // The switches apply in order: b1 takes the last delta as direction, b2 replaces
                // the gathered speed, and b3 adds to whatever speed is then left.
                if (b1) deltaPositionTouch = D;
                if (b2) touchMoveSpeedMove2 = d * touchMoveAcelaration;
                if (b3) touchMoveSpeedMove2 += d * touchMoveAcelaration * b3Multiplayer;
                touchMoveSpeedMove2 = std::clamp(touchMoveSpeedMove2, 0.0f, touchMoveMaxSpeed);
                // Glide multiplies this by the speed, so it must carry direction only.
                deltaPositionTouch = Normalised(deltaPositionTouch);
                moving2 = true;
                timeEndMoving2 = engine::Time::time();
                // Faster swipes glide longer, up to the maximum: with times of 0.2 and 1.0, half
                // the reference speed gives 0.6 s.
                timeMoving2 = touchMoveTimeMinMoveCameraOnEndTouch +
                              (touchMoveTimeMaxMoveCameraOnEndTouch - touchMoveTimeMinMoveCameraOnEndTouch) *
                                  Clamp01(touchMoveSpeedMove2 / touchMoveSpedToTimeMoveCamera);
            }
            break;
    }
    if (showDebuglogs)
        engine::Log::Info("touch phase " + std::to_string(static_cast<int>(t.phase)) + " delta " +
                           std::to_string(D.x) + "," + std::to_string(D.y) + " dt " + std::to_string(t.deltaTime) +
                           " timeMoving2 " + std::to_string(timeMoving2));
}

// Input in the direction of the current scroll adds to it, no input shrinks it by scrollLerp, and
// opposite input replaces it at once. With scroll 2 and a multiplier of 1, input 0.5 gives 2.5 and
// input -0.5 gives -0.5.
void GameCamera::SetScroll(float currentScroll) {
    const float a = inputScrollMultiplier * currentScroll;
    float v;
    if (scroll > 0)
        v = a > 0 ? scroll + a : (a == 0 ? scroll * scrollLerp : a);
    else if (scroll < 0)
        v = a < 0 ? scroll + a : (a == 0 ? scroll * scrollLerp : a);
    else
        v = a;
    // Ends the decay, which by multiplication alone would creep towards zero for a long time.
    if (std::fabs(v) < 0.01f) v = 0;
    scroll = std::clamp(v, -scrollClamp, scrollClamp);
}

void GameCamera::HandleZoom() {
    if (Input::TouchCount() < 2) return;
    const engine::Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    const Vector3 A = ScreenToWorldPos(t0.position), B = ScreenToWorldPos(t1.position);
    const Vector3 A0 = ScreenToWorldPos({t0.position.x - t0.deltaPosition.x, t0.position.y - t0.deltaPosition.y});
    const Vector3 B0 = ScreenToWorldPos({t1.position.x - t1.deltaPosition.x, t1.position.y - t1.deltaPosition.y});
    const float before = (A0 - B0).Magnitude();
    if (before <= 0) return;
    const float f = (A - B).Magnitude() / before;
    // A ratio of 0 or of 10 and more is a finger that jumped.
    if (!(f > 0 && f < 10)) return;
    const Vector3 pivot = (A + B0) * 0.5f;
    // Spreading the fingers to twice the distance gives f = 2 and halves the camera's offset from
    // the pivot: 40 above it becomes 20.
    SetPosition(pivot + (Position() - pivot) / f);
}

void GameCamera::Scroll() {
    if (!hasControlsSettings) return;
    HandleZoom();
    float input = 0;
    bool fromWheel = false;
    if (mousePlatform) {
        if (!IsPointerOverObject()) {
            input = InputManager::GetAxis("Mouse ScrollWheel");
            SetScroll(input);
            fromWheel = input != 0;
        } else {
            SetScroll(0);
        }
    }
    // Keys count only when the wheel gave nothing, and they work over the interface too. Zooming
    // out wins if both are held.
    if (!fromWheel) {
        if (InputManager::GetKey(KeyFromSetting(controlsSettings.zoomOut)))
            input = -0.02f;
        else if (InputManager::GetKey(KeyFromSetting(controlsSettings.zoomIn)))
            input = 0.02f;
    }
    SetScroll(input);

    const Vector3 p = Position();
    // The step grows with height, so a given scroll changes the height by the same share near the
    // ground and far up. A positive scroll lowers the camera.
    const float d = engine::Time::deltaTime() * scroll * p.y * controlsSettings.scrollSpeed;
    Vector3 lateral;
    if (p.y - d > minHeight && p.y - d < maxHeight && p.y != 0) {
        const Vector3 v = mousePosition - p;
        // Keeps the map point under the pointer in place: from height 100 with d = 10, a point 50
        // to the side shifts the camera by 5, and 45 / 90 equals 50 / 100. Beyond the height
        // limits there is no sideways shift.
        lateral = {d * v.x / p.y, 0, d * v.z / p.y};
    }
    SetPosition({p.x + lateral.x, p.y - d, p.z + lateral.z});
}

void GameCamera::LateUpdate() {
    if (!cam.enabled || DisableMoving()) {
        SyncCamera();  // the drawn copy follows a camera switched off or moved by a routine
        return;
    }
    // Clamping comes before the comparisons, so listeners get the position the camera really ends
    // on.
    ClampCamera();
    const Vector3 p = Position();
    if ((p - lastFramePosition).SqrMagnitude() >= 1e-10f) TriggerOnPositionChanged(CameraView, p, lastFramePosition);
    if (p.y != lastFramePosition.y) {
        CurrentCameraDistance = p.y;
        OnZoomChanged.Invoke(p.y);
        lastZoomChangeInvokeTime = engine::Time::time();
    }
    // Not reached while the camera is off or locked, so the first frame afterwards reports the
    // whole shift as one change.
    lastFramePosition = p;
    SyncCamera();
}
