#pragma once
// Spawns one incident of a type: at a point, at a point derived from another
// incident, or wherever the incident places itself.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "story/actions/EventAction.h"
#include "story/services/ScenarioServices.h"

class District;

class SpawnSingleIncidentEventAction : public IEventAction {
public:
    SpawnSingleIncidentEventAction(std::string incidentId, std::shared_ptr<IncidentHolder>& response,
                                   std::shared_ptr<IncidentHolder> incidentToSpawnAt,
                                   std::optional<engine::Vector3> position, District* district,
                                   ActionDelay delayBeforeExecution, float distanceFromIncidentToSpawn,
                                   bool isDeletedAfterTimeEclipsed);
    SpawnSingleIncidentEventAction(std::string incidentId, std::optional<engine::Vector3> position,
                                   ActionDelay delayBeforeExecution, bool isDeletedAfterTimeEclipsed);

    void Execute() override;
    // The end of duty time: the spawned incident, still live, ends as solved.
    void SolveThisIncident();

    const std::string& incidentId() const { return incidentId_; }
    const std::optional<engine::Vector3>& position() const { return position_; }
    std::shared_ptr<IncidentHolder> outResponse = std::make_shared<IncidentHolder>();

private:
    void HookDutyTimeElapsed(bool hook);

    std::string incidentId_;
    std::shared_ptr<IncidentHolder> incidetToSpawnAt_;
    float distanceFromIncidentToSpawn_ = 1;
    std::optional<engine::Vector3> position_;
    engine::Subscription dutyTimeElapsed_;
};
