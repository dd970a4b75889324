/*
 * Turns a stored LevelData into the running game in one pass of Initialize: checks that can abort,
 * the remembered menu choices, LevelDataHelper::Init, content additions, then the city loading.
 * Flags on the game record which story modules it has already received. One result outlives
 * Initialize: the module name it may leave in activateStoryModule, which
 * ActivateStoryModulesOnLoad reads.
 */
#include "start/StartWithSavedGame.h"

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "start/GameplayConfig.h"
#include "start/StartServices.h"
#include "start/StartSteps.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"

using engine::Log;

StartWithSavedGame::StartWithSavedGame(std::shared_ptr<LevelData> levelData, bool addLastSM)
    : savedGame(std::move(levelData)), addLastSM(addLastSM) {
    Log::Info("StartWithSavedGame");
    // A null game is accepted here and gives an empty scenario id; Initialize is where it aborts
    // the start.
    StartServices::modsScenarioId = savedGame ? savedGame->modScenarioId : std::string();
}

namespace {
// A game without campaign data counts as a free game.
bool IsCampaign(const LevelData& game) { return game.campaignData && game.campaignData->isCampaignPlay; }

// Content shipped after the save was made joins the game once: each list's
// flag is saved with the game.
void AddNewCallsOnce(LevelData& game) {
    auto generator = game.GetCallGenerator();
    if (!generator) return;
    for (const std::string& id : ScenarioConversations::GetAllCallsIds(false)) generator->AddCall(id);
}
}  // namespace

void StartWithSavedGame::Initialize() {
    Log::Info("InitializeManagement");
    if (!savedGame) {
        AbortStart("StartWithSavedGame: no game to continue");
        return;
    }
    if (StartSteps::AreasOf(savedGame->districtsData).empty()) {
        AbortStart("StartWithSavedGame: the saved game has no districts");
        return;
    }
    StartMenuChoices& menu = StartServices::menu;
    // The choices are written before Init receives the game. They are reset afterwards so that a
    // later start does not pick them up; the two aborts above leave them in place.
    if (menu.rememberedNeighbourCostMin) savedGame->distictNeighberCostMin = *menu.rememberedNeighbourCostMin;
    if (menu.rememberedNeighbourCostMax) savedGame->distictNeighberCostMax = *menu.rememberedNeighbourCostMax;
    menu.rememberedNeighbourCostMin.reset();
    menu.rememberedNeighbourCostMax.reset();

    std::shared_ptr<LevelData> data;
    LevelDataHelper::Init(savedGame, data);
    // Init reports through its out parameter, so a pointer that is still null means failure.
    if (!data) {
        AbortStart("StartWithSavedGame: the saved game could not be readied");
        return;
    }
    MakeCurrent(data);
    GameContent::instance().AddGearsDistinct(LevelDataHelper::GetProgressData().unlockedGears);
    if (!data->customConfig.empty()) ApplyCustomConfig(data->customConfig);

    const StoryModulesConfig& modules = DevSection<StoryModulesConfig>();
    if (data->isScenario) {
        StartSteps::PriceScenarioDistricts(data->districtsData);
    } else {
        AddNewCallsOnce(*data);
        const bool campaign = IsCampaign(*data);
        // The flag is set for both kinds of game, but only a campaign also names a module to
        // activate.
        if (!data->waterSMadded) {
            data->waterSMadded = true;
            if (campaign) {
                StartSteps::AppendStoryModules(*data, modules.campaignWater.StoryModulesPath);
                activateStoryModule = modules.campaignWater.StartModuleName;
            } else {
                StartSteps::AppendStoryModules(*data, modules.freegameWater.StoryModulesPath);
            }
        }
        // A campaign does not enter this branch, so its flag keeps its old value.
        if (!data->pandemicSMadded && !campaign) {
            data->pandemicSMadded = true;
            StartSteps::AppendStoryModules(*data, modules.freegamePandemic.StoryModulesPath);
        }
        // Without addLastSM the flag stays false, so a later continue that allows the modules can
        // still add them.
        if (addLastSM && !data->lastSMadded && !campaign) {
            data->lastSMadded = true;
            StartSteps::AppendStoryModules(*data, modules.freegameLastDuty.StoryModulesPath);
        }
    }
    StartCityLoading(data->districtsData, !data->dontSpawnWater, savedGame->spawnedPois);
    ShowManagementScreen();
}

void StartWithSavedGame::OnMapLoaded() {
    Log::Info("!!!!!!!!!!MapLoaded!!!!!!!!!!!");
    StartStrategyBase::OnMapLoaded();
}

void StartWithSavedGame::ActivateStoryModulesOnLoad() {
    // Initialize fills the name only in the run that adds the campaign water modules; on later
    // continues it leaves the name alone.
    if (!activateStoryModule.empty()) LevelDataHelper::ActivateStoryModule(activateStoryModule);
}
