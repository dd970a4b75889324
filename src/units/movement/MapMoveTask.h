#pragma once
// Travel over the road or water graph: ask for a path from the node the agent
// is attached to, check and trim it, and drive it. RoadMoveTask is the road
// movers' variant (their own speed, current road and node kept up to date,
// flooded routes, the management teleport, paths ending too far refused);
// UpdatePathTask re-plans a running movement whose target moves.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/path/Seeker.h"
#include "engine/core/Seam.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/IRoadMover.h"
#include "units/movement/SeekPathTask.h"

namespace engine {
class GraphNode;
}
class NavConnection;
class NavNode;
class IFloodGrid;

// One element of a driven path: a graph node, or a plain point (the exact target).
class MaybeGraphNode {
public:
    explicit MaybeGraphNode(engine::Vector3 point) : position(point), hasGraphNode(false) {}
    explicit MaybeGraphNode(engine::GraphNode* node);
    engine::GraphNode* Node() const { return node_; }
    engine::Vector3 Position() const;
    engine::Vector3 position;
    bool hasGraphNode = false;
    bool operator==(const MaybeGraphNode& other) const;

private:
    engine::GraphNode* node_ = nullptr;
};

class GraphMoveTask : public PathMoveTask<MaybeGraphNode> {
public:
    GraphMoveTask(IHasTaskExecuter& owner, std::vector<MaybeGraphNode> elements, std::function<float()> speedFunc,
                  bool drawLine, IPathListener<MaybeGraphNode>* listener)
        : PathMoveTask(owner, std::move(elements), &GraphPosition, std::move(speedFunc), drawLine, listener) {}
    static engine::Vector3 GraphPosition(const MaybeGraphNode& e) { return e.Position(); }
    std::string LineName() const override { return "GraphMoveTask"; }
};

class MapMoveTask : public GenericTask, public ITaskWithDestination, public IPathListener<MaybeGraphNode> {
public:
    MapMoveTask(IHasTaskExecuter& owner, engine::Vector3 target, bool drawLine, int graphIndex, bool exactPosition,
                std::function<void()> onTargetReachedAction, bool fromPatrolTask);

    TaskExecuter* taskExecuter = nullptr;
    engine::Vector3 target;
    std::shared_ptr<SeekPathTask> seek;
    std::shared_ptr<GraphMoveTask> Move;
    bool drawLine = true;
    int GraphIndex = 0;
    bool ExactPosition = false;
    bool fromPatrolTask = false;
    bool pathFailed = false;
    std::function<void()> onTargetReachedAction;

    const std::vector<engine::GraphNode*>* Path() const;
    engine::Vector3 GetDestination() override;
    bool CanMove() override { return false; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return pathFailed; }
    bool CheckExecutionConditions() override;
    void Abort() override;
    TaskRoutine Execute() override;

    virtual void CheckFlood() {}
    virtual void CheckManagementTeleport(std::vector<engine::GraphNode*>& /*nodePath*/) {}
    virtual bool CheckLastNodeIsCloseToTarget(const std::vector<engine::GraphNode*>& /*nodePath*/) { return true; }
    virtual std::function<float()> GetSpeedFunc() { return nullptr; }
    void OnNewPathNode(const MaybeGraphNode&) override {}
    void OnTargetReached() override;
    // Whether the seeker's agent is a water-road unit (for its request).
    virtual bool WaterRoadUnit() const { return false; }

    // A new path leading back to the node the agent came from turns back at once.
    static std::vector<engine::GraphNode*> CheckForTurnBack(const std::vector<engine::GraphNode*>& nodes,
                                                            const TaskExecuter& runner);
    static std::vector<MaybeGraphNode> ConvertToMaybeGraphNode(const std::vector<engine::GraphNode*>& nodes,
                                                               bool exactPosition, engine::Vector3 target);
    static void AddTargetNode(std::vector<MaybeGraphNode>& elements, engine::Vector3 target);
};

class RoadMoveTask : public MapMoveTask {
public:
    RoadMoveTask(IRoadMover& roadMover, bool drawLine, int graphIndex, bool exactPosition,
                 std::function<void(const MaybeGraphNode&)> onNewPathNode, bool canBeStopped, bool fromPatrolTask,
                 engine::Vector3 target, bool assignDispatcherPosition);

    IRoadMover* roadMover;
    std::function<void(const MaybeGraphNode&)> onNewPathNode;
    bool canBeStopped = true;
    bool assignDispatcherPosition = false;
    bool checkLastNodeDistance = true;
    // A node closed on the way (by the fire, a flood) ends this drive alone,
    // short of it, instead of every task of the runner: for an order that
    // drives towards the fire, whose roads that fire closes, and goes on from
    // where its drive stopped.
    bool endsShortOfClosedNode = false;
    // Accepts a path ending far from the target: the order of a scripted
    // incident sets it on its own move (never for every unit).
    bool exemptFromLastNodeCheck = false;

    void SetNewPathNodeAction(std::function<void(const MaybeGraphNode&)> action) { onNewPathNode = std::move(action); }
    std::function<float()> GetSpeedFunc() override;
    void OnNewPathNode(const MaybeGraphNode& element) override;
    void OnTargetReached() override;
    void CheckFlood() override;
    void CheckManagementTeleport(std::vector<engine::GraphNode*>& nodePath) override;
    bool CheckLastNodeIsCloseToTarget(const std::vector<engine::GraphNode*>& nodePath) override;

    // What a road move asks of the game around it; tests fill fakes.
    struct Hooks {
        SeamFn<bool()> inManagement{"RoadMoveTask::hooks.inManagement"};
        // The nearest road-graph node to a point (graph 0).
        SeamFn<engine::GraphNode*(engine::Vector3)> nearestRoadNode{"RoadMoveTask::hooks.nearestRoadNode"};
        // The duty's flood grid, if any.
        SeamFn<const IFloodGrid*()> floodGrid{"RoadMoveTask::hooks.floodGrid"};
        // The mover is a ground unit flooded at its position: immobilise it.
        SeamFn<void(IRoadMover&)> immobilizeByFlood{"RoadMoveTask::hooks.immobilizeByFlood"};
        // The mover is a moving scene of the named incident (scene movers only).
        SeamFn<bool(IRoadMover&, const char*)> isSceneOfIncident{"RoadMoveTask::hooks.isSceneOfIncident"};
        // A unit's reactions: say "unable", its home on arrival in management,
        // the dispatcher's place on arrival.
        SeamFn<void(IRoadMover&)> tellUnable{"RoadMoveTask::hooks.tellUnable"};
        SeamFn<void(IRoadMover&, engine::Vector3& target)> managementArrival{"RoadMoveTask::hooks.managementArrival"};
        SeamFn<void(IRoadMover&)> assignDispatcherPlace{"RoadMoveTask::hooks.assignDispatcherPlace"};
        SeamFn<bool(IRoadMover&)> isGroundUnit{"RoadMoveTask::hooks.isGroundUnit"};
    };
    static Hooks hooks;
};

// Re-plans the path of a running map movement without stopping the agent.
class UpdatePathTask : public GenericTask {
public:
    class UpdatePathSeekTask : public GenericTask {
    public:
        UpdatePathSeekTask(engine::Seeker* seeker, MapMoveTask& movement, engine::Vector3 target,
                           std::function<void(UpdatePathSeekTask&, std::function<void()>)> apply,
                           std::function<void()> action);
        engine::Handle<engine::Seeker> seeker;
        TaskExecuter* taskExecuter;
        engine::Vector3 target;
        bool exactPosition;
        int graphIndex;
        std::function<void(UpdatePathSeekTask&, std::function<void()>)> updateAction;
        std::function<void()> onUpdateAction;
        std::shared_ptr<SeekPathTask> seek;
        float startTime;
        std::vector<MaybeGraphNode> result;
        bool done = false;
        TaskRoutine Execute() override;
        void Abort() override {}
    };

    UpdatePathTask(MapMoveTask& movement, void* scene);
    std::shared_ptr<MapMoveTask> moveTaskHold;
    MapMoveTask* moveTask;
    void* scene;
    engine::Handle<engine::Seeker> seeker;
    std::vector<std::shared_ptr<UpdatePathSeekTask>> seekTasks;
    float lastUpdateTimer = -1;
    engine::Vector3 targetLast;
    float timeLast = -1000;
    float lastDistance = 0;

    void SearchForNewPath(engine::Vector3 target, std::function<void()> action);
    void UpdatePath(UpdatePathSeekTask& search, std::function<void()> action);
    TaskRoutine Execute() override;
    void Abort() override { seekTasks.clear(); }
    // Engine seconds since start-up (tests step it by hand).
    static SeamFn<float()> now;
};
