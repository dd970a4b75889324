#include "story/actions/SpawnIncidentClusterEventAction.h"

#include "city/area/CityArea.h"
#include "foundation/UtilsGameTime.h"
#include "model/game/LevelDataHelper.h"

SpawnIncidentClusterEventAction::SpawnIncidentClusterEventAction(const std::string& incidentToSpawn, int32_t amount,
                                                                 float delay, ActionDelay delayBeforeExecution,
                                                                 std::vector<engine::Vector3> points)
    : delayBetweenIncidents(delay), positions(std::move(points)) {
    for (int32_t i = 0; i < amount; ++i) incidentIds.push_back(incidentToSpawn);
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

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
