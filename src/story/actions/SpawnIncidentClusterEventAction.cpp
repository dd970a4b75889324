/*
 * Works through a queue of incident ids in one routine, one pass per incident with a game-time
 * wait after it. A pass takes a point from NextPoint, has EventPlaces check it, and then spawns
 * the head of the queue there; without a usable point the head stays for the next pass. The queue,
 * the event point and the remaining amount are read afresh in each pass, so the owner may change
 * them while the routine runs. Live results collect in SpawnedIncidents, whose order other actions
 * may rely on.
 */
#include "story/actions/SpawnIncidentClusterEventAction.h"

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentLocation.h"
#include "mapdata/tiles/CityData.h"
#include "model/game/LevelDataHelper.h"
#include "story/location/CityDataFuncLibrary.h"
#include "story/location/EventPlaces.h"

SpawnIncidentClusterEventAction::SpawnIncidentClusterEventAction(const std::vector<std::string>& ids,
                                                                 std::optional<engine::Vector3> at, float maxDistance,
                                                                 float delay, ActionDelay delayBeforeExecution,
                                                                 std::optional<PoiType> poi)
    : incidentIds(ids.begin(), ids.end()),
      delayBetweenIncidents(delay),
      eventPosition(at),
      maxDistanceFromEventPosition(maxDistance),
      spawnAtPoi(poi) {
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

SpawnIncidentClusterEventAction::SpawnIncidentClusterEventAction(const IncidentTypeSet& set,
                                                                 std::optional<engine::Vector3> at, float maxDistance,
                                                                 std::optional<int32_t> amount, float delay,
                                                                 ActionDelay delayBeforeExecution)
    : delayBetweenIncidents(delay),
      eventPosition(at),
      maxDistanceFromEventPosition(maxDistance),
      amountOfIncidentsToSpawn(amount) {
    DelayBeforeExecution = std::move(delayBeforeExecution);
    // Without an amount the set is queued once and the number of passes is not limited.
    if (!amount) {
        SetNewIncidentToSpawn(set);
        return;
    }
    // The draws happen here, not in Execute, and may repeat a type because the set is not reduced.
    // An empty set or a null draw leaves the queue shorter than the amount; zero or a negative
    // amount leaves it empty.
    for (int32_t i = 0; i < *amount && set.Count() > 0; ++i)
        if (std::shared_ptr<IncidentType> type = set.RandomElement()) incidentIds.push_back(type->id);
}

SpawnIncidentClusterEventAction::SpawnIncidentClusterEventAction(const std::string& incidentToSpawn, int32_t amount,
                                                                 float delay, ActionDelay delayBeforeExecution,
                                                                 std::vector<engine::Vector3> points)
    : delayBetweenIncidents(delay), positions(std::move(points)) {
    for (int32_t i = 0; i < amount; ++i) incidentIds.push_back(incidentToSpawn);
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

void SpawnIncidentClusterEventAction::SetNewIncidentToSpawn(const IncidentTypeSet& set) {
    incidentIds.clear();
    for (const std::shared_ptr<IncidentType>& type : set.Elements())
        if (type) incidentIds.push_back(type->id);
}

// Replaces the queue but not the remaining amount: with 2 passes left, five new ids still give at
// most two incidents.
void SpawnIncidentClusterEventAction::SetNewIncidentToSpawn(const std::vector<std::string>& ids) {
    incidentIds.assign(ids.begin(), ids.end());
}

void SpawnIncidentClusterEventAction::Execute() {
    // shared_from_this needs the action to be owned by a shared_ptr already. The routine holds
    // that pointer, so the action survives until the routine ends.
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<SpawnIncidentClusterEventAction>(shared_from_this())));
}

std::optional<engine::Vector3> SpawnIncidentClusterEventAction::NextPoint() {
    if (!positions.empty()) {
        const engine::Vector3 at = positions.front();
        // The point is spent as soon as it is handed out, even if the check in Run then rejects
        // it. With points A, B, C and B rejected, the second id waits and is tried at C.
        positions.erase(positions.begin());
        return at;
    }
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    // This branch needs no city data, so it comes before the test for a missing city.
    if (eventPosition && !spawnAtPoi) return IncidentLocation::RandomPositionNear(*eventPosition, maxDistanceFromEventPosition);
    if (!city) return std::nullopt;
    if (eventPosition) {
        std::shared_ptr<Location> found =
            CityDataFuncLibrary(city).NearPosAtPoi(*eventPosition, *spawnAtPoi, maxDistanceFromEventPosition);
        // An unknown location has no usable position, so the search then falls back to the event's
        // own point.
        if (found && !found->unknown) return found->position;
        return eventPosition;
    }
    if (std::optional<Location> road = city->GetPoiOfType(PoiType::ROAD); road && !road->unknown) return road->position;
    return std::nullopt;
}

engine::Routine SpawnIncidentClusterEventAction::Run(std::shared_ptr<SpawnIncidentClusterEventAction> self) {
    while (!self->incidentIds.empty() && (!self->amountOfIncidentsToSpawn || *self->amountOfIncidentsToSpawn > 0)) {
        // Counts passes, not spawned incidents, and is lowered before the outcome is known. An
        // amount of 5 with one rejected point gives at most 4 incidents.
        if (self->amountOfIncidentsToSpawn) --*self->amountOfIncidentsToSpawn;
        // A point outside the districts counts as none: the spawner would
        // file the incident under a district it does not lie in.
        // A cluster around a point at sea (a ship, a landing) spawns on the
        // water districts too.
        const bool atSea = self->eventPosition && EventPlaces::InWaterDistricts(*self->eventPosition);
        std::optional<engine::Vector3> next = self->NextPoint();
        if (std::optional<engine::Vector3> at =
                atSea ? EventPlaces::CheckedAtSea(next, "SpawnIncidentClusterEventAction")
                      : EventPlaces::Checked(next, "SpawnIncidentClusterEventAction")) {
            // Copied before pop_front destroys the element. The id leaves the queue before the
            // spawn, so a failed spawn is not retried, unlike a pass without a point.
            const std::string id = self->incidentIds.front();
            self->incidentIds.pop_front();
            auto holder = std::make_shared<IncidentHolder>();
            co_yield ScenarioServices::Incidents().SpawnIncidentAt(id, *at, holder);
            // The holder is new in each pass, so an incident from an earlier pass cannot be
            // mistaken for this one's result.
            if (holder->responseObject && ScenarioServices::Incidents().IsLive(*holder->responseObject))
                self->SpawnedIncidents.push_back(holder->responseObject);
            else
                engine::Log::Info(fmt::format("SpawnIncidentClusterEventAction: {0} was not spawned at {1:.2f},{2:.2f}",
                                              id, at->x, at->z));
        } else {
            engine::Log::Info(fmt::format("SpawnIncidentClusterEventAction: no point for {0} in this pass",
                                          self->incidentIds.front()));
        }
        co_yield Utils::WaitByGameplayTime(self->delayBetweenIncidents);
        // Tested after the wait, since the duty may have ended during it; whatever is still queued
        // is then not spawned.
        if (!Utils::GetGameplayClock().IsDutyMode()) break;
    }
    // Reached after the last wait as well as after a break, so done means that no more will come,
    // not that the whole queue was spawned.
    self->isDone_ = true;
}
