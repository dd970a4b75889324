// The census runs' player's start of a game: a city's free game as the play
// menu starts it, the campaign, or a packaged scenario from the menu's list.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/config/CareerConfig.h"
#include "app/config/DebugConfig.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "devtools/testplayer/PlayerWait.h"
#include "devtools/testplayer/TestPlayer.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/NewGameChoices.h"
#include "model/game/ProgressData.h"
#include "model/story/ScenarioData.h"
#include "start/GameSaves.h"
#include "start/StartNewCampaign.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartSteps.h"
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"
#include "ui/menu/play/PlayMenu.h"

using engine::Log;

namespace testplayer {

void Player::Start() {
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) throw std::runtime_error("no game-state manager");
    if (Campaign()) {
        SetNewCampaign();
        return;
    }
    std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(game_);
    if (!city) throw std::runtime_error("no packaged city '" + game_ + "'");
    // The play menu's free game at a stage the player has (FreeGameStage),
    // from a start district the games' seed picks, so the census's games
    // start all over the city, with the neighbours the stage's minimum of
    // career points asks for (StartDistricts).
    const std::vector<std::shared_ptr<DistrictBounds>> districts = city->Districts();
    if (districts.empty()) throw std::runtime_error("the city '" + game_ + "' has no districts");
    const int32_t seed = DevSection<IncidentsConfig>().seed;
    const auto pick = (static_cast<std::size_t>(seed < 0 ? -seed : seed) + retries_) % districts.size();
    const std::optional<LevelDataCareerStage> picked = FreeGameStage(seed);
    if (!picked) throw std::runtime_error("the play menu locks the career stage asked for to this player");
    const LevelDataCareerStage stage = *picked;
    const CareerStage* milestone = nullptr;
    for (const CareerStage& m : DevSection<CareerConfig>().milestones)
        if (m.Type == stage) milestone = &m;
    const bool validated = DevSection<ValidationConfig>().validateDistricts;
    std::vector<std::shared_ptr<DistrictBounds>> chosen;
    for (std::size_t i : TestPlayer::StartDistricts(districts, pick,
                                                    validated && milestone ? milestone->minToSpendCareerPoints : 0,
                                                    milestone ? milestone->initialCareerPoints : 0))
        chosen.push_back(districts[i]);
    std::shared_ptr<DistrictsData> startArea = PlayMenu::BuildStartingAreas(chosen, *city, city->name);
    if (!startArea) throw std::runtime_error("no starting area for the city '" + game_ + "'");
    std::string names;
    for (const auto& d : chosen) names += (names.empty() ? "" : ", ") + d->Name();
    Log::Info(fmt::format("Test player starts on {0}", names));
    NewGameChoices::Current().difficultySelected = LevelDataDificulty::NORMAL;
    Customise(seed);
    auto start = std::make_shared<StartOnNewCityArea>(startArea, city, stage);
    manager->SetState(std::make_shared<ManagementState>(start, false, ManagementState::GAMEPLAY_SCENE));
}

// What a person switches in the customise window before a free game: on
// even seeds the 911 calls (off by default), so that the census's games
// ring them too (three among two hundred calls the queue plays once
// each); the window's other choices stay as they open.
void Player::Customise(int32_t seed) {
    if (seed <= 0 || seed % 2 != 0) return;
    NewGameChoices::Current().enable911Calls = true;
    Log::Info("Test player switches the 911 calls on");
}

std::optional<LevelDataCareerStage> Player::FreeGameStage(int32_t seed) const {
    const std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
    const CareerConfig& career = DevSection<CareerConfig>();
    return TestPlayer::FreeGameStage(seed, progress ? progress->maxUnlockedCareerStage : LevelDataCareerStage::JUNIOR,
                                     career.entryCareerStage, career.unlockAllCareerStages, stage_);
}

// A packaged scenario started as a person starts it from the main menu:
// the scenarios button, the scenario's row, the difficulty (the view
// chooses the districts), START; a duty-based scenario has its medals
// chosen by the view and a START of its own. The controls question that
// follows is answered while the wait goes on. ok: the game left the menu.
engine::Routine Player::StartScenario(std::shared_ptr<bool> ok) {
    const auto view = [] {
        return PlayMenu::instatnce ? PlayMenu::instatnce->districtsViewPanel.scenarioView : nullptr;
    };
    co_yield WaitFor("the scenarios button", [] { return PressShown("MainPanel/ScenariosBtn"); }, ok);
    if (!*ok) co_return;
    const std::string row = "ScenariosPanel/Scroll/Rows/" + game_;
    co_yield WaitFor("the scenario's row", [&row] { return PressShown(row); }, ok);
    if (!*ok) co_return;
    co_yield WaitFor("the scenario's view", [&view] { return view() && view()->data; }, ok);
    if (!*ok) co_return;
    const bool dutyBased = view()->data->isDutyBased;
    // The scenario list marks the water pack's scenarios: their scenes lie
    // on the water, where a road squad is no help.
    boatsWanted_ = view()->data->IsWaterScenario() ? 1 : 0;
    const std::string difficulty = "DifficultyInfo/" + difficulty_;
    if (!dutyBased) {
        co_yield WaitFor("the scenario's difficulty", [&difficulty] { return PressShown(difficulty); }, ok);
        if (!*ok) co_return;
    }
    co_yield WaitFor("the scenario's districts", [&view] {
        return view() && !view()->cSetDistrictWait.IsRunning() && !view()->ChosenDistricts().empty();
    }, ok);
    if (!*ok) co_return;
    const std::string start = dutyBased ? "ScenarioView/Side/StartDutyBasedBtn" : "ScenarioView/Side/StartBtn";
    co_yield WaitFor("the scenario's start", [&start] { return PressShown(start); }, ok);
    if (!*ok) co_return;
    co_yield WaitFor("the scenario's game", [] {
        GameStateManager* states = GameStateManager::instance();
        return states && !dynamic_cast<MainMenuState*>(states->CurrentState());
    }, ok);
}

// The game's start: a scenario's from the menu, a city's or the campaign's at once.
engine::Routine Player::StartGame(std::shared_ptr<bool> ok) {
    if (Scenario()) {
        co_yield StartScenario(ok);
        co_return;
    }
    // A start the game cannot make (a stage the menu locks, a city not
    // packaged) ends the run: left to the scene loader, the run would wait
    // in the menu for good.
    try {
        Start();
    } catch (const std::exception& e) {
        Fail(e.what());
        co_return;
    }
    *ok = true;
}

}  // namespace testplayer

#endif
