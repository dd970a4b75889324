/*
 * Moves the units of moving incidents along the road graph or across a site, and retags road nodes
 * near police so that a flight's path search is steered around them. A flight runs one
 * RoadMoveTask leg at a time and, when avoiding, steps a police detector and a path updater by
 * hand before each step of the leg. The leg's callback appends nodes to myPath, which a chaser
 * reads live, checking a lifetime token first. Wandering chains such flights one after another.
 * Police marks sit in one static table shared by the flights, so each flight must release exactly
 * what it marked.
 */
#include "units/tasks/RunningAwayTask.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/GraphNode.h"
#include "engine/path/Seeker.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "units/scene/ISceneMover.h"
#include "units/scene/IUnitOnsite.h"
#include "units/scene/IUnitScene.h"

namespace {
bool DebugLogs() { return DevSection<OptimizationConfig>().showDebugLogSeekPathTask; }
}  // namespace

// ---- PoliceRoadMarks -----------------------------------------------------

std::unordered_map<engine::GraphNode*, PoliceRoadMarks::Mark_> PoliceRoadMarks::marks_;

void PoliceRoadMarks::Mark(engine::GraphNode* node) {
    if (!node) return;
    // Only a fresh entry may save the tag: on a second mark the node already carries
    // ROAD_WITH_POLICE, and saving that would lose its own tag.
    auto [it, fresh] = marks_.try_emplace(node);
    if (fresh) {
        it->second.originalTag = node->Tag();
        node->SetTag(RoadGraph::ROAD_WITH_POLICE);
    }
    ++it->second.count;
}

// Two flights marking a node with tag 3 bring its count to 2; the first release leaves the police
// tag in place, the second puts 3 back and drops the entry. Releasing a node that has no entry
// does nothing.
void PoliceRoadMarks::Release(engine::GraphNode* node) {
    auto it = marks_.find(node);
    if (it == marks_.end()) return;
    if (--it->second.count > 0) return;
    node->SetTag(it->second.originalTag);
    marks_.erase(it);
}

// ---- RunningAwayTask -----------------------------------------------------

RunningAwayTask::Hooks RunningAwayTask::hooks;

// The mover may be null here, but Execute and GenerateMoveTask dereference it without a check, so
// a flight that is to run needs one.
RunningAwayTask::RunningAwayTask(ISceneMover* sceneMovement, std::optional<engine::Vector3> destination, bool drawLine,
                                 bool canEscape)
    : distanceToDetectPolice(DevSection<IncidentsConfig>().distanceToDetectPolice),
      _sceneMovement(sceneMovement),
      drawLine(drawLine),
      target(destination),
      canEscape(canEscape) {
    TaskExecuter* runner = sceneMovement ? sceneMovement->GetTaskExecuter() : nullptr;
    runnerLife_ = runner;
    if (engine::GameObject* go = runner ? runner->gameObject() : nullptr) {
        startPosition = go->transform()->position();
        runningSceneSeeker = go->GetComponent<engine::Seeker>();
        // The tag only labels a node; this penalty on the runner's own seeker gives the label a
        // cost in its searches.
        if (runningSceneSeeker) runningSceneSeeker->tagPenalties[RoadGraph::ROAD_WITH_POLICE] = 1000;
    }
    if (DebugLogs()) engine::Log::Error("RunningAwayTask");
}

// The marks live in a static table and would outlast a flight that is dropped without Abort. After
// an Abort previousTags is already empty and this does nothing.
RunningAwayTask::~RunningAwayTask() { RestoreAllTags(); }

// The routines ask this after they resume and before they use _sceneMovement again, since the
// runner can be destroyed or the flight aborted while they wait.
bool RunningAwayTask::Alive() const { return !aborted && runnerLife_.IsAlive(); }

int RunningAwayTask::IndexOf(engine::GraphNode* node) const {
    auto it = std::find(myPath.begin(), myPath.end(), node);
    return it == myPath.end() ? -1 : static_cast<int>(it - myPath.begin());
}

// The path is only appended to, so an index taken by a chaser keeps pointing at the same node. A
// node driven twice appears twice, and IndexOf then gives its first place: for A, B, A the index
// of A is 0.
void RunningAwayTask::OnNewNode(const MaybeGraphNode& element) {
    engine::GraphNode* node = element.hasGraphNode ? element.Node() : nullptr;
    if (!node) return;
    myPath.push_back(node);
    myPathHash.insert(node);
}

// Leaves the aborted flag and the police marks alone; Abort adds both, while Execute calls this by
// itself between two flights.
void RunningAwayTask::StopRunning() {
    avoidPoliceRoutine.Stop();
    updateRoutine.Stop();
    if (updateTask) updateTask->Abort();
    if (currentMoveTask) currentMoveTask->Abort();
}

void RunningAwayTask::Abort() {
    if (DebugLogs()) engine::Log::Error("AbortRuningAway");
    // Set before the moves are stopped, so anything they call back into already finds the flight
    // dead. Nothing here clears it: an aborted flight cannot run again and a new one has to be
    // made.
    aborted = true;
    StopRunning();
    RestoreAllTags();
}

std::shared_ptr<RoadMoveTask> RunningAwayTask::GenerateMoveTask() {
    // A target, once set, is kept for later legs until Flight resets it. The choice falls from the
    // farthest border point to a random corner, then to the start position; after a path error the
    // border is skipped.
    if (!target) {
        const engine::Vector3 here = runnerLife_.IsAlive() && runnerLife_->gameObject()
                                         ? runnerLife_->gameObject()->transform()->position()
                                         : startPosition;
        std::optional<engine::Vector3> border;
        if (!useSmallerPaths && hooks.farthestBorderPoint) border = hooks.farthestBorderPoint(here);
        if (border)
            target = border;
        else
            target = hooks.randomCorner ? hooks.randomCorner() : startPosition;
    }
    IUnitScene* scene = _sceneMovement->Scene();
    // The callback holds the flight by plain pointer, so the move task must not report nodes once
    // the flight is gone.
    RunningAwayTask* self = this;
    return std::make_shared<RoadMoveTask>(
        *_sceneMovement, drawLine, 0, false, [self](const MaybeGraphNode& e) { self->OnNewNode(e); },
        scene && scene->ignorable(), false, *target, false);
}

// Drives legs until one ends without a path search error, the flight dies or the retries run out.
TaskRoutine RunningAwayTask::Flight(bool avoiding) {
    for (;;) {
        if (!Alive()) co_return;
        currentMoveTask = GenerateMoveTask();
        currentMoveTask->checkLastNodeDistance = false;
        if (avoiding) {
            // The updater is bound to this leg's move task, so each retry needs a new one.
            updateTask = std::make_shared<UpdatePathTask>(*currentMoveTask, nullptr);
            updateRoutine = RoutineStepper(updateTask->Execute());
            isRunningAway = true;
        }
        // This copy keeps the leg alive while its routine is suspended and for the check of its
        // search afterwards, whatever becomes of the member.
        std::shared_ptr<RoadMoveTask> leg = currentMoveTask;
        {
            // Stepped here rather than yielded as a child task, so the runner does not know the
            // leg and makes no TaskStarted, TaskEnded or condition calls for it. The block
            // destroys the routine before the next leg is made.
            RoutineStepper legRun(leg->Execute());
            TaskValue value;
            for (;;) {
                if (avoiding) {
                    // What the side routines produce is discarded; their yields only count as
                    // waits. If the leg yields a child task, they pause with it until that child
                    // ends.
                    if (avoidPoliceRoutine.Running()) avoidPoliceRoutine.Step();
                    if (updateRoutine.Running()) updateRoutine.Step();
                }
                // Alive comes first because a side routine, or something during the wait, may have
                // ended the flight.
                if (!Alive() || !legRun.Step(value)) break;
                co_yield value;
            }
        }
        if (!Alive()) co_return;
        if (!(leg->seek && leg->seek->astarErrorOccur)) co_return;
        // The counter belongs to the task and is not reset between flights. With a limit of 100,
        // errors 1 to 100 each lead to a retry and error 101 gives up.
        if (attemptsToFindPath >= kMaxPathErrors) {
            engine::Log::Error("Couldn't find path for moving incident, incident will timeout");
            co_return;
        }
        engine::Log::Warning(avoiding ? "Using smaller path with avoid police, because of astar error"
                                      : "Using smaller path, because of astar error");
        ++attemptsToFindPath;
        // Without the reset GenerateMoveTask would try the same unreachable point again. This also
        // drops a destination given by the caller.
        target.reset();
        useSmallerPaths = true;
    }
}

void RunningAwayTask::MarkPoliceNode(NavNode* node) {
    // A police node found again while its marks stand must not be marked twice, as its single
    // entry here is released only once.
    if (previousTags.count(node)) return;
    if (!node->graphNode) {
        engine::Log::Error("Graph node is null");
        return;
    }
    // The node and its direct neighbours are kept as a list, so the release matches the marks even
    // if connections change. A neighbour shared by two police nodes is counted once for each.
    std::vector<engine::GraphNode*> marked{node->graphNode};
    for (const engine::Connection& c : node->graphNode->connections)
        if (c.node) marked.push_back(c.node);
    for (engine::GraphNode* g : marked) PoliceRoadMarks::Mark(g);
    previousTags.emplace(node, std::move(marked));
}

void RunningAwayTask::RestoreTags(NavNode* node) {
    auto it = previousTags.find(node);
    if (it == previousTags.end()) return;
    for (engine::GraphNode* g : it->second) PoliceRoadMarks::Release(g);
    previousTags.erase(it);
}

void RunningAwayTask::RestoreAllTags() {
    for (auto& [node, marked] : previousTags)
        for (engine::GraphNode* g : marked) PoliceRoadMarks::Release(g);
    previousTags.clear();
}

TaskRoutine RunningAwayTask::PoliceDetection() {
    // Skips the first step, so the updater and the leg have both begun before a new search can be
    // asked for.
    co_yield NextFrame();
    for (;;) {
        if (!Alive()) co_return;
        const engine::Vector3 at = _sceneMovement->AttachedToNode();
        std::vector<NavNode*> found;
        // The limit is compared with a squared length: a value of 4 finds nodes up to 2 units
        // away.
        if (hooks.policeNodes)
            for (NavNode* n : hooks.policeNodes())
                if (n && (n->position - at).SqrMagnitude() <= distanceToDetectPolice) found.push_back(n);
        if (found.empty()) {
            // With nobody near, two waits make the search run on every second step; while police
            // are found it runs on every step.
            co_yield NextFrame();
            co_yield NextFrame();
            continue;
        }
        TaskExecuter* runner = runnerLife_.Get();
        if (runner && runner->isPoliceOnIncident()) {
            // A chaser is stuck to the fugitive: no more avoiding.
            RestoreAllTags();
            co_return;
        }
        for (NavNode* n : found) MarkPoliceNode(n);
        if (updateTask && target) {
            RunningAwayTask* self = this;
            // The search may report back after the flight is destroyed, so the callback tests the
            // token before using self. The marks are needed only during the search and are
            // released when it reports.
            std::weak_ptr<void> life = life_;
            updateTask->SearchForNewPath(*target, [self, life, found] {
                if (life.expired()) return;
                for (NavNode* n : found) self->RestoreTags(n);
            });
        }
        co_yield NextFrame();
    }
}

TaskRoutine RunningAwayTask::Execute() {
    if (!_sceneMovement->avoidPolice()) {
        co_yield Flight(false);
        if (canEscape && Alive()) _sceneMovement->Escaped();
        co_return;
    }
    avoidPoliceRoutine = RoutineStepper(PoliceDetection());
    for (;;) {
        co_yield Flight(true);
        if (!Alive()) co_return;
        StopRunning();
        if (!canEscape) co_return;
        _sceneMovement->Escaped();
        // If Escaped leads to an abort or the runner's end, the check after this wait stops the
        // loop before another flight starts.
        co_yield NextFrame();
        if (!Alive()) co_return;
    }
}

// ---- CityWanderingTask ---------------------------------------------------

CityWanderingTask::Hooks CityWanderingTask::hooks;

CityWanderingTask::CityWanderingTask(ISceneMover* movement, std::optional<engine::Vector3> initTarget,
                                     IHordeTargetSeeker* targetSeeker)
    : movement(movement), initTarget(initTarget), targetSeeker(targetSeeker) {
    if (targetSeeker) targetSeeker->SetWanderingTask(this);
}

void CityWanderingTask::Abort() {
    if (runningAway) runningAway->Abort();
    if (runningAway2) runningAway2->Abort();
}

// Acts only during a leg, since between legs Execute asks the seeker for a target anyway.
void CityWanderingTask::Break() {
    if (!legRunning || !targetSeeker) return;
    const bool newTarget = !targetTransform && targetSeeker->GetTarget();
    const bool lost = targetTransform && !targetSeeker->IsTargetValid(targetTransform);
    if (!newTarget && !lost) return;
    Abort();
    // The routine is about to be dropped and will not reach its own reset of this flag.
    legRunning = false;
    // Makes the restarted routine go straight to the loop instead of repeating the opening leg.
    initTarget.reset();
    TaskExecuter* runner = movement ? movement->GetTaskExecuter() : nullptr;
    if (!runner) return;
    // AbortAllTasks may release the last other reference to this task, so it is held until it is
    // queued again. The task must be owned by a shared_ptr for this call.
    std::shared_ptr<CityWanderingTask> self = shared_from_this();
    runner->AbortAllTasks();
    runner->EnqueueTask(self);
}

TaskRoutine CityWanderingTask::Execute() {
    TaskExecuter* runner = movement->GetTaskExecuter();
    engine::Transform* own = runner ? runner->followTransform() : nullptr;
    if (initTarget && own && hooks.closestRoadPoint) {
        // initTarget is an offset, not a position: a unit at (10, 0, 5) with offset (3, 0, 0)
        // heads for the road point nearest to (13, 0, 5).
        if (std::optional<engine::Vector3> road = hooks.closestRoadPoint(own->position() + *initTarget)) {
            runningAway2 = std::make_shared<RunningAwayTask>(movement, road, false, false);
            legRunning = true;
            co_yield runningAway2->Execute();
            legRunning = false;
        }
    }
    // A horde walks on leg after leg until it is stopped, solved or aborted
    // (a single leg left it standing at its first road point for good).
    for (;;) {
        std::optional<engine::Vector3> road = hooks.randomRoadPoint ? hooks.randomRoadPoint() : std::nullopt;
        targetTransform = targetSeeker ? targetSeeker->GetTarget() : nullptr;
        // The target's position is read once per leg; if it moves, only the next leg heads for the
        // new place.
        std::optional<engine::Vector3> destination =
            targetTransform ? std::optional(targetTransform->position()) : road;
        if (destination) {
            runningAway = std::make_shared<RunningAwayTask>(movement, destination, false, false);
            legRunning = true;
            co_yield runningAway->Execute();
            legRunning = false;
        }
        // Also the only wait when there is no destination; without it the loop would spin forever
        // inside one step.
        co_yield NextFrame();
    }
}

// ---- MoveOnRunnersPathTask -----------------------------------------------

MoveOnRunnersPathTask::MoveOnRunnersPathTask(IHasTaskExecuter& taskExecuter, RunningAwayTask* runner, int index,
                                             bool drawLine)
    : BaseMoveTask(taskExecuter, drawLine), runner(runner), current(std::max(index, 0)) {
    if (runner) {
        runnerLife = runner->Life();
        // A copy for the first drawn path and for debugging; GetTarget and UpdatePath read the
        // runner's live list, which may have grown since.
        pathEnumerator = runner->MyPath();
    }
    for (std::size_t i = static_cast<std::size_t>(current); i < pathEnumerator.size(); ++i)
        MyPath.push_back(pathEnumerator[i]->WorldPosition());
}

std::optional<engine::Vector3> MoveOnRunnersPathTask::GetTarget(engine::Vector3 target) {
    // Also covers a null runner, whose token was never set and so counts as expired.
    if (runnerLife.expired()) return std::nullopt;
    const std::vector<engine::GraphNode*>& nodes = runner->MyPath();
    const int count = static_cast<int>(nodes.size());
    // Advances only when the point passed in is the current node, so an outdated target cannot
    // skip one. Past the last node current equals count, and a later call goes on from there if
    // the fugitive has added nodes.
    if (taskExecuter->IsNearTarget(target) && current < count && nodes[current]->WorldPosition() == target) {
        ++current;
        if (current >= count) return std::nullopt;
        if (drawLine)
            for (auto& line : pathLines)
                if (line && line->lineRender && line->lineRender->positions.size() >= 2) {
                    line->lineRender->positions.pop_back();
                    line->lineRender->positions.pop_back();
                }
    } else if (current >= count) {
        return std::nullopt;
    }
    return currentTarget = nodes[static_cast<std::size_t>(current)]->WorldPosition();
}

void MoveOnRunnersPathTask::UpdatePath() {
    if (runnerLife.expired()) return;
    const std::vector<engine::GraphNode*>& nodes = runner->MyPath();
    std::vector<engine::Vector3> points;
    for (std::size_t i = static_cast<std::size_t>(current); i < nodes.size(); ++i)
        points.push_back(nodes[i]->WorldPosition());
    BaseMoveTask::UpdatePath(std::move(points));
}

// ---- OnsiteFollowTask ----------------------------------------------------

OnsiteFollowTask::OnsiteFollowTask(IHasTaskExecuter& taskExecuter, engine::Transform* target, IUnitOnsite* onsiteScene,
                                   IOnsiteWalker* logicObject, bool drawLine)
    : BaseMoveTask(taskExecuter, drawLine), target(target), onsiteScene(onsiteScene), logicObject(logicObject) {
    // The position is taken once, so the walk does not follow a target that moves later.
    MakePath(target ? target->position() : engine::Vector3{});
}

OnsiteFollowTask::OnsiteFollowTask(IHasTaskExecuter& taskExecuter, engine::Vector3 to, IUnitOnsite* onsiteScene,
                                   IOnsiteWalker* logicObject, bool drawLine)
    : BaseMoveTask(taskExecuter, drawLine), onsiteScene(onsiteScene), logicObject(logicObject) {
    MakePath(to);
}

void OnsiteFollowTask::MakePath(engine::Vector3 to) {
    engine::Transform* own = taskExecuter ? taskExecuter->followTransform() : nullptr;
    const engine::Vector3 from = own ? own->position() : engine::Vector3{};
    pathEnumerator = onsiteScene ? onsiteScene->GetPathTo(from, to) : std::vector<engine::Vector3>{to};
    // The first point is where the walker stands.
    index = pathEnumerator.size() > 1 ? 1 : pathEnumerator.size();
    // A path of four points leaves three to walk. With one point or none the index is already at
    // the end and GetTarget gives no target.
    MyPath.assign(pathEnumerator.begin() + static_cast<std::ptrdiff_t>(index), pathEnumerator.end());
}

std::optional<engine::Vector3> OnsiteFollowTask::GetTarget(engine::Vector3 current) {
    if (index < pathEnumerator.size() && taskExecuter->IsNearTarget(current) && pathEnumerator[index] == current)
        ++index;
    if (index >= pathEnumerator.size()) return std::nullopt;
    return currentTarget = pathEnumerator[index];
}

void OnsiteFollowTask::TaskStarted() {
    if (logicObject) logicObject->SetStatic(false);
    BaseMoveTask::TaskStarted();
}

// A task cut short gets Abort and one that runs out gets TaskEnded, so both must make the walker
// static again.
void OnsiteFollowTask::Abort() {
    if (logicObject) logicObject->SetStatic(true);
    BaseMoveTask::Abort();
}

void OnsiteFollowTask::TaskEnded() {
    if (logicObject) logicObject->SetStatic(true);
    BaseMoveTask::TaskEnded();
}
