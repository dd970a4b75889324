#pragma once
// Spawns a queue of incident types one after another with a game-time pause
// between them: at listed points first, each used once, then at road points
// of the city. It keeps what it spawned, in spawn order.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "story/actions/EventAction.h"
#include "story/services/ScenarioServices.h"

class Incident;

class SpawnIncidentClusterEventAction : public IEventAction {
public:
    // The type `amount` times (nothing for 0 or less), at the given points in order.
    SpawnIncidentClusterEventAction(const std::string& incidentToSpawn, int32_t amount,
                                    float delayBetweenIncidents, ActionDelay delayBeforeExecution,
                                    std::vector<engine::Vector3> positions);

    void Execute() override;
    bool IsDone() const { return isDone_; }

    std::deque<std::string> incidentIds;
    float delayBetweenIncidents = 0;
    std::vector<engine::Vector3> positions;
    // Live and solved alike: a barrier's check reads its scenes while it lasts.
    std::vector<std::shared_ptr<Incident>> SpawnedIncidents;

private:
    static engine::Routine Run(std::shared_ptr<SpawnIncidentClusterEventAction> self);
    bool isDone_ = false;
};
