#include "story/actions/SpawnIncidentClusterEventAction.h"

#include <cmath>

#include "city/area/CityArea.h"
#include "foundation/RandomSource.h"
#include "foundation/UtilsGameTime.h"
#include "model/game/LevelDataHelper.h"

SpawnIncidentClusterEventAction::SpawnIncidentClusterEventAction(const std::string& incidentToSpawn, int32_t amount,
                                                                 float delay, ActionDelay delayBeforeExecution,
                                                                 std::vector<engine::Vector3> points)
    : delayBetweenIncidents(delay), positions(std::move(points)) {
    for (int32_t i = 0; i < amount; ++i) incidentIds.push_back(incidentToSpawn);
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

SpawnIncidentClusterEventAction::SpawnIncidentClusterEventAction(std::vector<std::string> incidents,
                                                                 engine::Vector3 around, float distance, float delay,
                                                                 ActionDelay delayBeforeExecution, PoiType kind)
    : incidentIds(incidents.begin(), incidents.end()),
      delayBetweenIncidents(delay),
      eventPosition(around),
      maxDistance(distance),
      poiType(kind) {
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

namespace {
std::optional<engine::Vector3> PointAround(engine::Vector3 center, float distance, PoiType kind) {
    if (kind != PoiType::NONE) {
        if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
            if (std::optional<Location> poi = city->GetPoiOfTypeWithDistanceFromPosition(kind, center, distance))
                return poi->position;
        return center;
    }
    const float angle = GameRandom::Shared().Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(GameRandom::Shared().Value()) * distance;
    return engine::Vector3{center.x + std::cos(angle) * radius, center.y, center.z + std::sin(angle) * radius};
}
}  // namespace

void SpawnIncidentClusterEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<SpawnIncidentClusterEventAction>(shared_from_this())));
}

engine::Routine SpawnIncidentClusterEventAction::Run(std::shared_ptr<SpawnIncidentClusterEventAction> self) {
    while (!self->incidentIds.empty()) {
        std::optional<engine::Vector3> at;
        if (!self->positions.empty()) {
            at = self->positions.front();
            self->positions.erase(self->positions.begin());
        } else if (self->eventPosition) {
            at = PointAround(*self->eventPosition, self->maxDistance, self->poiType);
        } else if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock()) {
            if (std::optional<Location> road = city->GetPoiOfType(PoiType::ROAD); road && !road->unknown)
                at = road->position;
        }
        // Without a point the type stays at the head for the next pass.
        if (at) {
            const std::string id = self->incidentIds.front();
            self->incidentIds.pop_front();
            auto holder = std::make_shared<IncidentHolder>();
            co_yield ScenarioServices::Incidents().SpawnIncidentAt(id, *at, holder);
            if (holder->responseObject && ScenarioServices::Incidents().IsLive(*holder->responseObject))
                self->SpawnedIncidents.push_back(holder->responseObject);
        }
        co_yield Utils::WaitByGameplayTime(self->delayBetweenIncidents);
        if (!Utils::GetGameplayClock().IsDutyMode()) break;
    }
    self->isDone_ = true;
}
