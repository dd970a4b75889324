#pragma once
// The movement of a moving scene's marker: a task runner of its own with the
// speeds of the scene's vehicle, so the units' flight and water orders move
// the marker as they move units. Chasers stop it (caught for good), a chase
// check may stop it by chance, and a flight that gets away times the scene
// out. A marker that leaves its district's roads takes the district of the
// road it is on. Main thread only; ticks in MAP_UNITS.
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Seam.h"
#include "foundation/updates/Updatable.h"
#include "units/scene/ISceneMover.h"

class Scene;
class NavConnection;
class NavNode;
class TaskExecuter;
class VehicleInstance;

// Where the final chase flees to, its counts of flights and of fleeing
// scenes solved, and the president's death on site (the scenario event's;
// none until the story installs them).
class IFinalChase {
public:
    virtual ~IFinalChase() = default;
    virtual std::optional<engine::Vector3> MoveTo() {
        SeamBase::DefaultReached("IFinalChase::MoveTo");
        return std::nullopt;
    }
    virtual void CountRunAway() { SeamBase::DefaultReached("IFinalChase::CountRunAway"); }
    virtual void CountSolved() { SeamBase::DefaultReached("IFinalChase::CountSolved"); }
    virtual void PresidentDied() { SeamBase::DefaultReached("IFinalChase::PresidentDied"); }
};

class SceneMovement : public Updatable, public ISceneMover {
public:
    static constexpr float REACH_DISTANCE = 0.05f;
    // Road classes at or below this are off-road.
    static constexpr int OFFROAD_CLASS = -50;
    static Seam<IFinalChase> finalChase;

    void Init(::Scene& marker, bool shouldUseRunAwayTask, bool shouldAvoidPolice);
    void Start() override;

    void StartMoving(bool shouldUseRunAwayTask);
    void StopMoving() override;
    void CheckIfStop() override;
    void Escaped() override;
    void ChangeMaxSpeed(float value);
    void RunAwayTask();
    void WaterRunAwayTask();
    void InvokeSceneEndEvent();

    // The speed after this frame's acceleration, limited by the road it is
    // on: off-road to the maximum times the off-road factor, on a road with
    // traffic never below min(speed, trafficMaxSpeed).
    static float LimitSpeed(float speed, float maxSpeed, const NavConnection* road, float offroadFactor,
                            float trafficMaxSpeed);

    // Updatable
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    // ISceneMover / IRoadMover
    TaskExecuter* GetTaskExecuter() override { return taskExecuter.Get(); }
    float EffectiveSpeed() override;
    NavConnection* currentRoad() const override { return currentRoad_; }
    void currentRoad(NavConnection* road) override { currentRoad_ = road; }
    NavNode* currentNode() const override { return currentNode_; }
    void currentNode(NavNode* node) override { currentNode_ = node; }
    IUnitScene* Scene() override;
    bool onMove() const override { return onMove_; }
    bool easyCatch() const override { return easyCatch_; }
    bool avoidPolice() const override { return avoidPolice_; }

    bool onMove_ = false;
    bool avoidPolice_ = false;
    bool easyCatch_ = false;
    // World units per second.
    float trafficMaxSpeed = 0;
    engine::Handle<::Scene> scene;
    std::shared_ptr<VehicleInstance> vehicleInstance;
    engine::Handle<TaskExecuter> taskExecuter;
    bool caught = false;
    float incidentMovementSpeedModifier = 1;
    float canStop = 0;

private:
    float OffroadFactor() const;
    NavConnection* currentRoad_ = nullptr;
    NavNode* currentNode_ = nullptr;
};
