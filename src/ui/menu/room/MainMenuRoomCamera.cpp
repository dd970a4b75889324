/*
 * Moves one camera between the room's shots, while routines choose the order of the shots.
 * SetCamera records the present place and look-at point as the start of a blend, and LateUpdate
 * carries the camera from there to the current shot, which may itself be moving by sway or track.
 * Moves go through StartMove, so a new one cancels the old. idleSway is off from the move to the
 * screen until the idle shot is chosen again.
 */
#include "ui/menu/room/MainMenuRoomCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace {

// The rotation whose forward (+z) looks along the direction, up kept to +y.
engine::Quaternion LookRotation(engine::Vector3 forward) {
    const float len = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
    if (len < 1e-6f) return engine::Quaternion::Identity();
    const float yaw = std::atan2(forward.x, forward.z) * engine::kRad2Deg;
    // A positive pitch looks down, so the sign is turned: straight up, (0, 1, 0), gives -90
    // degrees. The clamp keeps rounding from pushing asin out of its range.
    const float pitch = -std::asin(std::clamp(forward.y / len, -1.0f, 1.0f)) * engine::kRad2Deg;
    return engine::Quaternion::Euler(pitch, yaw, 0);
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float DistanceSq(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

engine::Vector3 DollyPath::Evaluate(float position) const {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    const float p = std::clamp(position, 0.0f, MaxPosition());
    // The index stops at the last segment's start, so the path's end still has a point after it: p
    // = 3 with four points gives i = 2 and a fraction of 1.
    const std::size_t i = std::min(static_cast<std::size_t>(p), points.size() - 2);
    return engine::Vector3::Lerp(points[i], points[i + 1], p - static_cast<float>(i));
}

void MainMenuRoomCamera::Awake() { instance_ = this; }

void MainMenuRoomCamera::OnDestroy() {
    // Another camera may have taken instance_ in its own Awake, and that entry must stay.
    if (instance_ == this) instance_ = nullptr;
}

void MainMenuRoomCamera::Start() {
    transform()->SetPosition(ShotPosition(idleCamera));
    lookAt_ = ShotLookAt(idleCamera);
    SetCamera(idleCamera);
    // This has to follow SetCamera, which sets the elapsed time to 0 and would otherwise begin a
    // blend.
    blendElapsed_ = blendTime_;  // the resting shot from the first frame
    SwayOn();
}

void MainMenuRoomCamera::SetCamera(RoomShot& shot) {
    if (current) current->priority = 0;
    shot.priority = SHOW_CAM_PRIORITY;
    current = &shot;
    // Starting from the camera's actual place, not the former shot's, keeps a change in the middle
    // of a blend from jumping.
    blendFromPosition_ = transform()->position();
    blendFromLookAt_ = lookAt_;
    blendTime_ = defaultBlend;
    blendElapsed_ = 0;
}

engine::Vector3 MainMenuRoomCamera::ShotPosition(const RoomShot& shot) const {
    if (&shot == &trackCamera && track.points.size() >= 1) return track.Evaluate(track.pathPosition);
    if (&shot == &idleCamera && idleSway) {
        // The height swings twice per period and the other axes once. A quarter of the way
        // through, phase is pi / 2: x and z are at full amplitude and y is back at 0.
        const float phase = 2 * engine::kPi * swayTime / swayPeriod;
        return shot.position + engine::Vector3{swayAmplitude.x * std::sin(phase), swayAmplitude.y * std::sin(2 * phase),
                                               swayAmplitude.z * std::sin(phase)};
    }
    return shot.position;
}

engine::Vector3 MainMenuRoomCamera::ShotLookAt(const RoomShot& shot) const { return shot.lookAt; }

void MainMenuRoomCamera::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (idleSway) swayTime += dt;
    if (!current) return;
    blendElapsed_ += dt;
    // A blend time of 0 cuts straight to the shot and avoids the division. Otherwise the blend
    // eases in and out: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the way.
    const float t = blendTime_ > 0 ? SmoothStep(blendElapsed_ / blendTime_) : 1.0f;
    const engine::Vector3 position = engine::Vector3::Lerp(blendFromPosition_, ShotPosition(*current), t);
    lookAt_ = engine::Vector3::Lerp(blendFromLookAt_, ShotLookAt(*current), t);
    transform()->SetPosition(position);
    transform()->SetRotation(LookRotation(lookAt_ - position));
}

void MainMenuRoomCamera::SwayOn() {
    idleSway = true;
    swayTime = 0;
}

void MainMenuRoomCamera::StartMove(engine::Routine routine) {
    if (move_) StopRoutine(move_);
    move_ = StartRoutine(std::move(routine));
}

void MainMenuRoomCamera::CenterOnScreen() { StartMove(ShowScreen()); }

void MainMenuRoomCamera::MakeIdle() {
    // The sway already running is the idle shot: it is not restarted.
    if (idleSway) return;
    StartMove(BackToIdle());
}

bool MainMenuRoomCamera::Blocked(engine::Vector3 target) const {
    const engine::Vector3 origin = transform()->position();
    const engine::Vector3 way = target - origin;
    const float distance = std::sqrt(DistanceSq(target, origin));
    if (distance < 1e-5f) return false;
    // The direction has length 1 and the ray ends at the target, so meshes behind the target do
    // not count as blocking.
    const engine::Ray ray{origin, way * (1.0f / distance)};
    return engine::Physics::RaycastMeshes(ray, engine::Physics::kAllLayers, distance).has_value();
}

// With a clear way this ends at once and the caller picks its shot. Otherwise the camera heads for
// the safe shot, and the way is tested again each frame from wherever it has got to.
engine::Routine MainMenuRoomCamera::SafeMovement(const RoomShot* target) {
    if (!Blocked(target->position)) co_return;
    SetCamera(safeCamera);
    do {
        co_yield nullptr;
    } while (Blocked(target->position));
}

engine::Routine MainMenuRoomCamera::ShowScreen() {
    track.pathPosition = 0;
    idleSway = false;
    co_yield SafeMovement(&screenCamera);
    SetCamera(screenCamera);
}

engine::Routine MainMenuRoomCamera::BackToIdle() {
    // The distance is squared, so the limit is 0.01 units. A camera that has not yet reached the
    // screen, or has left it, goes back directly instead of by the track.
    if (DistanceSq(transform()->position(), screenCamera.position) < 0.0001f) {
        co_yield BackByTrack();
        co_return;
    }
    co_yield SafeMovement(&idleCamera);
    SetCamera(idleCamera);
    SwayOn();
}

engine::Routine MainMenuRoomCamera::BackByTrack() {
    const float end = track.MaxPosition();
    SetCamera(trackCamera);
    while (track.pathPosition < end) {
        // The last step may pass the end; Evaluate clamps the position.
        track.pathPosition += trackCameraSpeed * engine::Time::deltaTime();
        co_yield nullptr;
    }
    SetCamera(transitionCamera);
    // The transition shot is held for the second custom blend time, or for defaultBlend when fewer
    // than two are given.
    const float wait = customBlends.size() >= 2 ? customBlends[1] : defaultBlend;
    co_yield engine::WaitForSeconds(wait);
    SetCamera(idleCamera);
    SwayOn();
    track.pathPosition = 0;
}
