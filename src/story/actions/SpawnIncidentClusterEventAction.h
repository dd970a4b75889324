#pragma once
// Spawns a queue of incident types one after another with a game-time pause
// between them: at listed points first, each used once, then around the
// event's point (at points of interest of one kind when one is named), else
// at road points of the city. It keeps what it spawned, in spawn order.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "mapdata/poi/PoiType.h"
#include "story/actions/EventAction.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class Incident;

class SpawnIncidentClusterEventAction : public IEventAction {
public:
    // The ids in list order, no amount limit.
    SpawnIncidentClusterEventAction(const std::vector<std::string>& incidentsToSpawn,
                                    std::optional<engine::Vector3> eventPosition, float maxDistanceFromEventPosition,
                                    float delayBetweenIncidents, ActionDelay delayBeforeExecution,
                                    std::optional<PoiType> spawnAtPoi = std::nullopt);
    // With an amount: that many draws of the set; without: every element once.
    SpawnIncidentClusterEventAction(const IncidentTypeSet& incidentsToSpawn,
                                    std::optional<engine::Vector3> eventPosition, float maxDistanceFromEventPosition,
                                    std::optional<int32_t> amountOfIncidentsToSpawn, float delayBetweenIncidents,
                                    ActionDelay delayBeforeExecution);
    // The type `amount` times (nothing for 0 or less), at the given points in order.
    SpawnIncidentClusterEventAction(const std::string& incidentToSpawn, int32_t amount,
                                    float delayBetweenIncidents, ActionDelay delayBeforeExecution,
                                    std::vector<engine::Vector3> positions);

    void Execute() override;
    bool IsDone() const { return isDone_; }
    // What is still to come; the next pass takes from the new queue.
    void SetNewIncidentToSpawn(const IncidentTypeSet& incidents);
    void SetNewIncidentToSpawn(const std::vector<std::string>& ids);

    std::deque<std::string> incidentIds;
    float delayBetweenIncidents = 0;
    // The point the cluster stands around (its event may move it before it
    // runs); at points of interest of spawnAtPoi's kind near it (the point
    // itself when there is none), else at random points within the distance.
    std::optional<engine::Vector3> eventPosition;
    float maxDistanceFromEventPosition = 0;
    std::optional<int32_t> amountOfIncidentsToSpawn;
    std::optional<PoiType> spawnAtPoi;
    std::vector<engine::Vector3> positions;
    // Live and solved alike: a barrier's check reads its scenes while it lasts.
    std::vector<std::shared_ptr<Incident>> SpawnedIncidents;

private:
    static engine::Routine Run(std::shared_ptr<SpawnIncidentClusterEventAction> self);
    // This pass's point; none leaves the head of the queue for the next pass.
    std::optional<engine::Vector3> NextPoint();
    bool isDone_ = false;
};
