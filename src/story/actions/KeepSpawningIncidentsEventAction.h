#pragma once
// For as long as it is active, again and again after a random pause, spawns
// an incident of a weighted set near the event's own incident, with a chance
// the event lowers while the player's units work the scene; every pass that
// does not spawn adds to the event scene's opinion.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "story/actions/EventAction.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class Scene;

class KeepSpawningIncidentsEventAction : public IEventAction {
public:
    KeepSpawningIncidentsEventAction(IncidentTypeSet incidentToSpawn, std::shared_ptr<IncidentHolder> eventIncident,
                                     float delayBetweenIncidents, float chanceToSpawn, ActionDelay delayBeforeExecution,
                                     float maxDistanceToSpawnIncident, bool useCallScene,
                                     int32_t opinionAmountForStoppedIncident);

    void Execute() override;
    void StopSpawningIncidents() { active = false; }
    bool IsActive() const { return active; }

    // A pause drawn around the mean with the incidents' configured deviation.
    static float RandomPause(float mean);

    IncidentTypeSet incidentToSpawn;
    std::shared_ptr<IncidentHolder> eventIncident;
    bool useCallScene = false;
    float delayBetweenIncidents = 0;
    float chanceToSpawn = 1;
    float maxDistanceToSpawnIncident = 0;
    int32_t opinionAmountForStoppedIncident = 0;
    // Raised at the start of every pass; handlers rewrite chanceToSpawn.
    engine::Event<KeepSpawningIncidentsEventAction&> OnTryToSpawnIncident;
    // Passes made, spawns made: for the events' own reports.
    int32_t passes = 0, spawned = 0;

private:
    static engine::Routine Run(std::shared_ptr<KeepSpawningIncidentsEventAction> self);
    static engine::Routine SpawnNear(std::shared_ptr<KeepSpawningIncidentsEventAction> self, engine::Vector3 anchor);
    Scene* Anchor() const;
    bool active = true;
};
