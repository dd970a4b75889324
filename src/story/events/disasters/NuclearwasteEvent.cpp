/*
 * Runs a leak as a chain of queued actions: one incident is spawned, the queue waits until it is
 * there, further incidents then break out around it, and the event stops when it is no longer
 * live. The incident id is read on construction and serves both the check before the start and the
 * spawn. The handle to the spawner is kept so that its counters can be reported at the stop.
 */
#include "story/events/disasters/NuclearwasteEvent.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "engine/log/Log.h"
#include "story/events/EventIncidents.h"
#include "story/actions/FlowActions.h"
#include "story/actions/KeepSpawningIncidentsEventAction.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"

using engine::Log;

namespace {
const NuclearwasteEventConfig& Section() { return DevSection<EventConfig>().nuclearwasteEventConfig; }
}  // namespace

NuclearwasteEvent::NuclearwasteEvent(const std::string& eventId, const std::string& callId)
    : ScenarioEvent(eventId, callId), cistenrIncidentId(Section().incidentId) {}

bool NuclearwasteEvent::CheckPrerequisites() {
    if (!ScenarioServices::Incidents().CanSpawnIncident(cistenrIncidentId)) {
        Log::Warning(fmt::format("{0}: the incident {1} cannot be spawned, the leak does not start", eventId(),
                                 cistenrIncidentId));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

void NuclearwasteEvent::StartEvent() {
    // The tagged set is looked up before anything is queued, so an absent or empty set leaves the
    // map untouched: not even the container is spawned.
    auto set = incidentsToSpawnList.find(eventId());
    if (set == incidentsToSpawnList.end() || set->second.Count() == 0) {
        Log::Warning(fmt::format("{0}: no incident is tagged for the leak, nothing is spawned", eventId()));
        return;
    }
    std::shared_ptr<IncidentHolder> holder;
    EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(cistenrIncidentId, holder, nullptr, std::nullopt,
                                                                  nullptr, ActionDelay(), 1.0f, false));
    chemicalsIncident = holder;
    EnqueueEvent(std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(chemicalsIncident,
                                                                                                ActionDelay(), true));
    keepSpawning = std::make_shared<KeepSpawningIncidentsEventAction>(
        set->second, chemicalsIncident, Section().delayBetweenIncidents, 1.0f, ActionDelay(), 1.0f, false, 0);
    EnqueueEvent(keepSpawning);
    // The delay lasts while the container is live, which ties the end of the event to its removal.
    EnqueueEvent(std::make_shared<::StopScenarioEvent>(shared_from_this(), ActionDelay(EventIncidents::WhileLive(chemicalsIncident))));
}

void NuclearwasteEvent::OnStopScenario() {
    // StartEvent may have returned before making the spawner, so a null handle counts as 0
    // attempts and 0 incidents.
    Log::Info(fmt::format("{0}: the leak is over after {1} spawn attempts, {2} incidents around it", eventId(),
                          keepSpawning ? keepSpawning->passes : 0, keepSpawning ? keepSpawning->spawned : 0));
}
