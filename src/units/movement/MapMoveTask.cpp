/*
 * Runs a drive as a coroutine: search from the executer's attached node, let the virtual checks
 * rewrite or refuse the node list, trim it, then hand it to a GraphMoveTask that reports back
 * through the listener calls. RoadMoveTask answers those checks through its static hooks and keeps
 * the mover's node and road in step with the nodes reported. UpdatePathTask works beside a running
 * drive: SearchForNewPath queues a search, Execute runs the queue, and UpdatePath puts the result
 * into the same Move. Move stays null until a path is accepted, so its users test it first.
 */
#include "units/movement/MapMoveTask.h"

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/GraphNode.h"
#include "mapdata/MapServices.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavNode.h"

namespace {
bool DebugLogs() { return DevSection<OptimizationConfig>().showDebugLogSeekPathTask; }
float GroundSqr(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
}  // namespace

// ---- MaybeGraphNode ------------------------------------------------------

MaybeGraphNode::MaybeGraphNode(engine::GraphNode* node) : hasGraphNode(true), node_(node) {}

// The node is asked on each call, so no copy can go stale. The stored point also serves a graph
// element built from a null node.
engine::Vector3 MaybeGraphNode::Position() const {
    return hasGraphNode && node_ ? node_->WorldPosition() : position;
}

// Compares kind and exact coordinates, not node identity: two nodes at one spot are equal, but a
// plain point there equals neither.
bool MaybeGraphNode::operator==(const MaybeGraphNode& other) const {
    if (hasGraphNode != other.hasGraphNode) return false;
    const engine::Vector3 a = Position(), b = other.Position();
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// ---- MapMoveTask ---------------------------------------------------------

MapMoveTask::MapMoveTask(IHasTaskExecuter& owner, engine::Vector3 target, bool drawLine, int graphIndex,
                         bool exactPosition, std::function<void()> onTargetReachedAction, bool fromPatrolTask)
    : taskExecuter(owner.GetTaskExecuter()),
      target(target),
      drawLine(drawLine),
      GraphIndex(graphIndex),
      ExactPosition(exactPosition),
      fromPatrolTask(fromPatrolTask),
      onTargetReachedAction(std::move(onTargetReachedAction)) {
    if (DebugLogs()) engine::Log::Error("MapMoveTask");
}

// Null means no search result yet, while an empty list means a result without nodes. The pointer
// leads into that result and must not outlive it.
const std::vector<engine::GraphNode*>* MapMoveTask::Path() const {
    return seek && seek->Result() ? &seek->Result()->path : nullptr;
}

// The end of the searched path, which can differ from the target; the target answers only until
// there is a usable last node.
engine::Vector3 MapMoveTask::GetDestination() {
    if (const auto* nodes = Path(); nodes && !nodes->empty() && nodes->back()) return nodes->back()->WorldPosition();
    return target;
}

bool MapMoveTask::CheckExecutionConditions() { return !(pathFailed && seek && seek->PathFailed2()); }

void MapMoveTask::Abort() {
    if (seek) seek->Abort();
    if (Move) Move->Abort();
}

// RoadMoveTask replaces this without calling it, so a road drive neither runs this action nor
// resets the speed here.
void MapMoveTask::OnTargetReached() {
    if (onTargetReachedAction) onTargetReachedAction();
    taskExecuter->ResetSpeed();
}

// With the agent coming from B, a path A, B, C becomes B, C. Being within 0.01 of B is enough, as
// the squared limit is 0.0001.
std::vector<engine::GraphNode*> MapMoveTask::CheckForTurnBack(const std::vector<engine::GraphNode*>& nodes,
                                                              const TaskExecuter& runner) {
    if (nodes.size() > 1 && nodes[1] &&
        (runner.PreviousNode() - nodes[1]->WorldPosition()).SqrMagnitude() < 0.0001f)
        return {nodes.begin() + 1, nodes.end()};
    return nodes;
}

std::vector<MaybeGraphNode> MapMoveTask::ConvertToMaybeGraphNode(const std::vector<engine::GraphNode*>& nodes,
                                                                 bool exactPosition, engine::Vector3 target) {
    std::vector<MaybeGraphNode> out;
    out.reserve(nodes.size());
    // Only paths of six or more nodes are cut, after the first node within 0.25 of the target
    // (0.0625 squared). If the sixth of eight nodes lies 0.2 away, 0.04 passes and the last two
    // are dropped.
    const bool cut = nodes.size() > 5 && exactPosition;
    for (engine::GraphNode* node : nodes) {
        out.emplace_back(node);
        if (cut && node && (node->WorldPosition() - target).SqrMagnitude() < 0.0625f) break;
    }
    return out;
}

void MapMoveTask::AddTargetNode(std::vector<MaybeGraphNode>& elements, engine::Vector3 target) {
    if (elements.empty()) return;
    const float d = (elements.back().Position() - target).SqrMagnitude();
    // Adds the exact point only for a short last step: 0.3 away gives 0.09 and is added, 0.6 gives
    // 0.36 and is not. Zero is left out to avoid a doubled point.
    if (d > 0 && d < 0.25f) elements.emplace_back(target);
}

TaskRoutine MapMoveTask::Execute() {
    engine::Seeker* seeker = taskExecuter->gameObject() ? taskExecuter->gameObject()->GetComponent<engine::Seeker>()
                                                        : nullptr;
    seek = std::make_shared<SeekPathTask>(seeker, taskExecuter->AttachedToNode(), target, GraphIndex, WaterRoadUnit(),
                                          fromPatrolTask);
    co_yield seek->Execute();
    // Ends without setting pathFailed; that flag is for a path that came back empty or was
    // refused.
    if (!seek->Result()) co_return;
    // A copy, since the teleport may rewrite the list while Path() keeps showing what the search
    // found.
    std::vector<engine::GraphNode*> nodePath = seek->Result()->path;
    // Has to precede the empty test, because it can fill an empty list and so turn a failed search
    // into an arrival.
    CheckManagementTeleport(nodePath);
    if (nodePath.empty()) {
        CheckFlood();
        engine::Log::Warning("MapMoveTask finding path failed");
        pathFailed = true;
    }
    // An empty path gets here too, already marked as failed; this check alone decides whether the
    // task ends. Move is not built yet, so Abort reaches just the search.
    if (!CheckLastNodeIsCloseToTarget(nodePath)) {
        engine::Log::Warning("MapMoveTask finding path failed, because lase node is too far from targeted position");
        pathFailed = true;
        Abort();
        co_return;
    }
    std::vector<MaybeGraphNode> elements =
        ConvertToMaybeGraphNode(CheckForTurnBack(nodePath, *taskExecuter), ExactPosition, target);
    if (ExactPosition) AddTargetNode(elements, target);
    // The move reports to this task through a plain pointer, so the task must live as long as the
    // move runs.
    Move = std::make_shared<GraphMoveTask>(*taskExecuter, std::move(elements), GetSpeedFunc(), drawLine, this);
    co_yield Move->Execute();
}

// ---- RoadMoveTask --------------------------------------------------------

RoadMoveTask::Hooks RoadMoveTask::hooks;

RoadMoveTask::RoadMoveTask(IRoadMover& roadMover, bool drawLine, int graphIndex, bool exactPosition,
                           std::function<void(const MaybeGraphNode&)> onNewPathNode, bool canBeStopped,
                           bool fromPatrolTask, engine::Vector3 target, bool assignDispatcherPosition)
    : MapMoveTask(roadMover, target, drawLine, graphIndex, exactPosition, nullptr, fromPatrolTask),
      roadMover(&roadMover),
      onNewPathNode(std::move(onNewPathNode)),
      canBeStopped(canBeStopped),
      assignDispatcherPosition(assignDispatcherPosition) {}

// The mover is asked on each call, so a speed change takes effect during the drive. The closure
// holds the mover, not the task, and the mover must outlive it.
std::function<float()> RoadMoveTask::GetSpeedFunc() {
    IRoadMover* mover = roadMover;
    return [mover] { return mover->EffectiveSpeed(); };
}

void RoadMoveTask::OnNewPathNode(const MaybeGraphNode& element) {
    auto* point = element.hasGraphNode ? dynamic_cast<CityPointNode*>(element.Node()) : nullptr;
    if (!point) return;
    // Told before the closed test, so the callback hears of a closed node as well, while the
    // mover's current node stays at the last one passed.
    if (onNewPathNode) onNewPathNode(element);
    if (!point->Walkable() && canBeStopped) {
        if (endsShortOfClosedNode && Move)
            Move->halted = true;
        else
            taskExecuter->AbortAllTasks();
        return;
    }
    // A point without a navNode lies along a road: the road is looked up through it and the
    // current node stays. Going from N1 over p to N2, the node is N1 at p and becomes N2 only on
    // arrival there.
    if (NavNode* current = roadMover->currentNode()) {
        if (point->navNode) {
            roadMover->currentRoad(current->FindConnectionTo(point->navNode));
            roadMover->currentNode(point->navNode);
        } else {
            roadMover->currentRoad(current->FindConnectionThrough(point));
        }
    } else {
        roadMover->currentNode(point->navNode);
    }
}

void RoadMoveTask::OnTargetReached() {
    // The hook receives the task's own target by reference and may change it.
    if (hooks.inManagement && hooks.inManagement() && hooks.managementArrival) hooks.managementArrival(*roadMover, target);
    if (assignDispatcherPosition && hooks.assignDispatcherPlace) hooks.assignDispatcherPlace(*roadMover);
}

// Execute calls this only for an empty path; it looks at the cell the mover stands in, not at the
// route.
void RoadMoveTask::CheckFlood() {
    const IFloodGrid* grid = hooks.floodGrid ? hooks.floodGrid() : nullptr;
    if (!grid || !hooks.isGroundUnit || !hooks.isGroundUnit(*roadMover)) return;
    engine::GameObject* go = taskExecuter->gameObject();
    if (go && grid->IsFloodCell(go->transform()->position()) && hooks.immobilizeByFlood)
        hooks.immobilizeByFlood(*roadMover);
}

// In management a path that does not end on the node nearest the target is replaced by a jump to
// that node.
void RoadMoveTask::CheckManagementTeleport(std::vector<engine::GraphNode*>& nodePath) {
    if (!hooks.inManagement || !hooks.inManagement() || !hooks.nearestRoadNode) return;
    engine::GraphNode* nearest = hooks.nearestRoadNode(target);
    if (!nearest || (!nodePath.empty() && nodePath.back() == nearest)) return;
    const engine::Vector3 p = nearest->WorldPosition();
    taskExecuter->SetAttachedToNode(p);
    if (engine::GameObject* go = taskExecuter->gameObject()) go->transform()->SetPosition(p);
    // Clearing the node makes OnNewPathNode start afresh, instead of looking for a road from the
    // place left behind.
    roadMover->currentNode(nullptr);
    nodePath.assign(3, nearest);
}

// The tests run from cheapest to last resort, and the unit says "unable" only on a real refusal.
// Height is ignored: with a reach of 5, an end 3 and 4 off in x and z gives 25 and passes.
bool RoadMoveTask::CheckLastNodeIsCloseToTarget(const std::vector<engine::GraphNode*>& nodePath) {
    if (!checkLastNodeDistance) return true;
    const float reach = DevSection<GameConfig>().maxDistanceFromTargetToFindPath;
    if (!nodePath.empty() && nodePath.back() && GroundSqr(nodePath.back()->WorldPosition(), target) <= reach * reach)
        return true;
    if (hooks.isSceneOfIncident && hooks.isSceneOfIncident(*roadMover, "c_op_vip")) return true;
    if (!exemptFromLastNodeCheck) {
        if (hooks.tellUnable) hooks.tellUnable(*roadMover);
        return false;
    }
    engine::Log::Info("very bad fix ticket c_op_backup");
    return true;
}

// ---- UpdatePathTask ------------------------------------------------------

SeamFn<float()> UpdatePathTask::now{"UpdatePathTask::now", [] { return engine::Time::realtimeSinceStartup(); }};

// The start time is taken when the search is queued, not when it runs; UpdatePath ranks results by
// it.
UpdatePathTask::UpdatePathSeekTask::UpdatePathSeekTask(
    engine::Seeker* seeker, MapMoveTask& movement, engine::Vector3 target,
    std::function<void(UpdatePathSeekTask&, std::function<void()>)> apply, std::function<void()> action)
    : seeker(seeker),
      taskExecuter(movement.taskExecuter),
      target(target),
      exactPosition(movement.ExactPosition),
      graphIndex(movement.GraphIndex),
      updateAction(std::move(apply)),
      onUpdateAction(std::move(action)),
      startTime(UpdatePathTask::now()) {}

TaskRoutine UpdatePathTask::UpdatePathSeekTask::Execute() {
    seek = std::make_shared<SeekPathTask>(seeker.Get(), taskExecuter->AttachedToNode(), target, graphIndex, false,
                                          false);
    co_yield seek->Execute();
    if (seek->Result())
        result = MapMoveTask::ConvertToMaybeGraphNode(
            MapMoveTask::CheckForTurnBack(seek->Result()->path, *taskExecuter), exactPosition, target);
    done = true;
    // Also without a result: the search leaves the pending list.
    if (updateAction) updateAction(*this, onUpdateAction);
}

UpdatePathTask::UpdatePathTask(MapMoveTask& movement, void* scene) : moveTask(&movement), scene(scene) {
    if (engine::GameObject* go = movement.taskExecuter ? movement.taskExecuter->gameObject() : nullptr)
        seeker = go->GetComponent<engine::Seeker>();
    if (DebugLogs()) engine::Log::Error("UpdatePathTask");
}

void UpdatePathTask::SearchForNewPath(engine::Vector3 newTarget, std::function<void()> action) {
    engine::Seeker* s = seeker.Get();
    const engine::Vector3 from = s && s->gameObject() ? s->gameObject()->transform()->position() : engine::Vector3{};
    const float d = (newTarget - from).Magnitude();
    const float previous = lastDistance;
    // Stored even when the call is then skipped, so each call is compared with the one just before
    // it.
    lastDistance = d;
    const float t = now();
    // A target farther off than last time is searched at once, others wait out the interval.
    // Within it, distances 10, 8, 9 skip the 8 but search for the 9. A skipped call does not run
    // its action.
    if (previous >= d && t - timeLast < DevSection<OptimizationConfig>().updatePathTaskTime) return;
    targetLast = newTarget;
    timeLast = t;
    if (!moveTask->Move) return;
    UpdatePathTask* self = this;
    seekTasks.push_back(std::make_shared<UpdatePathSeekTask>(
        s, *moveTask, newTarget,
        [self](UpdatePathSeekTask& search, std::function<void()> then) { self->UpdatePath(search, std::move(then)); },
        std::move(action)));
}

void UpdatePathTask::UpdatePath(UpdatePathSeekTask& search, std::function<void()> action) {
    for (auto it = seekTasks.begin(); it != seekTasks.end(); ++it)
        if (it->get() == &search) {
            // Kept alive until this call returns: the caller is its routine.
            std::shared_ptr<UpdatePathSeekTask> keep = *it;
            seekTasks.erase(it);
            // Results may finish out of order, and an older one must not replace a newer. If the
            // search begun at 12 is applied first, the one from 10 is dropped, though its action
            // still runs.
            if (lastUpdateTimer < search.startTime && moveTask->Move && !search.result.empty()) {
                moveTask->Move->UpdatePath(search.result);
                lastUpdateTimer = search.startTime;
            }
            // Comes last, with a return after it, because the action may queue another search and
            // so invalidate the iterator.
            if (action) action();
            return;
        }
    if (action) action();
}

TaskRoutine UpdatePathTask::Execute() {
    for (;;) {
        // Each pending search runs in place; a finished one removes itself.
        std::vector<std::shared_ptr<UpdatePathSeekTask>> pending = seekTasks;
        // Walks a copy, as finished searches erase themselves from seekTasks and new ones may
        // join; the copy also keeps a running search alive if Abort clears the list.
        for (auto& search : pending) {
            if (search->done) continue;
            co_yield search->Execute();
        }
        // Waits a frame even with nothing pending, or the endless loop would never give control
        // back.
        co_yield NextFrame();
    }
}
