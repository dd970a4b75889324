// The gameplay set's suggestion lists of what is on the map and in the game
// (tutorials, events, squads, dispatchers, live incidents)
// and its dispatcher commands.
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "calls/dispatchers/DispatcherController.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "incidents/live/Incident.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "story/events/ScenarioEvent.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/GenericTutorial.h"
#include "devtools/CommandTable.h"

namespace {

std::string FullNameOf(const Dispatcher& dispatcher) {
    return dispatcher.appearance ? dispatcher.appearance->FullName() : std::string();
}

}  // namespace

std::vector<std::string> CommandManager::TutorialsAutocomplete() {
    std::vector<std::string> ids;
    if (TutorialManager* manager = TutorialManager::instance())
        for (const auto& tutorial : manager->GetTutorials())
            if (tutorial) ids.push_back(tutorial->Id());
    return ids;
}

std::vector<std::string> CommandManager::EventAutocomplete() { return ScenarioEvent::eventsIds(); }

std::vector<std::string> CommandManager::AllSquads() {
    std::vector<std::string> names;
    for (ISquadUnit* unit : DevCommands::DutyController().UnitList())
        if (const std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr) names.push_back(squad->Name);
    return names;
}

std::vector<std::string> CommandManager::DispatchersAutocomplete() {
    std::vector<std::string> names;
    for (const auto& dispatcher : DevCommands::Game().dispatchers)
        if (dispatcher) names.push_back(FullNameOf(*dispatcher));
    return names;
}

std::vector<std::string> CommandManager::CurrentIncidentAutocomplete() {
    std::vector<std::string> names;
    for (const Incident* incident : IncidentsOnMap::LiveIncidents()) names.push_back(incident->Name());
    return names;
}

void CommandManager::AssignDispatcher(const std::string& dispatcherName, const std::string& areaName) {
    for (const auto& dispatcher : DevCommands::Game().dispatchers) {
        if (!dispatcher || FullNameOf(*dispatcher) != dispatcherName) continue;
        const std::shared_ptr<CityArea> city = DevCommands::DutyController().cityArea;
        District* district = city ? city->GetAreaByName(areaName) : nullptr;
        if (!district) throw std::invalid_argument("no district named '" + areaName + "'");
        dispatcher->AssignToArea(district->SharedHandle());
        return;
    }
    throw std::invalid_argument("no hired dispatcher named '" + dispatcherName + "'");
}

void CommandManager::AddDispatchersToAllDistrict() {
    DispatchersManager& manager = DispatchersManager::Current();
    for (District* district : DevCommands::InLoadedScenes<District>()) {
        // Not hired: the set keeps them, as their controllers work for them.
        std::shared_ptr<Dispatcher> dispatcher = Dispatcher::RandomDispatcher();
        extraDispatchers_.push_back(dispatcher);
        manager.AddDispatcher(DispatcherController::Of(*dispatcher));
        dispatcher->AssignToArea(district->SharedHandle());
    }
}

void CommandTable::AddRosterCommands() {
    changing(Cmd("AssignDispatcher", &CommandManager::AssignDispatcher,
            {ConsoleArg("dispatcherName").Suggest(&CommandManager::DispatchersAutocomplete),
             ConsoleArg("areaName").Suggest(&CommandManager::AreasAutocomplete)}));
    changing(Cmd("AddDispatchersToAllDistrict", &CommandManager::AddDispatchersToAllDistrict));
}
