/*
 * Adds two console commands to the gameplay scene's set: one puts a hired dispatcher on a named
 * district, the other creates a dispatcher for each loaded district. Register binds the functions
 * together with the name lists that feed their argument suggestions. Bad names surface as
 * std::invalid_argument thrown from the command, while the district list simply stays empty when
 * there is no city.
 */
#include "calls/dispatchers/DispatcherCommands.h"

#include <memory>
#include <stdexcept>

#include "app/console/SceneObjects.h"
#include "app/state/GameState.h"
#include "calls/dispatchers/DispatcherController.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/console/SetCommands.h"
#include "model/console/GameConsole.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"

using engine::ConsoleArg;

namespace {

// A dispatcher without an appearance yields an empty name instead of a null access.
std::string FullNameOf(const Dispatcher& dispatcher) {
    return dispatcher.appearance ? dispatcher.appearance->FullName() : std::string();
}

// The first hired dispatcher of that full name; none fails the command.
void AssignDispatcher(const std::string& dispatcherName, const std::string& areaName) {
    for (const auto& dispatcher : GameConsole::Game().dispatchers) {
        if (!dispatcher || FullNameOf(*dispatcher) != dispatcherName) continue;
        // The city is looked up only after the dispatcher matched, so an unknown dispatcher is
        // reported as such even without a city.
        const std::shared_ptr<CityArea> city = GameConsole::DutyController().cityArea;
        District* district = city ? city->GetAreaByName(areaName) : nullptr;
        // A missing city ends in the same error as an unknown district; the throw comes before
        // AssignToArea, so the dispatcher's assignment is untouched.
        if (!district) throw std::invalid_argument("no district named '" + areaName + "'");
        dispatcher->AssignToArea(district->SharedHandle());
        return;
    }
    throw std::invalid_argument("no hired dispatcher named '" + dispatcherName + "'");
}

// A new random dispatcher for every district of the scene, not hired.
void AddDispatchersToAllDistrict() {
    DispatchersManager& manager = DispatchersManager::Current();
    for (District* district : SceneObjects::InLoadedScenes<District>()) {
        // Not hired: kept with the scene, as their controllers work for them.
        std::shared_ptr<Dispatcher> dispatcher = Dispatcher::RandomDispatcher();
        // The manager holds controllers weakly and the controller belongs to its dispatcher, so
        // something besides this loop's local pointer must keep the dispatcher alive.
        SceneObjects::KeepWithScene(dispatcher);
        manager.AddDispatcher(DispatcherController::Of(*dispatcher));
        dispatcher->AssignToArea(district->SharedHandle());
    }
}

}  // namespace

std::vector<std::string> DispatcherCommands::HiredNames() {
    std::vector<std::string> names;
    for (const auto& dispatcher : GameConsole::Game().dispatchers)
        if (dispatcher) names.push_back(FullNameOf(*dispatcher));
    return names;
}

std::vector<std::string> DispatcherCommands::LandDistrictNames() {
    std::vector<std::string> names;
    // Without a GameManager the city stays null and the list comes back empty.
    GameManager* manager = GameManager::instance();
    if (const std::shared_ptr<CityArea> city = manager ? manager->cityArea : nullptr)
        for (District* district : city->LandDistricts())
            if (district) names.push_back(district->DistrictName());
    return names;
}

void DispatcherCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    // The suggestions are handed over as functions, not as ready lists of names.
    set.Add(A::Changing, ConsoleFunctionOf("AssignDispatcher", &AssignDispatcher,
                                           {ConsoleArg("dispatcherName").Suggest(&HiredNames),
                                            ConsoleArg("areaName").Suggest(&LandDistrictNames)}));
    set.Add(A::Changing, ConsoleFunctionOf("AddDispatchersToAllDistrict", &AddDispatchersToAllDistrict));
}
