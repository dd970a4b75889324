/*
 * Runs a pursuit as two nested routines. The chase routine steps the follow routine once per pass,
 * watches the distance to the target, lowers speeds and decides on the catch, while the follow
 * routine steps whichever move is current. At each interval's end the chase asks the follower to
 * re-plan, which may swap that move for one on the fugitive's own path; in range, the follower may
 * be glued to the target instead. Both hold the target by raw pointer plus a life handle, so the
 * handle has to be checked before the pointer is used. Speed limits are changed directly on the
 * executers, and the chaser's is put back on abort.
 */
#include "units/tasks/ChaseTask.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/DebugConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/loading/CityTileMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/GraphNode.h"
#include "foundation/maths/MetricUnits.h"
#include "model/duty/TimeController.h"
#include "model/catalogue/VehicleType.h"
#include "model/squads/Squad.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/scene/ISceneMover.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/OrderTasks.h"
#include "units/unit/Unit.h"
#include "units/movement/WaterMoveTask.h"

namespace {

bool DebugLogs() { return DevSection<OptimizationConfig>().showDebugLogSeekPathTask; }

// Gives the zero vector for a null runner or one without a transform, so a caller that must tell
// "no target" from the map's origin has to check the target's life first.
engine::Vector3 PositionOf(TaskExecuter* runner) {
    engine::Transform* t = runner ? runner->followTransform() : nullptr;
    return t ? t->position() : engine::Vector3{};
}

}  // namespace

// ---- CityFollowTask ------------------------------------------------------

CityFollowTask::CityFollowTask(Unit* unit, TaskExecuter* followedObject, IUnitScene* scene,
                               bool stopWhenFollowedObjectReached)
    : unit(unit),
      scene(scene),
      followedObject(followedObject),
      followedLife(followedObject),
      stopWhenFollowedObjectReached(stopWhenFollowedObjectReached) {
    // The fugitive's flight task is looked up once, here. The weak pointer beside the raw one
    // tells later whether that task still exists.
    if (followedObject)
        if ((runningAwayTask = dynamic_cast<RunningAwayTask*>(followedObject->CurrentTask().get())))
            runningAwayLife = runningAwayTask->Life();
    if (DebugLogs()) engine::Log::Error("CityFollowTask");
}

CityFollowTask::~CityFollowTask() = default;

// Asks the unit for a move towards the target and wraps it for stepping. Only a road move gets a
// path updater and node tracking; for another kind of move UpdateTask has no updater to call on.
void CityFollowTask::StartMoving() {
    move = unit->GetMoveTask(*followedObject);
    if (auto* road = dynamic_cast<RoadMoveTask*>(move.get())) {
        CityFollowTask* self = this;
        // Nodes are recorded only when the event carries one, so currentNode keeps the last node
        // reached. The callback holds a bare pointer to this follower, which therefore has to
        // outlive the move's stepping.
        road->SetNewPathNodeAction([self](const MaybeGraphNode& e) {
            if (e.hasGraphNode) self->currentNode = e.Node();
        });
        updateTask = std::make_shared<UpdatePathTask>(*road, scene.Get());
        updateRoutine = RoutineStepper(updateTask->Execute());
        const ITask* current = unit->CurrentTask().get();
        if (current && dynamic_cast<const ExtinguishAnyGridFireTask*>(current)) road->checkLastNodeDistance = false;
    }
    if (DebugLogs()) engine::Log::Error("CityFollowTask 222222StartMoving");
    moving = RoutineStepper(move->Execute());
}

// Aborts whatever parts exist but keeps the pointers. Code that changes to another kind of move
// must also clear updateTask and moveOnRunnersPath, since UpdateTask chooses its branch by them.
void CityFollowTask::StopMoving() {
    if (move) move->Abort();
    updateRoutine.Stop();
    if (updateTask) updateTask->Abort();
    if (moveOnRunnersPath) moveOnRunnersPath->Abort();
}

TaskRoutine CityFollowTask::Execute() {
    for (;;) {
        if (FollowedGone()) {
            abortRequested = true;
            co_return;
        }
        StartMoving();
        for (;;) {
            // The path updater steps before the move, so a path it finds can be used in the same
            // pass. UpdateTask and AttachToTarget replace the members move and moving between
            // steps, and this loop simply carries on with the new routine.
            if (updateRoutine.Running()) updateRoutine.Step();
            TaskValue value;
            if (!moving.Step(value)) break;
            co_yield value;
        }
        // By now move may be a replacement for the one started above; it is the current one whose
        // conditions decide between giving up and setting off again.
        if (!move->CheckExecutionConditions() || FollowedGone()) {
            abortRequested = true;
            co_return;
        }
        StopMoving();
        if (stopWhenFollowedObjectReached) co_return;
        // Yielding a frame before the next start keeps a move that ends at once from looping
        // within a single step.
        co_yield NextFrame();
    }
}

void CityFollowTask::UpdateTask() {
    if (FollowedGone()) return;
    if (updateTask) {
        // The order matters: the weak pointer is tested before the raw flight task is used, and
        // the node before it is looked up on the path.
        if (runningAwayTask && !runningAwayLife.expired() && currentNode && runningAwayTask->ContainsNode(currentNode)) {
            StopMoving();
            // Without an updater, later calls take the branch below and extend the runner's path
            // instead of searching for a road path.
            updateTask = nullptr;
            updateRoutine.Stop();
            moveOnRunnersPath = std::make_shared<MoveOnRunnersPathTask>(*unit, runningAwayTask,
                                                                        runningAwayTask->IndexOf(currentNode), true);
            move = moveOnRunnersPath;
            moving = RoutineStepper(move->Execute());
            unit->SetStatus(UnitStatusType::CHASING);
        } else {
            updateTask->SearchForNewPath(followedObject->AttachedToNode(), nullptr);
        }
    } else if (moveOnRunnersPath && move == moveOnRunnersPath) {
        moveOnRunnersPath->UpdatePath();
    }
}

void CityFollowTask::AttachToTarget() {
    ITask* current = move.get();
    // A unit already glued has a StickToTargetTask here and returns, so the chase can call this on
    // every in-range step without restarting the move.
    if (!dynamic_cast<RoadMoveTask*>(current) && !dynamic_cast<MoveOnRunnersPathTask*>(current) &&
        !IsWaterMove(current))
        return;
    StopMoving();
    updateTask = nullptr;
    updateRoutine.Stop();
    // With this and updateTask both cleared, UpdateTask leaves the glued move alone.
    moveOnRunnersPath = nullptr;
    move = std::make_shared<StickToTargetTask>(unit, followedObject);
    moving = RoutineStepper(move->Execute());
    unit->SetStatus(UnitStatusType::CHASING);
}

// ---- ChaseTask -----------------------------------------------------------

std::int32_t ChaseTask::countAdvanced = 0;
bool ChaseTask::chaseTaskFollowUpdateTask = false;
SeamFn<int()> ChaseTask::cityWidthTiles{"ChaseTask::cityWidthTiles", [] {
    CityTileMap* root = CityTileMap::instance();
    return root ? root->gridSpanW : 1;
}};

// Takes the unit's speed limit at construction as the one to restore. A limit set by other code
// during the chase is overwritten by the next RestoreSpeed.
ChaseTask::ChaseTask(Unit* unit, IHasTaskExecuter* followedObject, bool easyCatch)
    : unit(unit),
      followedObject(followedObject),
      followedExecuter(followedObject ? followedObject->GetTaskExecuter() : nullptr),
      followedLife(followedExecuter),
      baseUnitMaxSpeed(unit && unit->taskExecuter ? unit->taskExecuter->maxSpeed : 0),
      easyCatch(easyCatch) {
    followedMover = dynamic_cast<ISceneMover*>(followedObject);
    // A target that is not a scene mover leaves the scene empty and has no scene-end event, hence
    // the null checks on both further down.
    if (followedMover) {
        scene = SceneRef(followedMover->Scene());
        ChaseTask* self = this;
        sceneEndAbort_ = followedMover->SceneEnd.Subscribe([self] {
            self->Abort();
            self->TaskEnded();
        });
    }
}

ChaseTask::~ChaseTask() = default;

// Replacing the subscription lets go of the callback that holds a bare pointer to this task. Abort
// and TaskEnded both come here, and a repeat changes nothing.
void ChaseTask::Unsubscribe() { sceneEndAbort_ = engine::Subscription(); }

void ChaseTask::RestoreSpeed() {
    if (unit && unit->taskExecuter) unit->taskExecuter->maxSpeed = baseUnitMaxSpeed;
}

void ChaseTask::StopFollowing() {
    followTask.Stop();
    if (follow) follow->Abort();
}

void ChaseTask::Abort() {
    if (DebugLogs()) engine::Log::Error("ChaseTask Abort");
    RestoreSpeed();
    // The reaction time starts to run down again only when at most one unit is on its way; with
    // two, the stop stays in force for the other.
    if (IUnitScene* s = scene.Get(); s && s->unitsOnWay().size() <= 1) s->stopDecreasingTimeToReact(false);
    StopFollowing();
    aborted = true;
    Unsubscribe();
}

void ChaseTask::TaskEnded() { Unsubscribe(); }

// Not a plain query: when the target is gone it aborts the chase before answering false.
bool ChaseTask::CheckExecutionConditions() {
    if (DebugLogs()) engine::Log::Error("CheckExecutionConditions");
    if (!followedLife.IsAlive()) {
        Abort();
        return false;
    }
    return true;
}

engine::Vector3 ChaseTask::GetDestination() { return PositionOf(followedLife.Get()); }

TaskValue ChaseTask::StepFollow() {
    TaskValue value;
    if (followTask.Running()) followTask.Step(value);
    // The follow routine asks for the unit's order to end: done here, out of
    // the follow routine's own step.
    if (follow && follow->abortRequested) {
        // Lowered before the call, so one request leads to one abort.
        follow->abortRequested = false;
        if (unit) unit->AbortCurrentTask();
    }
    return value;
}

TaskRoutine ChaseTask::Execute() {
    follow = std::make_shared<CityFollowTask>(unit, followedExecuter, scene.Get(), false);
    followTask = RoutineStepper(follow->Execute());
    TaskExecuter* own = unit->taskExecuter;
    for (;;) {
        TaskExecuter* target = followedLife.Get();
        if (caught || !target || aborted) co_return;
        const float d = (unit->WorldPosition() - PositionOf(target)).Magnitude();
        // Half the city's width, with quadSize cut to a whole number first: 60 tiles of size 2
        // give 60. A target at 60 or farther is re-planned every 20 seconds by default, a nearer
        // one every 5.
        const int halfCity =
            cityWidthTiles() * static_cast<int>(DevSection<CityGeometryConfig>().quadSize) / 2;
        timeToChangeDirection = d >= static_cast<float>(halfCity) ? longerDistanceTime : ShorterDistanceTime;
        RoutineStepper wait(WaitByGameplayTimeRoutine(timeToChangeDirection));
        for (;;) {
            if (!followedLife.IsAlive()) co_return;
            StepFollow();
            // The follow step may have ended the unit's order, so the flag is read again before
            // anything else is touched.
            if (aborted) co_return;
            TaskValue waitValue;
            if (!wait.Step(waitValue)) {
                RestoreSpeed();
                if (!aborted) {
                    chaseTaskFollowUpdateTask = true;
                    follow->UpdateTask();
                    chaseTaskFollowUpdateTask = false;
                }
                // Leaves only the inner loop; the outer one measures the distance afresh and picks
                // the next interval.
                break;
            }
            target = followedLife.Get();
            if (!target) co_return;
            const engine::Vector3 targetPos = PositionOf(target);
            // In range means within the unit's own catching range, or attached to practically the
            // same point as the target (less than 0.00001 apart).
            const bool inRange = unit->IsInCaughtRange(targetPos) ||
                                 (unit->AttachedToNode() - target->AttachedToNode()).SqrMagnitude() < 1e-10f;
            // A fugitive stopped by chance or by its script stands where it
            // stopped, off the road node its chaser drives to, so it would
            // never come in range: the chaser drives up to it instead.
            const bool standing = followedMover && !followedMover->onMove();
            if (inRange || standing) {
                IUnitScene* s = scene.Get();
                if (s) s->stopDecreasingTimeToReact(true);
                const auto type = unit->squad ? unit->squad->Type() : ManagementObject::ObjectType::NONE;
                // Police and army squads wear the target down, as do others once the player has
                // reacted. In a scripted scene, or without this rule, a target still on the move
                // is caught only with easyCatch.
                const bool serviceRule = type == ManagementObject::ObjectType::POLICE ||
                                         type == ManagementObject::ObjectType::ARMY || (s && s->playerReacted());
                bool catchNow = standing;
                if (catchNow) {
                } else if (serviceRule && !(s && s->scripted())) {
                    // The wearing-down ends when the shared count reaches its limit or the
                    // target's speed limit drops below zero. A limit of 5 cut by 2 a step goes 3,
                    // 1, -1, and the next in-range step catches.
                    if (easyCatch ||
                        countAdvanced >= DevSection<OptimizationConfig>().maxChaseTaskAdvanced ||
                        target->maxSpeed < 0) {
                        catchNow = true;
                    } else {
                        wasAdvanced = true;
                        if (own->speed >= target->speed) follow->AttachToTarget();
                        ++countAdvanced;
                        // The threshold is squared, so near means within about 0.45 of the node.
                        // On water the node does not matter.
                        const bool nearNode = (targetPos - target->AttachedToNode()).SqrMagnitude() < 0.2f;
                        if (nearNode || (s && s->location().IsOnWater())) {
                            const ::VehicleType* vehicle = unit->squad ? unit->squad->VehicleType() : nullptr;
                            if (vehicle) {
                                if (DevSection<DebugConfig>().showSpeedReduction) {
                                    const float now = TimeController::TimeSinceDutyStart();
                                    engine::Log::Warning(
                                        fmt::format("Time since last decrease: {}", now - lastSpeedDecrease));
                                    engine::Log::Warning(fmt::format("Speed : {} Speed reduced by : {}",
                                                                     MetricUnits::ToNormalKmH(target->maxSpeed),
                                                                     vehicle->ChaseProficiency));
                                    lastSpeedDecrease = now;
                                }
                                target->maxSpeed -= MetricUnits::KmH(vehicle->ChaseProficiency);
                            }
                        }
                    }
                } else if (easyCatch) {
                    catchNow = true;
                }
                if (catchNow) {
                    if (wasAdvanced) --countAdvanced;
                    caught = true;
                    if (followedMover) followedMover->StopMoving();
                    StopFollowing();
                    // The last stretch is a straight line to where the target stood at the check,
                    // driven to its end before Abort restores the speed and drops the
                    // subscription.
                    auto straight = std::make_shared<Vector3MoveTask>(
                        *own, std::vector<engine::Vector3>{unit->WorldPosition(), targetPos}, nullptr, true);
                    co_yield straight->Execute();
                    Abort();
                    TaskEnded();
                    co_return;
                }
                // Keeps the chaser just slower than its target. With limits 12 and 10 the chaser
                // gets 9, then stays there because 10 is above 9; when the target falls to 8 it
                // gets 7.2.
                if (target->maxSpeed > 0 && target->maxSpeed <= own->maxSpeed)
                    own->maxSpeed = 0.9f * target->maxSpeed;
                else if (target->maxSpeed <= 0)
                    RestoreSpeed();
            } else {
                RestoreSpeed();
                if (d <= stopChanceDistance && followedMover && followedMover->onMove()) followedMover->CheckIfStop();
            }
            co_yield waitValue;
        }
    }
}
