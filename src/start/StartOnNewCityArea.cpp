/*
 * Starts a free game on the chosen districts at a chosen career stage. Initialize builds the game,
 * joins the free-game story modules, charges the career points picked in the menu, makes the city
 * load and sends the stage's mail. OnMapLoaded then activates the story modules and fills the team
 * member shop. The stage's mail and extra module both come from the career configuration through
 * ChosenStage, while the served duties come from a fixed table in the code.
 */
#include "start/StartOnNewCityArea.h"

#include <exception>

#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "app/config/DevConfig.h"
#include "app/config/StoryModulesConfig.h"
#include "start/StartServices.h"
#include "start/StartSteps.h"
#include "start/WelcomeMail.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/mail/Mails.h"

using engine::Log;

StartOnNewCityArea::StartOnNewCityArea(std::shared_ptr<DistrictsData> districtsData,
                                       std::shared_ptr<DistrictsData> startingData,
                                       LevelDataCareerStage chosenCareerStage)
    : mailGenerator(std::make_shared<MailGenerator>()),
      startingArea(std::move(districtsData)),
      startingData(std::move(startingData)),
      chosenCareerStage(chosenCareerStage) {}

// The two highest stages share 15 duties. With no default label a compiler can point out a stage
// added later; a value outside the listed ones counts as 0.
int StartOnNewCityArea::PreviousDutiesBasedOnStage() const {
    switch (chosenCareerStage) {
        case LevelDataCareerStage::JUNIOR: return 0;
        case LevelDataCareerStage::MIDDLE: return 3;
        case LevelDataCareerStage::SENIOR:
        case LevelDataCareerStage::PRINCIPAL: return 15;
    }
    return 0;
}

// Answers the first milestone of the chosen type, or null when the configuration has none, which
// each caller must check. The pointer leads into the configuration itself, so use it at once and
// do not keep it.
const CareerStage* StartOnNewCityArea::ChosenStage() const {
    for (const CareerStage& stage : DevSection<CareerConfig>().milestones)
        if (stage.Type == chosenCareerStage) return &stage;
    return nullptr;
}

void StartOnNewCityArea::Initialize() {
    const auto& chosen = StartSteps::AreasOf(startingArea);
    // Both cases must end here, since the first district is dereferenced just below.
    if (chosen.empty() || !chosen.front()) {
        AbortStart("StartOnNewCityArea: no district was chosen");
        return;
    }
    const DistrictBounds& first = *chosen.front();
    StartServices::Analytics().Event("StartType", "Free game", std::to_string(first.id) + " - " + first.name, 0);
    const DevConfig& config = DevSection<DevConfig>();
    const StoryModulesConfig& modules = config.storyModulesConfig;

    std::shared_ptr<LevelData> levelData = LevelDataHelper::Init(startingArea, startingData);
    levelData->progressData = std::make_shared<ProgressData>();
    // Sets the list that the three appends below extend, so it must stay first. Each added part is
    // marked with its own flag.
    levelData->storyModulesList = StartSteps::ReadPackagedStoryModules(modules.freegame.StoryModulesPath);
    StartSteps::AppendStoryModules(*levelData, modules.freegameWater.StoryModulesPath);
    levelData->waterSMadded = true;
    StartSteps::AppendStoryModules(*levelData, modules.freegamePandemic.StoryModulesPath);
    levelData->pandemicSMadded = true;
    StartSteps::AppendStoryModules(*levelData, modules.freegameLastDuty.StoryModulesPath);
    levelData->lastSMadded = true;
    levelData->dutiesFromStartingStage = PreviousDutiesBasedOnStage();
    // Comes after the last append, so the customizing sees the complete list.
    LevelDataHelper::StoryModuleCustomize(levelData);
    MakeCurrent(levelData);

    StartMenuChoices& menu = StartServices::menu;
    const bool campaign = levelData->campaignData && levelData->campaignData->isCampaignPlay;
    // A cost of 0 or a campaign game skips the charge. A game without campaign data counts as a
    // free game.
    if (menu.costInCareerPointsStatic > 0 && !campaign) {
        Log::Info("UI.menu.districtsView.DistrictsViewSelectPanel.CostInCareerPointsStatic=" +
                  std::to_string(menu.costInCareerPointsStatic));
        Log::Info("UI.menu.districtsView.DistrictsViewSelectPanel.AvailablePointsStatic=" +
                  std::to_string(menu.availablePointsStatic));
        LevelDataHelper::RemoveCareerPoints(menu.costInCareerPointsStatic);
        LevelDataHelper::SetCareerPoints(0);
    }
    levelData->distictNeighberCostMin = menu.distictNeighberCostMin;
    // The configured limit is a floor for the maximum: a menu maximum of 3 with a limit of 5
    // stores 5, and a menu maximum of 8 stays 8.
    levelData->distictNeighberCostMax =
        std::max(menu.distictNeighberCostMax, config.game.careerPointsConfig.obligationNewDistrictLimit);

    // The menu's costs are stored and the game is current by now, because the map root may report
    // the city loaded before this call returns.
    StartCityLoading(startingArea, true, levelData->spawnedPois);
    GetWelcomeMailForStage(levelData);
    ShowManagementScreen();
}

void StartOnNewCityArea::GetWelcomeMailForStage(const std::shared_ptr<LevelData>& levelData) {
    const CareerStage* stage = ChosenStage();
    // A stage missing from the configuration, or one without a mail, is no error: the game simply
    // starts without a welcome mail.
    if (!stage || stage->welcomeMail.empty()) return;
    StartSteps::SendWelcomeMail(*mailGenerator, Mails::MailFromId(stage->welcomeMail, *levelData),
                                StartSteps::CampaignMonthOfFirstDuty());
}

void StartOnNewCityArea::ActivateCareerStoryModules() {
    const CareerStage* stage = ChosenStage();
    // Here a missing stage is logged, unlike in the mail step, but the free game goes on without
    // the extra module.
    if (!stage) {
        Log::Warning("no career stage with id " + std::to_string(static_cast<int>(chosenCareerStage)));
        return;
    }
    if (!stage->extraStoryModule.empty()) LevelDataHelper::ActivateStoryModule(stage->extraStoryModule);
}

void StartOnNewCityArea::OnMapLoaded() {
    // The base step comes first because it loads the game's data and hands over the activation
    // action before any module is activated here.
    StartStrategyBase::OnMapLoaded();
    const std::string& startModule = DevSection<StoryModulesConfig>().freegame.StartModuleName;
    // The free game's start module also governs the stage's extra one: with an empty name neither
    // is activated. The extra module goes first, and the shop is filled in either case.
    if (!startModule.empty()) {
        ActivateCareerStoryModules();
        LevelDataHelper::ActivateStoryModule(startModule);
    }
    LevelDataHelper::PopulateTeamMemberShop();
}

std::shared_ptr<DistrictsData> ParseDistrictsAnswer(const std::string& json) {
    return DistrictsData::FromJson(json);
}
