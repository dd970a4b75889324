// The gameplay set's suggestion lists of the events and the live incidents.
#include <string>
#include <vector>

#include "devtools/CommandManager.h"
#include "incidents/live/Incident.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "story/events/ScenarioEvent.h"

std::vector<std::string> CommandManager::EventAutocomplete() { return ScenarioEvent::eventsIds(); }

std::vector<std::string> CommandManager::CurrentIncidentAutocomplete() {
    std::vector<std::string> names;
    for (const Incident* incident : IncidentsOnMap::LiveIncidents()) names.push_back(incident->Name());
    return names;
}

