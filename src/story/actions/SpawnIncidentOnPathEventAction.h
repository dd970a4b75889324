#pragma once
// Spreads incidents over the road path of a moving incident (a convoy) and
// reports, for each of them, when the moving incident comes near it and when
// it reaches it. The path is the one the moving scene's road task planned.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "story/actions/EventAction.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class Incident;
class MapMoveTask;

class SpawnIncidentOnPathEventAction : public IEventAction {
public:
    using IncidentDelegate = std::function<void(Incident&)>;

    SpawnIncidentOnPathEventAction(std::shared_ptr<IncidentHolder> incidentWithPath, IncidentTypeSet incidentToSpawn,
                                   int32_t amountOfIncidentToSpawn, int32_t minIndexDifferentBetweenIncidents,
                                   IncidentDelegate onIncidentReached, bool spawnAllIncidentAtStart,
                                   IncidentDelegate onIncidentCloseToOtherIncidents, float distanceToReachIncident);

    void Execute() override;
    // One more incident in a gap of the later half of the path; a routine the
    // caller runs on the shared runner.
    static engine::Routine AddIncidentToPath(std::shared_ptr<SpawnIncidentOnPathEventAction> self,
                                             std::string incidentId);
    // Every live path incident ends as solved.
    void SolveAllIncidentsOnPath();

    // The path indexes of amount incidents over nodes path nodes, in order.
    static std::vector<int32_t> PathIndexes(int32_t nodes, int32_t amount);
    // The index AddIncidentToPath uses for a draw j of [k / 2, k - 1); none with fewer than three.
    static std::optional<int32_t> GapIndex(const std::vector<int32_t>& occupied, int32_t j);

    std::shared_ptr<IncidentHolder> incidentWithPath;
    IncidentTypeSet incidentToSpawn;
    int32_t amountOfIncidentToSpawn = 0;
    int32_t minIndexDifferentBetweenIncidents = 0;
    IncidentDelegate OnIncidentOnPathFaild;
    IncidentDelegate onIncidentCloseToOtherIncidents;
    bool spawnAllIncidentAtStart = true;
    float distanceToReachIncident = 0;
    bool failIncidentsWhenMainIncidentReachIt = false;
    std::vector<std::shared_ptr<Incident>> incidentsOnPath;
    std::vector<int32_t> occupiedIndexsOnPath;
    std::weak_ptr<MapMoveTask> mapMoveTask;
    bool newIncidentCanBeAdded = false;

private:
    static engine::Routine Place(std::shared_ptr<SpawnIncidentOnPathEventAction> self);
    static engine::Routine PlaceAt(std::shared_ptr<SpawnIncidentOnPathEventAction> self, std::string incidentId,
                                   int32_t index);
    static engine::Routine WatchApproach(std::shared_ptr<SpawnIncidentOnPathEventAction> self,
                                         std::shared_ptr<IncidentHolder> placed);
    // The moving incident's planned path, none until it has one.
    const std::vector<engine::Vector3>* PathPoints();
    std::vector<engine::Vector3> path_;
};
