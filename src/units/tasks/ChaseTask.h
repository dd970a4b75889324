#pragma once
// A unit's pursuit of a moving target. ChaseTask watches distances, catches
// and tunes speeds; CityFollowTask does the driving: a road path to the
// target kept up to date, the fugitive's own path once the unit reaches it,
// and finally the unit glued to the target.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Seam.h"
#include "units/movement/MapMoveTask.h"
#include "units/scene/SolveSceneTask.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/RoutineStepper.h"

class Unit;
class IUnitScene;
class ISceneMover;
class RunningAwayTask;
class MoveOnRunnersPathTask;
namespace engine {
class GraphNode;
}

class CityFollowTask : public GenericTask {
public:
    CityFollowTask(Unit* unit, TaskExecuter* followedObject, IUnitScene* scene, bool stopWhenFollowedObjectReached);
    ~CityFollowTask() override;

    TaskRoutine Execute() override;
    void Abort() override { StopMoving(); }
    // Re-plans: onto the fugitive's own path once the unit stands on it,
    // else a new road path to where the target is attached now.
    void UpdateTask();
    // Glues the unit to the target (only while driving on a road, on the
    // fugitive's path or on water).
    void AttachToTarget();
    void StopMoving();
    // The move's conditions failed or the target is gone: the unit's current
    // order is to be aborted (the caller does it outside this routine).
    bool abortRequested = false;

    Unit* unit;
    SceneRef scene;
    TaskExecuter* followedObject;
    engine::Handle<TaskExecuter> followedLife;
    bool stopWhenFollowedObjectReached;
    std::shared_ptr<ITask> move;
    std::shared_ptr<UpdatePathTask> updateTask;
    RoutineStepper updateRoutine;
    RoutineStepper moving;
    RunningAwayTask* runningAwayTask = nullptr;
    std::weak_ptr<void> runningAwayLife;
    engine::GraphNode* currentNode = nullptr;
    std::shared_ptr<MoveOnRunnersPathTask> moveOnRunnersPath;

private:
    void StartMoving();
    bool FollowedGone() const { return !followedLife.IsAlive(); }
};

class ChaseTask : public GenericTask, public ITaskWithDestination {
public:
    ChaseTask(Unit* unit, IHasTaskExecuter* followedObject, bool easyCatch);
    ~ChaseTask() override;

    TaskRoutine Execute() override;
    void Abort() override;
    void TaskEnded() override;
    bool CheckExecutionConditions() override;

    engine::Vector3 GetDestination() override;
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return followedLife.IsAlive(); }
    bool PathFailed() const override { return false; }

    // In-range frames counted over all chases of a duty (reset at the start
    // and the end of every duty).
    static std::int32_t countAdvanced;
    // Set while a chase re-plans: the unit's status changes are not announced.
    static bool chaseTaskFollowUpdateTask;
    static void ResetCountAdvanced() { countAdvanced = 0; }
    // The city map's width in tiles (the map root's by default).
    static SeamFn<int()> cityWidthTiles;

    Unit* unit;
    SceneRef scene;
    IHasTaskExecuter* followedObject;
    ISceneMover* followedMover = nullptr;
    TaskExecuter* followedExecuter;
    engine::Handle<TaskExecuter> followedLife;
    std::shared_ptr<CityFollowTask> follow;
    RoutineStepper followTask;
    float timeToChangeDirection = 0;
    float longerDistanceTime = 20;
    float ShorterDistanceTime = 5;
    float stopChanceDistance = 0.5f;
    bool aborted = false;
    float baseUnitMaxSpeed = 0;
    bool easyCatch;
    bool wasAdvanced = false;
    bool caught = false;
    // Game time of the last slow-down (for the speed-reduction diagnostics).
    float lastSpeedDecrease = 0;

private:
    void StopFollowing();
    void RestoreSpeed();
    void Unsubscribe();
    TaskValue StepFollow();
    engine::Subscription sceneEndAbort_;
};
