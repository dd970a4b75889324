/*
 * Moves a unit over water, and over roads too if it may use both, to a fixed point or after a
 * followed object. Execute runs a SeekPathTask, joins its legs into one list of points, and hands
 * them to a PathMoveTask that it then steps in a loop. When something is followed, FollowRoutine
 * is stepped in the same loop and swaps in new points as the object moves. Along the way the loop
 * refills water tanks, and at the end it reports the position to the squad.
 */
#include "units/movement/WaterMoveTask.h"

#include "app/config/DevSection.h"
#include "app/config/FireParametersConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/Seeker.h"
#include "foundation/updates/UtilsGameTime.h"
#include "mapdata/roads/Navigation.h"
#include "model/catalogue/VehicleType.h"
#include "model/squads/Squad.h"
#include "units/unit/Unit.h"

WaterMoveTask::Hooks WaterMoveTask::hooks;

bool IsWaterMove(const ITask* task) { return dynamic_cast<const WaterMoveTask*>(task) != nullptr; }

WaterMoveTask::WaterMoveTask(IHasTaskExecuter& owner, engine::Vector3 target, bool waterRoadUnit, bool drawLine,
                             bool fromPatrolTask, bool assignDispatcherPosition)
    : taskExecuter(&owner),
      runner(owner.GetTaskExecuter()),
      runnerLife(runner),
      target(target),
      drawLine(drawLine),
      assignDispatcherPosition(assignDispatcherPosition),
      waterRoadUnit(waterRoadUnit),
      fromPatrolTask(fromPatrolTask) {}

WaterMoveTask::WaterMoveTask(IHasTaskExecuter& owner, IFollowable& followedObject, bool waterRoadUnit, bool drawLine)
    : taskExecuter(&owner),
      runner(owner.GetTaskExecuter()),
      runnerLife(runner),
      drawLine(drawLine),
      followedOjbect(&followedObject),
      waterRoadUnit(waterRoadUnit) {
    // Only a followed object that is an engine component can be watched for destruction. Another
    // kind must outlive this task, because FollowedGone then goes through the bare pointer.
    if (auto* c = dynamic_cast<engine::Component*>(&followedObject)) {
        followedLife = c;
        followedTracked = true;
    }
    engine::Transform* t = followedObject.followTransform();
    target = t ? t->position() : followedObject.AttachedToNode();
}

// The life check must come before the call through the pointer, which may be dangling by then.
bool WaterMoveTask::FollowedGone() const {
    if (!followedOjbect || (followedTracked && !followedLife.IsAlive())) return true;
    return followedOjbect->followTransform() == nullptr;
}

void WaterMoveTask::Abort() {
    if (seek) seek->Abort();
    if (moveTask) moveTask->Abort();
    if (runnerLife.IsAlive()) followingRoutine.Stop();
}

bool WaterMoveTask::CheckExecutionConditions() { return !(seek && seek->PathFailed2()); }

// Takes the end of the last leg that has points, in the order in which Points joins them, and
// falls back to the target before an answer is in. The value can therefore change while the search
// runs.
engine::Vector3 WaterMoveTask::GetDestination() {
    if (seek) {
        auto has = [](const std::shared_ptr<engine::Path>& p) { return p && !p->vectorPath.empty(); };
        if (has(seek->Result())) {
            if (has(seek->Result2()) && has(seek->Result3())) return seek->Result3()->vectorPath.back();
            if (has(seek->Result2())) return seek->Result2()->vectorPath.back();
            return seek->Result()->vectorPath.back();
        }
    }
    return target;
}

// The speed is read at each call, so the move follows the current value. The function holds a bare
// pointer and must not be called after the unit or runner is gone.
std::function<float()> WaterMoveTask::GetSpeedFunc() {
    if (auto* unit = dynamic_cast<Unit*>(taskExecuter)) return [unit] { return unit->EffectiveSpeed(); };
    TaskExecuter* r = runner;
    return [r] { return r->EffectiveSpeed(); };
}

// Needs a non-null Result(); both callers check that first. Each leg was requested from the end of
// the one before, so appending them in order gives one connected route.
std::vector<engine::Vector3> WaterMoveTask::Points(const SeekPathTask& search) {
    std::vector<engine::Vector3> points = search.Result()->vectorPath;
    const auto& second = search.Result2();
    if (second && !second->vectorPath.empty()) {
        points.insert(points.end(), second->vectorPath.begin(), second->vectorPath.end());
        const auto& third = search.Result3();
        if (third && !third->vectorPath.empty())
            points.insert(points.end(), third->vectorPath.begin(), third->vectorPath.end());
    }
    return points;
}

void WaterMoveTask::OnTargetReached() {
    auto* unit = dynamic_cast<Unit*>(taskExecuter);
    if (!unit || !unit->squad || !runner->followTransform()) return;
    const engine::Vector3 at = runner->followTransform()->position();
    if (hooks.inManagement && hooks.inManagement()) unit->squad->AssignedToPlace(at);
    if (assignDispatcherPosition) unit->squad->DispatcherAssignedToPlace(at);
}

// In management, puts the runner straight onto the water node nearest the target, unless the first
// leg already ends there. A squad that can use both graphs is moved this way only if its search
// failed and the points end in water; otherwise it keeps its path.
void WaterMoveTask::CheckManagementTeleport(const std::vector<engine::GraphNode*>& nodes,
                                            std::vector<engine::Vector3>& points) {
    if (!hooks.inManagement || !hooks.inManagement()) return;
    auto* unit = dynamic_cast<Unit*>(taskExecuter);
    if (unit && unit->squad && unit->squad->VehicleType() && unit->squad->IsWaterRoadUnit()) {
        const bool failedOnWater = seek && seek->PathFailed2() && !points.empty() && hooks.inWaterDistrict &&
                                   hooks.inWaterDistrict(points.back());
        if (!failedOnWater) {
            engine::Log::Info("amfibiacase");
            return;
        }
    }
    if (!hooks.nearestWaterNode) return;
    const auto [node, q] = hooks.nearestWaterNode(target);
    if (!node || (!nodes.empty() && nodes.back() == node)) return;
    runner->SetAttachedToNode(q);
    if (engine::GameObject* go = runner->gameObject()) go->transform()->SetPosition(q);
    // The route becomes the same point three times, so the move that follows stays where the
    // runner was just put.
    points.assign(3, q);
}

TaskRoutine WaterMoveTask::Execute() {
    engine::GameObject* go = runner ? runner->gameObject() : nullptr;
    if (!go) co_return;
    seek = std::make_shared<SeekPathTask>(go->GetComponent<engine::Seeker>(), go->transform()->position(), target,
                                          WATER_INDEX, waterRoadUnit, fromPatrolTask);
    co_yield seek->Execute();
    if (!seek->Result() || seek->Result()->error) {
        pathFailed = true;
        co_return;
    }
    std::vector<engine::Vector3> points = Points(*seek);
    // Must come before the PathMoveTask is made, as it may replace the points.
    CheckManagementTeleport(seek->Result()->path, points);
    moveTask = std::make_shared<PathMoveTask<engine::Vector3>>(*runner, points, &WaterMoveTask::IDENTITY, GetSpeedFunc(),
                                                              drawLine, nullptr);
    if (followedOjbect) followingRoutine = RoutineStepper(FollowRoutine());
    auto* unit = dynamic_cast<Unit*>(taskExecuter);
    std::shared_ptr<Squad> squad = unit ? unit->squad : nullptr;
    const ::VehicleType* vehicle = squad ? squad->VehicleType() : nullptr;
    const bool addWaterOnMove = vehicle && vehicle->WaterCapacity > 0;
    RoutineStepper moving(moveTask->Execute());
    bool first = true;
    TaskValue value;
    for (;;) {
        // The first pass is skipped, because no movement step has run yet. addWaterOnMove already
        // implies a unit and a squad. The amount scales with game time: a refill amount of 50 and
        // a delta of 0.02 add 1.
        if (!first && addWaterOnMove && squad && squad->WaterAmount < vehicle->WaterCapacity &&
            hooks.inWaterDistrict && hooks.inWaterDistrict(unit->WorldPosition())) {
            squad->AddWater(DevSection<FireParametersConfig>().waterRefillAmount *
                            Utils::GetGameplayClock().GameTimeDelta());
        }
        first = false;
        // Following goes first, so that a new path is in place before this pass's movement step.
        if (followingRoutine.Running()) followingRoutine.Step();
        if (!moving.Step(value)) break;
        co_yield value;
    }
    OnTargetReached();
    if (runnerLife.IsAlive()) followingRoutine.Stop();
}

TaskRoutine WaterMoveTask::FollowRoutine() {
    if (FollowedGone() || !runnerLife.IsAlive()) co_return;
    engine::Vector3 lastCheckedPosition = followedOjbect->followTransform()->position();
    co_yield NextFrame();
    for (;;) {
        if (FollowedGone() || !runnerLife.IsAlive() || !runner->followTransform()) co_return;
        const engine::Vector3 now = followedOjbect->followTransform()->position();
        const engine::Vector3 own = runner->followTransform()->position();
        const float m = (now - lastCheckedPosition).SqrMagnitude();
        // Both distances are squared. A new search starts when the object has moved past the
        // limit, or when it is further from the last checked spot than the unit is: with the
        // object 3 away and the unit 2, 9 > 4 is enough.
        if (!(m > DISTANCE_TO_UPDATE_FOLLOW || m > (own - lastCheckedPosition).SqrMagnitude())) {
            co_yield NextFrame();
            continue;
        }
        // Noted before the search, so a failed one is not repeated until the object moves again.
        lastCheckedPosition = now;
        std::shared_ptr<engine::Path> ready = waterRoadUnit && seek->Result2() ? seek->Result() : nullptr;
        auto search = std::make_shared<SeekPathTask>(runner->gameObject()->GetComponent<engine::Seeker>(), own, now,
                                                     WATER_INDEX, waterRoadUnit, fromPatrolTask, ready);
        co_yield search->Execute();
        if (search->Result() && !search->Result()->error && !search->Result()->vectorPath.empty() && moveTask)
            moveTask->UpdatePath(Points(*search));
        co_yield NextFrame();
    }
}
