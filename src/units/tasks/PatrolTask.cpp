/*
 * Drives a unit from one random road or water point to the next, with a random pause after each
 * leg. TaskStarted has to run first: it finds the district, and Execute ends at once without one.
 * Each round then picks a target, runs the move to it inside the patrol's own routine and waits.
 * The unit is reached through a life handle that is read again after each leg, as it may vanish
 * while driving.
 */
#include "units/tasks/PatrolTask.h"

#include <random>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "foundation/random/ListShuffle.h"
#include "mapdata/poi/Location.h"
#include "mapdata/roads/NavConnection.h"
#include "model/squads/Squad.h"
#include "units/unit/Followers.h"
#include "units/unit/Unit.h"

namespace {

// Patrols draw from an engine of their own, seeded like the incidents: a leg
// ends at a frame that depends on the game's speed, so sharing the game's
// random would change what a seeded run draws elsewhere.
std::mt19937& PatrolRandom() {
    // Created and seeded at first use, then shared by the patrols, so each draw shifts what the
    // next patrol gets.
    static std::mt19937 random{IncidentsConfig::OwnDrawSeed()};
    return random;
}

}  // namespace

// Shuffles the caller's own list in place. Distances are compared squared: with minRange 0.6 the
// bound is 0.36, so a point 0.5 away (0.25) is passed over and one 0.7 away (0.49) is taken.
engine::Vector3 PickPatrolTarget(std::vector<std::shared_ptr<NavConnection>>& connections, engine::Vector3 from,
                                 float minRange) {
    if (connections.empty()) return from;
    ListShuffle::ShuffleWithRng(connections, PatrolRandom());
    for (const auto& c : connections)
        if (c && (c->GetPoint() - from).SqrMagnitude() >= minRange * minRange) return c->GetPoint();
    const auto& any = connections[std::uniform_int_distribution<std::size_t>(0, connections.size() - 1)(PatrolRandom())];
    return any ? any->GetPoint() : from;
}

PatrolTask::PatrolTask(Unit* unit, float maxRange, float minRange, bool drawLine, float waitTimeMin,
                       float waitTimeMax)
    : unit(unit),
      waitTimeMin(waitTimeMin),
      waitTimeMax(waitTimeMax),
      minRange(minRange),
      maxRange(maxRange),
      drawLine(drawLine),
      unitLife_(unit) {
    if (unit) startPosition_ = unit->WorldPosition();
    const auto& game = DevSection<GameConfig>();
    maxDistance = dynamic_cast<WaterFollower*>(unit) ? game.waterConfig.maxDistanceFromPatrolingPoint
                                                     : game.units.maxDistanceFromAssignedPositionWhilePatrolling;
}

void PatrolTask::CollectConnections() {
    Unit* u = unitLife_.Get();
    if (!u) return;
    district = u->GetDistrict();
    if (District* d = district.Get()) connections = d->GetNavConnectionsInRange(u->WorldPosition(), maxRange);
}

void PatrolTask::TaskStarted() {
    Unit* u = unitLife_.Get();
    if (!u) return;
    u->CheckIfAreaChanged();
    CollectConnections();
    u->TellOnRadioPatrolOnWay();
}

engine::Vector3 PatrolTask::FindNextTarget() {
    Unit* u = unitLife_.Get();
    if (!u) return {};
    // A unit that has strayed to maxDistance or beyond is sent back to its assigned place before a
    // random point is considered.
    if (u->squad && u->DistanceFromDispatcherAssignedPosition() >= maxDistance)
        return u->squad->DispatcherAssignedToPlace();
    // TaskStarted does not set this flag, so the first call gathers the connections again from
    // where the unit is now.
    if (!_initializedConnections) {
        _initializedConnections = true;
        CollectConnections();
    }
    const engine::Vector3 here = u->WorldPosition();
    if (connections.empty()) {
        District* d = district.Get();
        if (!d) return here;
        if (dynamic_cast<WaterDistrict*>(d)) {
            // Of eleven draws by default, the deep-water point nearest to the patrol's start wins,
            // which keeps boats from drifting away. A zero vector counts as no point found and
            // leads on to the other water types.
            engine::Vector3 best = d->GetPoiOfType(PoiType::WATER_DEEP).position;
            for (int i = 0; i < howManyTimeSearchMindDistansForWaterPOI; ++i) {
                const engine::Vector3 p = d->GetPoiOfType(PoiType::WATER_DEEP).position;
                if ((p - startPosition_).SqrMagnitude() < (best - startPosition_).SqrMagnitude()) best = p;
            }
            if (best == engine::Vector3{}) best = d->GetPoiOfType(PoiType::WATER_DEEP).position;
            if (best == engine::Vector3{}) best = d->GetPoiOfType(PoiType::WATER_SEA).position;
            if (best == engine::Vector3{}) best = d->GetPoiOfType(PoiType::WATER_COAST).position;
            return best;
        }
        connections = d->GetNavConnectionsInRange(here, maxRange);
        if (connections.empty()) return d->GetPoiOfType(PoiType::ROAD).position;
    }
    return PickPatrolTarget(connections, here, minRange);
}

TaskRoutine PatrolTask::Execute() {
    for (;;) {
        Unit* u = unitLife_.Get();
        if (!u || !district.Get()) co_return;
        u->SetStatus(UnitStatusType::PATROLLING);
        currentMoveTask = u->GetMoveTask(FindNextTarget(), false, true);
        // The leg runs inside the patrol, not as a task of its own: the
        // patrol stays the current task, so a new order (queued or not)
        // replaces it, the toggle stops it, and the leg's end is not taken
        // for the end of an order.
        drivingLeg = true;
        co_yield currentMoveTask->Execute();
        drivingLeg = false;
        u = unitLife_.Get();
        if (!u) co_return;
        auto* leg = dynamic_cast<ITaskWithDestination*>(currentMoveTask.get());
        // Only failed legs lower the count, and a good leg does not restore it. Starting from 3,
        // the fourth failure ends the patrol.
        if (leg && leg->PathFailed() && --failsCount < 0) {
            u->SetPatrolling(false);
            co_return;
        }
        // The distribution needs its bounds in order, so a maximum below the minimum is raised to
        // it: 5 and 2 give a wait of 5.
        const float wait = std::uniform_real_distribution<float>(waitTimeMin, std::max(waitTimeMin, waitTimeMax))(PatrolRandom());
        co_yield WaitByGameplayTimeRoutine(wait);
    }
}

void PatrolTask::Abort() {
    if (currentMoveTask) currentMoveTask->Abort();
}
