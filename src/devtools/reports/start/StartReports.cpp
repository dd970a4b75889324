/*
 * Registers two developer commands that start a game from the console. StartFreeGame checks the
 * city's name, reads its districts, wraps them in a StartOnNewCityArea and hands that to the
 * GameStateManager inside a new ManagementState; StartCampaign leaves the whole start to
 * SetNewCampaign. Both throw when there is no manager, before a new state is set.
 */
#include "devtools/reports/start/StartReports.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>



#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "engine/assets/Resources.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/statistics/AchievementsGranter.h"
#include "start/CurrentGameFacade.h"
#include "start/CustomStart.h"
#include "start/CustomStartData.h"
#include "start/DutyPlatform.h"
#include "start/StartNewCampaign.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartServices.h"
#include "start/StartSteps.h"
#include "start/StartWithMultipleDistricts.h"
#include "start/StartWithSavedGame.h"
#include "start/StartWithoutChoosingCity.h"

namespace {

// A free game on every district of a packaged city, started the way the play
// menu starts one.
void RegisterStartFreeGame() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "StartFreeGame", "Starts a free game on all districts of a packaged city",
        {engine::MakeParam("cityFileName", engine::ConsoleParamKind::Text)},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string& name = std::get<std::string>(args.at(0));
            // A file name, never a path: it stays inside the packaged city folder.
            const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
                // The lambda takes an unsigned char because std::isalnum is undefined for negative
                // values, which a plain char may hold. "old_town-2" passes, while "../town" and
                // "town.xml" fail on the dot.
                return std::isalnum(c) || c == '_' || c == '-';
            });
            // Thrown before the name reaches the file reader; an empty name ends here too.
            if (!plain) throw std::invalid_argument("a city is named by its file name: letters, digits, '-' and '_'");
            std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(name);
            if (!city) throw std::runtime_error("no packaged city '" + name + "'");
            GameStateManager* manager = GameStateManager::instance();
            if (!manager) throw std::runtime_error("no game-state manager");
            // Both district arguments are the one object just read, with no subset picked from it,
            // in keeping with a game on all districts.
            auto start = std::make_shared<StartOnNewCityArea>(city, city, LevelDataCareerStage::JUNIOR);
            // The state receives the start as a shared pointer, so the start can outlive this
            // lambda.
            manager->SetState(std::make_shared<ManagementState>(start, false, ManagementState::GAMEPLAY_SCENE));
        }));
}

// The packaged campaign, started the way the start option starts it.
void RegisterStartCampaign() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "StartCampaign", "Starts the packaged campaign",
        [](const std::vector<engine::ConsoleValue>&) {
            if (!GameStateManager::instance()) throw std::runtime_error("no game-state manager");
            SetNewCampaign();
        }));
}

}  // namespace

void StartReports::Register() {
    RegisterStartFreeGame();
    RegisterStartCampaign();
}
