/*
 * Builds a campaign game and starts its city loading. SetNewCampaign picks the packaged city, its
 * start district and the story-module list, and enters a management state with the strategy.
 * Initialize then creates the game, adds family, difficulty and modules, makes it current, asks
 * for the map, sends the welcome mail and opens the management screen. When the map is loaded, the
 * base class hands over the activation action and the campaign's start modules are activated.
 */
#include "start/StartNewCampaign.h"

#include <exception>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/StoryModulesConfig.h"
#include "app/state/GameStateManager.h"
#include "start/GameSaves.h"
#include "start/StartServices.h"
#include "start/StartSteps.h"
#include "start/WelcomeMail.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/mail/Mails.h"
#include "model/game/NewGameChoices.h"
#include "model/people/PersonDetails.h"
#include "model/story/StoryModule.h"

using engine::Log;

StartNewCampaign::StartNewCampaign(std::string cityFileName, std::shared_ptr<DistrictsData> districtsData,
                                   std::shared_ptr<DistrictsData> startingData, const std::string& storyModulesXml,
                                   const std::string& storyModulesXmlName)
    : StartNewCampaign(std::move(cityFileName), std::move(districtsData), std::move(startingData),
                       StoryModuleListData::FromXml(storyModulesXml, storyModulesXmlName)) {}

StartNewCampaign::StartNewCampaign(std::string cityFileName, std::shared_ptr<DistrictsData> districtsData,
                                   std::shared_ptr<DistrictsData> startingData,
                                   std::shared_ptr<StoryModuleListData> storyModuleList)
    : startingArea(std::move(districtsData)),
      startingData(std::move(startingData)),
      mailGenerator(std::make_shared<MailGenerator>()),
      storyModuleList(std::move(storyModuleList)),
      cityFileName(std::move(cityFileName)) {}

// Keeps summaries without a usable country from counting as a campaign played elsewhere.
bool StartNewCampaign::isValidCountry(const std::string& country) {
    return !country.empty() && country != GameSaves::UNKNOWN_DATA;
}

std::string StartNewCampaign::CampaignCityName(const std::string& cityFileName) {
    // Only the city's name is read from the file.
    if (std::shared_ptr<DistrictsData> file = StartSteps::ReadPackagedDistricts(cityFileName)) return file->name;
    return cityFileName;
}

void StartNewCampaign::Initialize() {
    Log::Info("Starting new campaign");
    StartServices::Analytics().Event("StartType", "Campaign", cityFileName, 0);
    // The end of this method takes the front of the same list, so an empty one must stop the start
    // here, before a game is built or an autosave deleted.
    if (StartSteps::AreasOf(startingArea).empty()) {
        AbortStart("StartNewCampaign: the campaign has no districts");
        return;
    }
    const DevConfig& config = DevSection<DevConfig>();

    const std::string cityName = CampaignCityName(cityFileName);

    // The game set-up takes the difficulty window's choice and clears it; the
    // campaign plays at that choice.
    const LevelDataDificulty difficulty =
        NewGameChoices::Current().difficultySelected.value_or(LevelDataDificulty::NORMAL);
    std::shared_ptr<LevelData> levelData = LevelDataHelper::Init(startingArea, startingData);
    auto campaign = std::make_shared<LevelData::CampaignData>();
    campaign->isCampaignPlay = true;
    campaign->campaignCityName = cityName;
    // The wife and daughter share the player's surname and race. A game without a player gives
    // them an empty surname and no race instead of failing.
    const std::string surname = levelData->player ? levelData->player->surname : std::string();
    const PeopleEnums::Race race = levelData->player ? levelData->player->appearance.race : PeopleEnums::Race::NONE;
    campaign->wife = PersonDetails::Builder()
                         .SetAge(PeopleEnums::Age::ADULT)
                         .SetGender(PeopleEnums::Sex::FEMALE)
                         .SetSurame(surname)
                         .SetRace(race)
                         .Build();
    campaign->daughter = PersonDetails::Builder()
                             .SetAge(PeopleEnums::Age::TEEN)
                             .SetGender(PeopleEnums::Sex::FEMALE)
                             .SetSurame(surname)
                             .SetRace(race)
                             .WithoutHat()
                             .Build();
    levelData->campaignData = campaign;
    levelData->dificulty = difficulty;
    // The campaign autosave is named after the city, so the campaign data must already be in the
    // game when its old autosave is looked up.
    GameSaves::DeleteAutosave(*levelData);

    // This assignment sets the whole list, so it has to come before the water modules are
    // appended; the other way round they would be lost.
    levelData->storyModulesList = StartSteps::ModulesOf(storyModuleList);
    StartSteps::AppendStoryModules(*levelData, config.storyModulesConfig.campaignWater.StoryModulesPath);
    levelData->waterSMadded = true;

    // The game must be current before the loading starts: a map root that is done at once runs
    // OnMapLoaded inside StartCityLoading, and the calls made there are not handed this game.
    MakeCurrent(levelData);
    StartCityLoading(startingArea, true, levelData->spawnedPois);
    StartSteps::SendWelcomeMail(*mailGenerator, Mails::WelcomeMail(*levelData), StartSteps::CampaignMonthOfFirstDuty());
    // The first duty starts from the management screen, as every other start's does.
    ShowManagementScreen();

    const auto& areas = StartSteps::AreasOf(startingArea);
    // The list is known to be non-empty from the check at the top, but its first entry may still
    // be null.
    if (areas.front()) GrantInternIfPlayedElsewhere(areas.front()->country);
}

// Looks for one campaign autosave from another known country and stops at the first, so the
// achievement is asked for at most once per start. For example, a new campaign in Monaco beside a
// campaign autosave from France grants it, while a manual save from France, a free game or a save
// with an unknown country does not.
void StartNewCampaign::GrantInternIfPlayedElsewhere(const std::string& country) {
    for (const auto& save : GameSaves::TryLoadSaveData()) {
        if (!save || !save->isCampane || !save->isAutoSave) continue;
        if (isValidCountry(save->country) && save->country != country) {
            StartServices::Achievements().GrantAchivIntern();
            return;
        }
    }
}

void StartNewCampaign::SceneLoadedHandler() { StartServices::Duty().StartInManagementDeployment(true); }

// The action keeps a plain pointer to the strategy, which must therefore live until the loading
// screen has run it.
std::function<void()> StartNewCampaign::ActivationAction() {
    return [this] { SceneLoadedHandler(); };
}

// Runs after the activation action has been handed over, or already run where there is no loading
// screen.
void StartNewCampaign::ActivateStoryModulesOnLoad() {
    const StoryModulesConfig& modules = DevSection<StoryModulesConfig>();
    LevelDataHelper::ActivateStoryModule(modules.campaignPandemic.StartModuleName);
    LevelDataHelper::ActivateStoryModule(modules.campaignWater.StartModuleName);
}

void SetNewCampaign() {
    const std::string cityFileName = CAMPAIGN_CITY_FILE;
    std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(cityFileName);
    if (!city) {
        Log::Error("SetNewCampaign: the campaign city cannot be read");
        return;
    }
    // The strategy gets both: the single start district as the area to play and the whole city as
    // the starting data.
    std::shared_ptr<DistrictsData> districts = StartSteps::SelectDistrictsNamed(*city, {CAMPAIGN_START_DISTRICT});
    const std::string& path = DevSection<StoryModulesConfig>().campaign.StoryModulesPath;
    std::shared_ptr<StartNewCampaign> strategy;
    // A configured path takes the place of the packaged list; the two are never merged.
    if (path.empty()) {
        // The campaign's packaged list stands for the manager's own asset.
        std::string xml = engine::Resources::LoadText("storyModules").value_or(std::string());
        // A missing asset does not stop the start here: the parser is given an empty text.
        strategy = std::make_shared<StartNewCampaign>(cityFileName, districts, city, xml, "storyModules");
    } else {
        strategy = std::make_shared<StartNewCampaign>(cityFileName, districts, city,
                                                      StoryModuleListData::FromStreamingAssets(path));
    }
    // Without a manager the strategy is dropped and nothing starts.
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<ManagementState>(strategy, false, ManagementState::GAMEPLAY_SCENE));
}
