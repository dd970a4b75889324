#pragma once
// The movers of moving incident scenes: the flight of a fugitive towards the
// city border (re-planned around police it detects), a horde's wandering, a
// chaser driving along the fugitive's own path, and an on-site actor walking
// the site's path.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Seam.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/RoutineStepper.h"

class ISceneMover;
class IHordeTargetSeeker;
class IUnitOnsite;
class IOnsiteWalker;
class NavNode;
namespace engine {
class GraphNode;
class Seeker;
class Transform;
}  // namespace engine

// Road nodes marked ROAD_WITH_POLICE by flights. A node's own tag is saved by
// the first mark and put back when the last mark is released, so flights
// that overlap never keep each other's mark as a node's tag.
class PoliceRoadMarks {
public:
    static void Mark(engine::GraphNode* node);
    static void Release(engine::GraphNode* node);
    static std::size_t MarkedCount() { return marks_.size(); }
    static void Clear() { marks_.clear(); }

private:
    struct Mark_ {
        std::uint32_t originalTag = 0;
        int count = 0;
    };
    static std::unordered_map<engine::GraphNode*, Mark_> marks_;
};

class RunningAwayTask : public GenericTask {
public:
    RunningAwayTask(ISceneMover* sceneMovement, std::optional<engine::Vector3> destination, bool drawLine,
                    bool canEscape);
    ~RunningAwayTask() override;

    TaskRoutine Execute() override;
    void Abort() override;
    void StopRunning();

    const std::vector<engine::GraphNode*>& MyPath() const { return myPath; }
    bool ContainsNode(engine::GraphNode* node) const { return node && myPathHash.count(node) > 0; }
    // The node's index in the path; -1 when it is not on it.
    int IndexOf(engine::GraphNode* node) const;
    void OnNewNode(const MaybeGraphNode& element);
    // Expires with the task: tasks riding on its path check it first.
    std::weak_ptr<void> Life() const { return life_; }

    // What a flight asks of the game around it; the units' install fills them.
    struct Hooks {
        // The current road nodes of the duty's police and army units.
        SeamFn<std::vector<NavNode*>()> policeNodes{"RunningAwayTask::hooks.policeNodes"};
        // A random corner of the city map, and the border road point farthest
        // from a position (none without border spawn points).
        SeamFn<engine::Vector3()> randomCorner{"RunningAwayTask::hooks.randomCorner"};
        SeamFn<std::optional<engine::Vector3>(engine::Vector3)> farthestBorderPoint{"RunningAwayTask::hooks.farthestBorderPoint"};
    };
    static Hooks hooks;
    static constexpr int kMaxPathErrors = 100;

    float distanceToDetectPolice = 4;
    ISceneMover* _sceneMovement;
    engine::Seeker* runningSceneSeeker = nullptr;
    std::shared_ptr<RoadMoveTask> currentMoveTask;
    bool drawLine;
    engine::Vector3 startPosition;
    std::optional<engine::Vector3> target;
    std::shared_ptr<UpdatePathTask> updateTask;
    RoutineStepper updateRoutine;
    RoutineStepper avoidPoliceRoutine;
    bool isRunningAway = false;
    bool useSmallerPaths = false;
    bool canEscape;
    int attemptsToFindPath = 0;
    std::vector<engine::GraphNode*> myPath;
    std::unordered_set<engine::GraphNode*> myPathHash;
    // Per police road node, the graph nodes this flight marked for it.
    std::map<NavNode*, std::vector<engine::GraphNode*>> previousTags;
    bool aborted = false;

private:
    std::shared_ptr<RoadMoveTask> GenerateMoveTask();
    TaskRoutine Flight(bool avoiding);
    TaskRoutine PoliceDetection();
    void MarkPoliceNode(NavNode* node);
    void RestoreTags(NavNode* node);
    void RestoreAllTags();
    bool Alive() const;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    engine::Handle<TaskExecuter> runnerLife_;
};

class CityWanderingTask : public GenericTask, public std::enable_shared_from_this<CityWanderingTask> {
public:
    CityWanderingTask(ISceneMover* movement, std::optional<engine::Vector3> initTarget, IHordeTargetSeeker* targetSeeker);
    TaskRoutine Execute() override;
    void Abort() override;
    // The seeker's targets changed: a leg heading nowhere while there is now a
    // target, or to a target no longer valid, restarts the wandering.
    void Break();

    // A random road point of the city, and the road point nearest to a point.
    struct Hooks {
        SeamFn<std::optional<engine::Vector3>()> randomRoadPoint{"CityWanderingTask::hooks.randomRoadPoint"};
        SeamFn<std::optional<engine::Vector3>(engine::Vector3)> closestRoadPoint{"CityWanderingTask::hooks.closestRoadPoint"};
    };
    static Hooks hooks;

    std::shared_ptr<RunningAwayTask> runningAway;
    std::shared_ptr<RunningAwayTask> runningAway2;
    ISceneMover* movement;
    std::optional<engine::Vector3> initTarget;
    IHordeTargetSeeker* targetSeeker;
    engine::Transform* targetTransform = nullptr;
    bool legRunning = false;
};

// A chaser drives along the exact node path the fugitive has driven.
class MoveOnRunnersPathTask : public BaseMoveTask {
public:
    MoveOnRunnersPathTask(IHasTaskExecuter& taskExecuter, RunningAwayTask* runner, int index, bool drawLine);
    std::optional<engine::Vector3> GetTarget(engine::Vector3 currentTarget) override;
    void UpdatePath();
    const std::vector<engine::GraphNode*>& PathEnumeratorForDebug() const { return pathEnumerator; }
    std::string LineName() const override { return "MoveOnRunnersPathTask"; }

    RunningAwayTask* runner;
    std::weak_ptr<void> runnerLife;
    int current;
    std::vector<engine::GraphNode*> pathEnumerator;
};

// An actor of the on-site view walks the site's path to an object or a point.
class OnsiteFollowTask : public BaseMoveTask {
public:
    OnsiteFollowTask(IHasTaskExecuter& taskExecuter, engine::Transform* target, IUnitOnsite* onsiteScene,
                     IOnsiteWalker* logicObject, bool drawLine);
    OnsiteFollowTask(IHasTaskExecuter& taskExecuter, engine::Vector3 target, IUnitOnsite* onsiteScene,
                     IOnsiteWalker* logicObject, bool drawLine);
    std::optional<engine::Vector3> GetTarget(engine::Vector3 currentTarget) override;
    void TaskStarted() override;
    void Abort() override;
    void TaskEnded() override;
    std::string LineName() const override { return "OnsiteFollowTask"; }

    engine::Transform* target = nullptr;
    std::vector<engine::Vector3> pathEnumerator;
    std::size_t index = 0;
    IUnitOnsite* onsiteScene;
    IOnsiteWalker* logicObject;

private:
    void MakePath(engine::Vector3 to);
};
