#pragma once
// The menu room's camera: a small shot rig. Each shot is a pose; the one with
// the highest priority is in use and the camera blends to it. The idle shot
// sways gently while the main panel is open; opening a panel that works with
// the globe glides to the wall screen; back from there the camera rides a
// dolly path, then a transition shot, to the idle shot. While the straight
// way to a target is blocked (a physics ray cast) the safe shot is used.
// Main thread; every move is a routine stepped once per frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

struct RoomShot {
    std::string name;
    engine::Vector3 position{};
    engine::Vector3 lookAt{};
    int priority = 0;
};

// A path of points the track shot rides; positions are in path units (one
// per segment).
struct DollyPath {
    std::vector<engine::Vector3> points;
    float pathPosition = 0;
    float MaxPosition() const { return points.size() < 2 ? 0.0f : static_cast<float>(points.size() - 1); }
    engine::Vector3 Evaluate(float position) const;
};

class MainMenuRoomCamera : public engine::Component {
public:
    static constexpr int SHOW_CAM_PRIORITY = 50;

    RoomShot screenCamera{"Screen"}, safeCamera{"Safe"}, idleCamera{"Idle"}, trackCamera{"Track"},
        transitionCamera{"Transition"};
    DollyPath track;
    float trackCameraSpeed = 1.5f;
    // The brain's default blend and its custom blends (the second one closes
    // the ride back).
    float defaultBlend = 1.2f;
    std::vector<float> customBlends{0.6f, 0.8f};
    RoomShot* current = nullptr;
    bool idleSway = false;
    float swayTime = 0;
    // The sway's amplitude (world units) and period.
    engine::Vector3 swayAmplitude{0.06f, 0.03f, 0};
    float swayPeriod = 6;

    static MainMenuRoomCamera* instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void CenterOnScreen();
    void MakeIdle();
    void SetCamera(RoomShot& shot);

    // The pose of a shot now (the track follows its path, the idle shot sways).
    engine::Vector3 ShotPosition(const RoomShot& shot) const;
    engine::Vector3 ShotLookAt(const RoomShot& shot) const;
    // The way from the camera to the point is blocked.
    bool Blocked(engine::Vector3 target) const;

    engine::Routine ShowScreen();
    engine::Routine BackToIdle();
    engine::Routine BackByTrack();
    engine::Routine SafeMovement(const RoomShot* target);

private:
    void StartMove(engine::Routine routine);
    void SwayOn();
    engine::RoutineHandle move_;
    engine::Vector3 blendFromPosition_, blendFromLookAt_;
    engine::Vector3 lookAt_;
    float blendTime_ = 0, blendElapsed_ = 0;
    static inline MainMenuRoomCamera* instance_ = nullptr;
};
