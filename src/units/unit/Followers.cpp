/*
 * Turns move, chase and escape orders for ground, air and water units into tasks, and works out
 * which district a unit belongs to and which path a move would take. The methods that enqueue pass
 * their task to the unit's current state, which decides whether to take it, while the GetMoveTask
 * overloads build a task and leave it to the caller. Ground moves run along roads, air moves go
 * straight at a fixed height, and water moves use their own graph, with roads open to units
 * flagged for both. Path requests fill a shared holder from a routine, so the caller must step
 * that routine before reading the holder.
 */
#include "units/unit/Followers.h"

#include "city/area/CityArea.h"
#include "engine/path/Seeker.h"
#include "foundation/collections/IenumerableExtensions.h"

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/maths/Polygon.h"
#include "mapdata/poi/Location.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/PathLineFactory.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "engine/physics/Physics.h"
#include "units/movement/AirTasks.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/ChaseTask.h"
#include "units/movement/SeekPathTask.h"
#include "units/tasks/OrderTasks.h"
#include "units/movement/WaterMoveTask.h"
#include "units/unit/UnitStates.h"

// ---- ground --------------------------------------------------------------

std::shared_ptr<RoadMoveTask> GroundFollower::MakeRoadMove(engine::Vector3 target, bool exactPosition,
                                                           bool fromPatrolTask, bool assignDispatcherPosition) {
    return std::make_shared<RoadMoveTask>(*this, true, 0, exactPosition, nullptr, true, fromPatrolTask, target,
                                          assignDispatcherPosition);
}

void GroundFollower::EnqueueMoveTask(engine::Vector3 target, bool assignDispatcherPosition) {
    NavConnection* road = currentRoad();
    // Road classes of -50 and below count as offroad, so -49 does not. With no current road the
    // unit is treated as on the road net and its target may still be clamped.
    const bool offroad = road && road->roadClass < -49;
    if (!offroad && !DevSection<OptimizationConfig>().groundFollowerOptymalization)
        target = PathfindingUtils::ClampUnitTargetPoint(target, 3);
    if (CurrentState()) CurrentState()->TryEnqueueTask(MakeRoadMove(target, false, false, assignDispatcherPosition));
}

// Unlike EnqueueMoveTask, this neither clamps the target nor enqueues anything.
std::shared_ptr<ITask> GroundFollower::GetMoveTask(engine::Vector3 target, bool exactPosition, bool fromPatrolTask) {
    return MakeRoadMove(target, exactPosition, fromPatrolTask, false);
}

std::shared_ptr<ITask> GroundFollower::GetMoveTask(IFollowable& target) {
    // The target's node is read once, here: if the target moves on later, this task keeps the old
    // point.
    return MakeRoadMove(target.AttachedToNode(), false, false, false);
}

void GroundFollower::EnequeueChaseTask(TaskExecuter& target) {
    if (CurrentState()) CurrentState()->TryEnqueueTask(std::make_shared<ChaseTask>(this, &target, false));
}

void GroundFollower::Burn(BigFireGrid& /*grid: the escape finds its own safe cell*/) {
    // Copied before the abort, because CurrentTask returns a reference to the executer's own
    // pointer. The copy keeps the interrupted task alive, so it can be handed to the escape task.
    std::shared_ptr<ITask> interrupted = CurrentTask();
    AbortAllTasks();
    if (CurrentState()) CurrentState()->TryEnqueueTask(std::make_shared<EscapeFromBigFireTask>(this, interrupted));
}

// ---- air -----------------------------------------------------------------

void AirFollower::Start() {
    // Lifts the unit to its flying height before the lines are drawn, since both are measured from
    // its position.
    if (engine::GameObject* go = gameObject()) {
        engine::Vector3 p = go->transform()->position();
        p.y = altitude;
        go->transform()->SetPosition(p);
    }
    RedrawAirLine(WorldPosition(), airLine);
    RedrawAirLine(endCirclePosition, endAirLine);
    if (airLine) airLine->enabled = atOnsite == nullptr;
}

void AirFollower::RedrawAirLine(engine::Vector3 from, engine::LineRenderer* line) {
    if (!line) return;
    engine::Ray ray{from, {0, -1, 0}};
    std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, rayMask);
    // When the ray hits nothing, a default vector stands in for the ground point.
    const engine::Vector3 ground = hit ? hit->point : engine::Vector3{};
    const float offset = DevSection<GameConfig>().units.additionalAirUnitLinesOffset;
    // The line objects sit at the unit's origin: their points are local to it.
    const engine::Vector3 origin = WorldPosition();
    // With the unit at (10, 1, 5), the ground at height 0 and an offset of 0.5, the unit's own
    // line runs from (0, 0.5, 0) to (0, -1, 0).
    line->positions = {engine::Vector3{from.x, from.y + offset, from.z} - origin, ground - origin};
}

void AirFollower::SetEndAirLineActive(bool active) {
    endAirLineActive = active;
    if (endAirLine) endAirLine->enabled = active;
}

void AirFollower::CustomUpdate() {
    Unit::CustomUpdate();
    engine::GameObject* go = gameObject();
    if (!go) return;
    // The lines are redrawn just while a task runs; an idle unit keeps the ones drawn last.
    if (IsExecutingTask()) {
        RedrawAirLine(WorldPosition(), airLine);
        RedrawAirLine(endCirclePosition, endAirLine);
    }
    engine::Vector3 p = go->transform()->position();
    // A unit at or below its flying height is put exactly on it and its siren is switched off; one
    // that is higher is left alone.
    if (p.y <= altitude) {
        p.y = altitude;
        go->transform()->SetPosition(p);
        sirenOn = false;
    }
    if (airLine) airLine->enabled = atOnsite == nullptr;
}

void AirFollower::EnqueueMoveTask(engine::Vector3 target, bool assignDispatcherPosition) {
    // The target's own height is dropped: the unit flies to the same x and z at its altitude.
    destination = {target.x, altitude, target.z};
    if (CurrentState())
        CurrentState()->TryEnqueueTask(std::make_shared<AirFollowTask>(this, destination, assignDispatcherPosition));
}

std::shared_ptr<ITask> AirFollower::GetMoveTask(engine::Vector3 target, bool, bool) {
    return std::make_shared<AirFollowTask>(this, target, false);
}

std::shared_ptr<ITask> AirFollower::GetMoveTask(IFollowable& target) {
    IFollowable* followed = &target;
    engine::Handle<engine::Component> life(dynamic_cast<engine::Component*>(followed));
    // Tells a target whose life can be watched from one that is no component. Without it, the
    // second kind would look dead from the start and the unit would never set off.
    const bool tracked = life.IsAlive();
    AirFollower* self = this;
    // The task gets a function instead of a point, so asking it again gives the target's position
    // at that moment.
    return std::make_shared<AirFollowTask>(this, [followed, life, tracked, self]() -> engine::Vector3 {
        // A target gone stops the unit where it is.
        if (tracked && !life.IsAlive()) return self->WorldPosition();
        engine::Transform* t = followed->followTransform();
        return t ? t->position() : self->WorldPosition();
    });
}

void AirFollower::CheckIfAreaChanged() {
    CityArea* area = City();
    if (!area) return;
    const engine::Vector3 p = WorldPosition();
    District* found = area->GetDistrictForPoint({p.x, p.z});
    // Outside all districts the unit stays registered with its last one.
    if (!found || found == GetDistrict()) return;
    if (GetDistrict()) GetDistrict()->UnregisterUnit(this);
    found->RegisterUnit(this);
}

engine::Routine AirFollower::GetMovePath(engine::Vector3 target, std::shared_ptr<MovePath> holder) {
    const engine::Vector3 p = WorldPosition();
    holder->Set({p, {target.x, p.y, target.z}});
    // Makes this a coroutine although it never yields, so the path is complete after a single
    // step.
    co_return;
}

// ---- water ---------------------------------------------------------------

void WaterFollower::EnqueueMoveTask(engine::Vector3 target, bool assignDispatcherPosition) {
    TryEnqueueTask(std::make_shared<WaterMoveTask>(*this, target, waterRoadUnit, true, false, assignDispatcherPosition));
}

void WaterFollower::EnequeueChaseTask(TaskExecuter& target) {
    // A chase is the ordinary water move given the target object in place of a point.
    TryEnqueueTask(std::make_shared<WaterMoveTask>(*this, target, waterRoadUnit, true));
}

std::shared_ptr<ITask> WaterFollower::GetMoveTask(engine::Vector3 target, bool, bool fromPatrolTask) {
    return std::make_shared<WaterMoveTask>(*this, target, waterRoadUnit, true, fromPatrolTask, false);
}

std::shared_ptr<ITask> WaterFollower::GetMoveTask(IFollowable& target) {
    return std::make_shared<WaterMoveTask>(*this, target, waterRoadUnit, true);
}

// A unit that also drives on roads may be sent to any location; the others need one on water.
bool WaterFollower::CanGoToLocation(const Location& location) const { return waterRoadUnit || location.IsOnWater(); }

District* WaterFollower::FindNewDistrict() const {
    CityArea* area = City();
    if (!area) return nullptr;
    const engine::Vector3 p = WorldPosition();
    // Water districts are asked first, so they win where a land district covers the same point.
    // The land lookup is left to units that can use roads; the rest get null.
    if (WaterDistrict* water = area->GetWaterDistrictForPoint({p.x, p.z})) return water;
    return waterRoadUnit ? area->GetDistrictForPoint({p.x, p.z}) : nullptr;
}

void WaterFollower::CheckIfAreaChanged() {
    const engine::Vector3 p = WorldPosition();
    // A unit still inside its own water district is finished here, without the wider search.
    if (auto* water = dynamic_cast<WaterDistrict*>(GetDistrict())) {
        CityArea* area = City();
        if (area && area->GetWaterDistrictForPoint({p.x, p.z}) == water) return;
    }
    District* found = FindNewDistrict();
    // Null means no fitting district, for example a pure water unit outside the water districts;
    // it keeps its present registration.
    if (!found || found == GetDistrict()) return;
    if (GetDistrict()) GetDistrict()->UnregisterUnit(this);
    found->RegisterUnit(this);
}

// ---- move paths ------------------------------------------------------------

namespace {

// Waits for the search and joins its legs. Only the task is read once it
// runs: the unit may leave the map while the answer is on its way.
engine::Routine JoinSearchLegs(std::shared_ptr<SeekPathTask> seek, std::shared_ptr<Unit::MovePath> holder) {
    // Passes one empty step up for each step of the search, so the search spreads over the
    // caller's steps. Both parameters are shared pointers held by value, so the task and the
    // holder outlive the pauses.
    for (const TaskValue& step : IenumerableExtensions::Flatten(seek->Execute())) {
        (void)step;
        co_yield nullptr;
    }
    std::vector<engine::Vector3> points;
    const auto has = [](const std::shared_ptr<engine::Path>& p) { return p && !p->vectorPath.empty(); };
    // A filled second leg marks a path made of several parts: legs of 3, 4 and 2 points give 9
    // points in travel order. Empty legs are skipped, and points where two legs meet are not
    // merged. Otherwise the first result is the whole path.
    if (has(seek->Result2())) {
        for (const auto* leg : {&seek->Result(), &seek->Result2(), &seek->Result3()})
            if (has(*leg)) points.insert(points.end(), (*leg)->vectorPath.begin(), (*leg)->vectorPath.end());
    } else if (seek->Result()) {
        points = seek->Result()->vectorPath;
    }
    // The holder is set even when no path was found; the caller then gets an empty list.
    holder->Set(std::move(points));
}

std::shared_ptr<SeekPathTask> MovePathSearch(Unit& unit, engine::Vector3 target, int graphIndex, bool waterRoadUnit) {
    engine::GameObject* object = unit.gameObject();
    engine::Seeker* seeker = object ? object->GetComponent<engine::Seeker>() : nullptr;
    // The search starts from the node the unit is attached to, not from its exact position.
    return std::make_shared<SeekPathTask>(seeker, unit.AttachedToNode(), target, graphIndex, waterRoadUnit, false);
}

}  // namespace

engine::Routine Unit::GetMovePath(engine::Vector3 target, std::shared_ptr<MovePath> holder) {
    // Not a coroutine itself: the search is built during this call, while the unit is at hand, and
    // just the task and the holder go into the routine.
    return JoinSearchLegs(MovePathSearch(*this, target, 0, false), std::move(holder));
}

engine::Routine WaterFollower::GetMovePath(engine::Vector3 target, std::shared_ptr<MovePath> holder) {
    // Uses graph 1 where the base class uses graph 0, and tells the search whether it may cross
    // onto roads.
    return JoinSearchLegs(MovePathSearch(*this, target, 1, waterRoadUnit), std::move(holder));
}
