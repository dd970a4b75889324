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
#include "mapdata/poi/PoiType.h"
#include "story/actions/EventAction.h"
#include "story/services/ScenarioServices.h"

class Incident;

class SpawnIncidentClusterEventAction : public IEventAction {
public:
    // The type `amount` times (nothing for 0 or less), at the given points in order.
    SpawnIncidentClusterEventAction(const std::string& incidentToSpawn, int32_t amount,
                                    float delayBetweenIncidents, ActionDelay delayBeforeExecution,
                                    std::vector<engine::Vector3> positions);

    // The types in order around a point: each at a point of interest of the
    // kind within maxDistance of the point (the point itself when there is
    // none), or at a random point within maxDistance for the kind NONE.
    SpawnIncidentClusterEventAction(std::vector<std::string> incidents, engine::Vector3 eventPosition,
                                    float maxDistance, float delayBetweenIncidents, ActionDelay delayBeforeExecution,
                                    PoiType poiType);

    void Execute() override;
    bool IsDone() const { return isDone_; }

    std::deque<std::string> incidentIds;
    float delayBetweenIncidents = 0;
    std::vector<engine::Vector3> positions;
    // Live and solved alike: a barrier's check reads its scenes while it lasts.
    std::vector<std::shared_ptr<Incident>> SpawnedIncidents;
    // Set for the cluster around a point (which its event may move before it runs).
    std::optional<engine::Vector3> eventPosition;
    float maxDistance = 0;
    PoiType poiType = PoiType::NONE;

private:
    static engine::Routine Run(std::shared_ptr<SpawnIncidentClusterEventAction> self);
    bool isDone_ = false;
};
