// The gameplay set's suggestion lists of what is on the map and in the game
// (tutorials, events, squads, live incidents).
#include <fmt/format.h>

#include <memory>

#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "incidents/live/Incident.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "story/events/ScenarioEvent.h"
#include "devtools/CommandTable.h"

std::vector<std::string> CommandManager::EventAutocomplete() { return ScenarioEvent::eventsIds(); }

std::vector<std::string> CommandManager::CurrentIncidentAutocomplete() {
    std::vector<std::string> names;
    for (const Incident* incident : IncidentsOnMap::LiveIncidents()) names.push_back(incident->Name());
    return names;
}

