/*
 * Turns targets, drags and keys into camera motion over a flat city, and keeps the view inside
 * limits that depend on camera height. SetPosition is the common path for motion: it moves the
 * object, then SyncCamera sizes the view and refreshes the copy the renderer draws. Init must run
 * before the clamp setters are of use, since they divide by the view tangents it computes. Each
 * clamp setter stores limits and a centre function, then starts a MoveTo routine that shuts out
 * other moves through a flag until it lands.
 */
#include "city/view/MapCamera.h"

#include <algorithm>
#include <cmath>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DebugConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderScene.h"
#include "engine/log/Log.h"
#include "model/game/LevelDataHelper.h"

SeamFn<bool()> MapCamera::keyInputEnabled{"MapCamera::keyInputEnabled"};

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ---- curve ----------------------------------------------------------------

float AnimationCurve::Evaluate(float t) const {
    // Keys must be in ascending x order. Outside their range the curve holds its end values, and
    // without keys it is 0. Between keys (0, 0) and (2, 10), t = 0.5 gives 2.5.
    if (keys.empty()) return 0;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const Vector2 a = keys[i - 1], b = keys[i];
            const float span = b.x - a.x;
            return span <= 0 ? b.y : a.y + (b.y - a.y) * (t - a.x) / span;
        }
    }
    return keys.back().y;
}

// Samples half a cosine wave into 17 keys, both ends included. With duration 1, the key at x =
// 0.25 has y of about 0.146, so the motion starts slowly, and it ends the same way.
AnimationCurve AnimationCurve::EaseInOut(float duration) {
    AnimationCurve c;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const float f = static_cast<float>(i) / kSteps;
        c.keys.push_back({f * duration, 0.5f - 0.5f * std::cos(f * kPi)});
    }
    return c;
}

// ---- MapCamera ----------------------------------------------------------------

Vector3 MapCamera::Position() const { return transform()->position(); }

void MapCamera::SetPosition(Vector3 p) {
    transform()->SetPosition(p);
    SyncCamera();
}

// FrameView comes first so the view size matches the current height before the copy. The copy
// overwrites the drawn camera's culling mask as well, so the excluded layers have to be cleared
// again on every sync.
void MapCamera::SyncCamera() {
    FrameView();
    cam.position = transform()->position();
    cam.rotation = engine::Quaternion::Euler(90, 0, 0);
    *drawn_ = cam;
    // The side view's stages are the on-site camera's alone, the menu room and
    // its globe their own cameras'.
    for (const char* layer : {"Onsite", "MenuRoom", "MenuGlobe"})
        drawn_->cullingMask &= ~engine::Physics::Mask(engine::Physics::NameToLayer(layer));
}

void MapCamera::OnEnable() {
    SyncCamera();
    engine::MainRenderScene().AddCamera(drawn_);
}

void MapCamera::OnDisable() { engine::MainRenderScene().RemoveCamera(drawn_.get()); }

// A null transform ends the following.
void MapCamera::Follow(engine::Transform* t, float speed) {
    target = engine::Handle<engine::GameObject>(t ? t->gameObject() : nullptr);
    maxSpeed = speed;
}

// One helper object is created on first use and then moved for later points, so following a point
// runs through the same code as following an object.
void MapCamera::Follow(Vector3 point, float speed) {
    if (!fakeTarget_.Get()) fakeTarget_ = engine::GameObject::Create("fakeTarget");
    fakeTarget_.Get()->transform()->SetPosition(point);
    Follow(fakeTarget_.Get()->transform(), speed);
}

// The distance is stored before the event goes out, so a listener that reads it sees the new
// height.
void MapCamera::TriggerOnZoomChanged(float y) {
    CurrentCameraDistance = y;
    OnZoomChanged.Invoke(y);
}

void MapCamera::TriggerOnPositionChanged(engine::Rect view, Vector3 position, Vector3 lastFramePosition) {
    OnPositionChanged.Invoke(view, position, (position - lastFramePosition).SqrMagnitude());
}

void MapCamera::InitScroll() {
    controlsSettings = Config::instance().playerConfig.options.controls;
    hasControlsSettings = true;
}

// Applies at most one kind of motion per call: a drag wins over keys, and keys win over following.
// Dragging and key movement both drop the followed target, so the camera does not pull back
// afterwards.
void MapCamera::Move() {
    if (oldMoveTurnOff || moving2) return;
    const float dt = engine::Time::deltaTime();
    if (moving) {
        if (!mousePlatform && engine::Input::TouchCount() != 1) return;
        if (lastMousePosition) {
            const Vector3 p = Position();
            SetPosition({p.x + lastMousePosition->x - mousePosition.x, p.y, p.z + lastMousePosition->z - mousePosition.z});
        }
        // Read again after the move, because the ground point under an unmoved pointer shifts with
        // the camera. Keeping the old point would count the same shift twice.
        lastMousePosition = GetMousePosition();
        target = {};
        return;
    }
    // An unset switch counts as keys enabled. The threshold is a squared length, so input shorter
    // than 0.1 is ignored.
    const bool keysOn = !keyInputEnabled || keyInputEnabled();
    if (wsadMovement.x * wsadMovement.x + wsadMovement.y * wsadMovement.y > 0.01f && keysOn) {
        const Vector3 p = Position();
        // Pan speed grows with height: at distance 50, full input for 0.02 s moves the camera by 1
        // unit.
        SetPosition({p.x + wsadMovement.x * dt * CurrentCameraDistance, p.y,
                     p.z + wsadMovement.y * dt * CurrentCameraDistance});
        target = {};
        return;
    }
    if (engine::GameObject* followed = target.Get()) {
        engine::Transform* t = followed->transform();
        // Closes a fraction of the remaining gap: speed 5 and a 0.02 s frame give a tenth. The cap
        // at 1 keeps a long frame from overshooting the target.
        const float k = Clamp01(maxSpeed * dt);
        const Vector3 p = Position(), to = t->position();
        SetPosition({p.x + (to.x - p.x) * k, p.y, p.z + (to.z - p.z) * k});
        ClampCamera();
    }
}

void MapCamera::VerifyHandlers(IVerifyEventHandlers& verifier, std::size_t ownZoomListeners) {
    verifier.VerifyUnhooked(OnPositionChanged.SubscriberCount(), "OnPositionChanged");
    const std::size_t zoom = OnZoomChanged.SubscriberCount();
    // The counts are unsigned, so subtracting more than there are would wrap to a huge number; the
    // test yields 0 instead.
    verifier.VerifyUnhooked(zoom > ownZoomListeners ? zoom - ownZoomListeners : 0, "OnZoomChanged");
}

void MapCamera::OnDestroy() {
    if (!IsGameCamera()) {
        OnZoomChanged.Clear();
        OnPositionChanged.Clear();
    }
    if (fakeTarget_.Get()) engine::Object::Destroy(fakeTarget_);
}

// ---- CityMapCamera --------------------------------------------------------------

void CityMapCamera::Init(int w, int h, float q, int b) {
    gridW = w;
    gridH = h;
    quadSize = q;
    border = b;
    InitScroll();
    // Tangents of half the view angles, vertical then horizontal. Multiplied by the height they
    // give the half extents of the visible ground: a 60 degree field at height 20 shows about 11.5
    // units each way vertically.
    aTan = std::tan(cam.fieldOfView * kPi / 180.0f / 2.0f);
    bTan = aTan * cam.aspect();
    minHeight = cam.nearClipPlane + 1;
    SetManagementClamp(true);
}

void CityMapCamera::FrameView() {
    // The map is drawn flat, but its clamps and its duty and management
    // heights frame the ground as a perspective camera of the field of view
    // would: the view's half height follows the camera's height the same way.
    const float y = Position().y;
    if (aTan > 0 && y > 0) cam.orthographicSize = y * aTan;
}

void CityMapCamera::SetManagementClamp(bool instant) {
    engine::Log::Info("SetManagementClamp");
    if (aTan == 0) {
        engine::Log::Info("SetManagementClamp aTan == 0 return");
        return;
    }
    // Kept for MoveToPositionBeforeClamp, so it must be read before the new move starts. Stopping
    // the routines keeps an earlier transition from competing with this one.
    positionBeforeClamp = Position();
    StopAllRoutines();
    const float q = quadSize, b = static_cast<float>(border);
    minX = 0;
    maxX = q * (gridW + b);
    minZ = -q * (gridH + b);
    maxZ = q * b;
    maxHeight = std::min(q * (gridW + b) / bTan, q * (gridH + 2 * b) / (2 * aTan));
    isManagement = true;
    // The city spans x from 0 to W and z from 0 down to -H. With W = 100, H = 60, aTan = 0.5 and
    // bTan = 1, the height is 60 and x is min(100 - 60, 50) = 40, which puts the view's right edge
    // on the city's east edge. A narrow city is instead viewed from x = 0, with its width filling
    // the right half.
    centerFunction = [this](bool) {
        const float W = quadSize * gridW, H = quadSize * gridH;
        if (W / bTan < (H / 2) / aTan) return Vector3(0, W / bTan, -H / 2);
        return Vector3(std::min(W - bTan * (H / 2) / aTan, W / 2), (H / 2) / aTan, -H / 2);
    };
    StartMoveTo(centerFunction(true), instant);
}

void CityMapCamera::SetDutyClamp(bool instant, bool idleHeight) {
    StopAllRoutines();
    const float q = quadSize, b = static_cast<float>(border);
    minX = -q * (b + 2);
    maxX = q * (gridW + b + 2);
    minZ = -q * (gridH + b + 2);
    maxZ = q * (b + 2);
    // Heights at which the bordered width and the bordered depth just fill the view. With 44 and
    // 88, the idle height is 44, where the width fits, and the maximum is 88, where both fit.
    const float hW = q * (gridW + 2 * b) / (2 * bTan);
    const float hH = q * (gridH + 2 * b) / (2 * aTan);
    idleDutyHeight = std::min(hW, hH);
    maxDutyHeight = std::max(hW, hH);
    maxHeight = maxDutyHeight;
    isManagement = false;
    centerFunction = [this](bool idle) {
        return Vector3(quadSize * gridW / 2, idle ? idleDutyHeight : maxDutyHeight, -quadSize * gridH / 2);
    };
    StartMoveTo(centerFunction(idleHeight), instant);
}

void CityMapCamera::StartMoveTo(Vector3 to, bool instant) {
    // An inactive object cannot run routines; the move is then applied at once.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        SetPosition(to);
        return;
    }
    StartRoutine(MoveTo(to, instant));
}

// Even an instant move runs as a routine. The flag blocks other moves while it lasts, and the
// final SetPosition lands exactly on the goal even if the curve stops short of 1.
engine::Routine CityMapCamera::MoveTo(Vector3 to, bool instant) {
    const Vector3 start = Position();
    float elapsed = 0;
    moving = false;
    disableMoving_ = true;
    target = {};
    if (!instant) {
        while (elapsed < transitionTime) {
            elapsed += engine::Time::deltaTime();
            const float k = Clamp01(switchMovement.Evaluate(elapsed));
            SetPosition(start + (to - start) * k);
            TriggerOnZoomChanged(Position().y);
            co_yield nullptr;
        }
    }
    SetPosition(to);
    disableMoving_ = false;
}

void CityMapCamera::MoveToPositionBeforeClamp(bool instant) {
    StopAllRoutines();
    StartMoveTo(positionBeforeClamp, instant);
}

// Disabling also ends a drag in progress, so enabling again does not resume it.
void CityMapCamera::SetDisableMoving(bool value) {
    disableMoving_ = value;
    if (value) moving = false;
}

// Syncs first so the conversion uses the object's present position and view size.
Vector3 CityMapCamera::ScreenToWorldPos(Vector2 pos) {
    SyncCamera();
    // The ground point under the window point: the depth is the camera height.
    const Vector2 screen = engine::Camera::ScreenPointFromWindow(pos);
    return cam.ScreenToWorldPoint({screen.x, screen.y, Position().y});
}

Vector3 CityMapCamera::GetMousePosition() { return ScreenToWorldPos(engine::Input::MousePosition()); }

Vector3 CityMapCamera::GetTouchPosition(int touchId) {
    // An index without a touch yields the zero vector, which callers cannot tell from a touch on
    // the world origin.
    if (touchId < 0 || engine::Input::TouchCount() <= touchId) return {};
    return ScreenToWorldPos(engine::Input::GetTouch(touchId).position);
}

Vector3 CityMapCamera::GetMousePositionWithoutY() {
    Vector3 p = GetMousePosition();
    p.y = 0;
    return p;
}

void CityMapCamera::ClampCamera() {
    // With the clamp switched off, CameraView is not refreshed either and keeps its last value.
    if (DevSection<ValidationConfig>().cameraClampOff) return;
    const Vector3 p = Position();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const float y = std::clamp(p.y, minHeight, std::max(minHeight, maxHeight));
    // Half extents shifted by the adjustment: at -5, the view may run 5 units past the limits.
    const float hw = offsetAdjustment + bTan * y;
    const float hd = offsetAdjustment + aTan * y;
    float x;
    if (isManagement) {
        x = p.x < 0 ? 0 : std::min(p.x, maxX - 0.3f * hw);
    } else {
        // The min and max cope with a view wider than the map, where the two bounds swap. For
        // limits -12 and 52, a half extent of 15 allows 3 to 37, while 45 gives 33 and 7, used as
        // 7 to 33.
        const float lo = std::min(minX + hw, maxX - hw) - AddToClamp;
        const float hi = std::max(minX + hw, maxX - hw) + AddToClamp;
        x = p.x < lo ? lo : std::min(p.x, hi);
    }
    const float loZ = std::min(minZ + hd, maxZ - hd) - AddToClamp;
    const float hiZ = std::max(minZ + hd, maxZ - hd) + AddToClamp;
    const float z = p.z < loZ ? loZ : std::min(p.z, hiZ);
    SetPosition({x, y, z});
    // Uses the true half extents without the adjustment, so the rectangle is what is really seen.
    CameraView = {x - bTan * y, z - aTan * y, 2 * bTan * y, 2 * aTan * y};
}

void CityMapCamera::ResetPosition() {
    // Under the duty clamp, true selects the idle height; the management centre ignores it. Before
    // a clamp is set there is no centre, and only the clamping runs.
    if (centerFunction) SetPosition(centerFunction(true));
    ClampCamera();
}
