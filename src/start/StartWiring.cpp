/*
 * Connects the start strategies and their adapters to the hooks and seams that other parts of the
 * program call. Install runs once at composition time and stores addresses of function-local
 * statics; the hooks are plain functions that build a strategy on demand. Start data is read from
 * packaged resources when a strategy is requested, not at installation, and a null strategy tells
 * the caller that this start is not available.
 */
#include "start/StartWiring.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "model/statistics/AchievementsGranter.h"
#include "start/CurrentGameFacade.h"
#include "start/DutyPlatform.h"
#include "model/duty/DutyServices.h"
#include "start/StartServices.h"
#include "start/CustomStart.h"
#include "start/CustomStartData.h"
#include "start/SaveCommands.h"
#include "start/StartNewCampaign.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartWithMultipleDistricts.h"
#include "start/StartWithSavedGame.h"
#include "start/StartWithoutChoosingCity.h"
#include "engine/assets/Resources.h"
#include "start/StartSteps.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"

using engine::Log;

namespace StartWiring {

namespace {
// The parser is passed in because the resources use different JSON forms. A missing resource is a
// warning and a throwing parser an error; both give null, so no parse exception derived from
// std::exception reaches the hook's caller.
template <class T, class Parse>
std::shared_ptr<T> LoadResource(const char* path, Parse parse) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Log::Warning(std::string("Developer start resource missing: ") + path);
        return nullptr;
    }
    try {
        return parse(*text);
    } catch (const std::exception& e) {
        Log::Error(std::string("Developer start resource broken: ") + path + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<StartGameStrategy> MakeStartStrategy(StartOption option) {
    switch (option) {
        case StartOption::StartWithoutChoosingCity: return std::make_shared<StartWithoutChoosingCity>();
        case StartOption::StartWithMultipleDistricts: return std::make_shared<StartWithMultipleDistricts>();
        case StartOption::StartCustom: return std::make_shared<CustomStart>(LoadCustomStartData());
        case StartOption::StartSavedGame:
            // The saved game is loaded before the strategy is built, so a missing or broken
            // resource gives no strategy instead of one without a game.
            if (std::shared_ptr<LevelData> game = LoadDeveloperSavedGame())
                return std::make_shared<StartWithSavedGame>(game, false);
            return nullptr;
        default: return nullptr;
    }
}

std::shared_ptr<StartGameStrategy> StartOnRandomDistrict(const RandomDistrictAnswer& answer) {
    std::shared_ptr<DistrictsData> city = ParseDistrictsAnswer(answer.json);
    if (!city) return nullptr;
    // The answer's first district only; the whole answer is the city.
    const DistrictBounds* first = city->areas.empty() ? nullptr : city->areas.front().get();
    // The district is recognised by its address, not its name, so a second district of the same
    // name is not picked up. With an empty answer the pointer is null and matches nothing, which
    // leaves a selection without districts. The selection shares the district object with the full
    // city passed beside it.
    std::shared_ptr<DistrictsData> district =
        StartSteps::SelectDistricts(*city, [first](const DistrictBounds& area) { return &area == first; });
    return std::make_shared<StartOnNewCityArea>(district, city, LevelDataCareerStage::JUNIOR);
}

// The campaign start's achievement goes through the game's achievement checks.
class StartAchievements : public IStartAchievements {
public:
    void GrantAchivIntern() override { AchievementsGranter::GrantAchivIntern(); }
};
}  // namespace

// The installed objects are function-local statics because the seams keep raw pointers to them:
// they must exist for as long as a start can happen. A second call reuses the same objects and
// stores the same addresses again.
void Install() {
    InstallStartStrategies();
    // The escape menu's autosave writes the current game through the save files.
    static CurrentGameFacade currentGame;
    GameStateServices::game = &currentGame;
    static StartAchievements startAchievements;
    StartServices::achievements = &startAchievements;
    static GameManagerStartDuty duty;
    StartServices::duty = &duty;
    // Entering the duty state starts the duty through the gameplay scene's controller.
    static GameManagerDutyController dutyController;
    // This is a different interface from the duty seam above: the strategies use that one to set
    // the game and enter management, the game states use this one to start the duty. Both forward
    // to the same GameManager instance.
    GameStateServices::dutyController = &dutyController;
    // The duty cycle's autosaves, backup, progress, videos, honour and exit.
    static DutyPlatform platform;
    DutyServices::platform = &platform;
    SaveCommands::Register();
}

std::shared_ptr<CustomStartData> LoadCustomStartData() {
    return LoadResource<CustomStartData>(CUSTOM_START_RESOURCE, [](const std::string& text) {
        // This resource goes through the fast parser while the saved game below needs the
        // object-graph one, the same parser StartScenario uses for its level data. The two formats
        // are not interchangeable, so a resource must be written in the form its loader expects.
        return Serializer::ParseJsonFast<CustomStartData>(text);
    });
}

std::shared_ptr<LevelData> LoadDeveloperSavedGame() {
    return LoadResource<LevelData>(SAVED_GAME_RESOURCE, [](const std::string& text) {
        return Serializer::ParseObjectGraph<LevelData>(text);
    });
}

// Callable without Install when only the strategies are needed. Assigning a hook replaces whatever
// was there before.
void InstallStartStrategies() {
    GameStateManagerHooks& hooks = GameStateManager::hooks;
    hooks.makeStartStrategy = MakeStartStrategy;
    hooks.setNewCampaign = [] { SetNewCampaign(); };
    hooks.startOnNewCityArea = StartOnRandomDistrict;
}

}  // namespace StartWiring
