#pragma once
// Movement over the water graph: a boat, an amphibious unit or a scene that
// drifts or flees on water. One path search on the water graph, a point-path
// follower, re-planning while it follows a moving object, the squad's tank
// topped up while on water, and the management teleport to the target's
// nearest water point.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Seam.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/SeekPathTask.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/RoutineStepper.h"

namespace engine {
class GraphNode;
class Component;
}  // namespace engine

class WaterMoveTask : public GenericTask, public ITaskWithDestination {
public:
    static constexpr int WATER_INDEX = 1;
    // Compared with squared distances.
    static constexpr float DISTANCE_TO_UPDATE_FOLLOW = 0.1f;
    static engine::Vector3 IDENTITY(const engine::Vector3& p) { return p; }

    WaterMoveTask(IHasTaskExecuter& owner, engine::Vector3 target, bool waterRoadUnit, bool drawLine,
                  bool fromPatrolTask, bool assignDispatcherPosition);
    WaterMoveTask(IHasTaskExecuter& owner, IFollowable& followedObject, bool waterRoadUnit, bool drawLine);

    TaskRoutine Execute() override;
    void Abort() override;
    bool CheckExecutionConditions() override;
    engine::Vector3 GetDestination() override;
    bool CanMove() override { return false; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return pathFailed; }

    void OnTargetReached();
    void CheckManagementTeleport(const std::vector<engine::GraphNode*>& nodes, std::vector<engine::Vector3>& points);
    std::function<float()> GetSpeedFunc();

    // What a water move asks of the game around it; the units' install fills them.
    struct Hooks {
        SeamFn<bool()> inManagement{"WaterMoveTask::hooks.inManagement"};
        // A water district holds the point.
        SeamFn<bool(engine::Vector3)> inWaterDistrict{"WaterMoveTask::hooks.inWaterDistrict"};
        // The nearest node of the water graph to a point and its closest point.
        SeamFn<std::pair<engine::GraphNode*, engine::Vector3>(engine::Vector3)> nearestWaterNode{"WaterMoveTask::hooks.nearestWaterNode"};
    };
    static Hooks hooks;

    IHasTaskExecuter* taskExecuter;
    TaskExecuter* runner;
    engine::Handle<TaskExecuter> runnerLife;
    std::shared_ptr<SeekPathTask> seek;
    engine::Vector3 target;
    std::shared_ptr<PathMoveTask<engine::Vector3>> moveTask;
    bool drawLine;
    bool assignDispatcherPosition = false;
    IFollowable* followedOjbect = nullptr;
    engine::Handle<engine::Component> followedLife;
    bool followedTracked = false;
    RoutineStepper followingRoutine;
    bool waterRoadUnit;
    bool fromPatrolTask = false;
    bool pathFailed = false;

private:
    TaskRoutine FollowRoutine();
    static std::vector<engine::Vector3> Points(const SeekPathTask& search);
    bool FollowedGone() const;
};

// Whether a task is a water move (what the chase may glue to its target).
bool IsWaterMove(const ITask* task);
