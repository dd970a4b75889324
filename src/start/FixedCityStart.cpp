/*
 * Starts a free game on districts that a subclass names through CityName, DistrictNames and
 * Vehicles. Initialize reads the city, selects the districts, creates the level data with full
 * progress, makes it current, and then starts loading before unlocking vehicles and gears and
 * sending the mail. Failures in the first two steps abort while there is still no new level data.
 */
#include "start/FixedCityStart.h"

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "start/WelcomeMail.h"
#include "start/StartSteps.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

FixedCityStart::FixedCityStart() : mailGenerator(std::make_shared<MailGenerator>()) {}

void FixedCityStart::Initialize() {
    std::shared_ptr<DistrictsData> neighboursData = StartSteps::ReadPackagedDistricts(CityName());
    if (!neighboursData) {
        AbortStart(std::string(StrategyName()) + ": the city " + CityName() + " cannot be read");
        return;
    }
    // The whole city stays in neighboursData and the selection goes to districtsData; Init needs
    // both.
    std::shared_ptr<DistrictsData> districtsData = StartSteps::SelectDistrictsNamed(*neighboursData, DistrictNames());
    if (StartSteps::AreasOf(districtsData).empty()) {
        AbortStart(std::string(StrategyName()) + ": the city " + CityName() + " has none of the districts");
        return;
    }
    std::shared_ptr<LevelData> levelData = LevelDataHelper::Init(districtsData, neighboursData);
    // All eleven unlock flags are set and the career stands at MIDDLE, which is why the vehicles
    // and gears below are unlocked without checking a flag.
    levelData->progressData = std::make_shared<ProgressData>(true, true, true, true, true, true, true, true, true,
                                                             true, true, LevelDataCareerStage::MIDDLE);
    levelData->storyModulesList = StartSteps::ReadPackagedStoryModules(
        DevSection<StoryModulesConfig>().freegame.StoryModulesPath);
    MakeCurrent(levelData);
    StartCityLoading(districtsData, true, levelData->spawnedPois);
    ShowManagementScreen();
    StartSteps::UnlockCatalogueVehicles(*levelData, Vehicles());
    StartSteps::UnlockAllCatalogueGears(*levelData);
    const bool sent = StartSteps::SendWelcomeMail(*mailGenerator, Mails::WelcomeMail(*levelData),
                                                  StartSteps::DutyStartMonth(*levelData));
    // A failed mail does not stop the start. It is silent unless the subclass overrides
    // ReportMissingMail.
    if (!sent && ReportMissingMail()) engine::Log::Error("StartWithoutChoosingCityt mail is null");
}

void FixedCityStart::ActivateStoryModulesOnLoad() {
    const std::string& module = DevSection<StoryModulesConfig>().freegame.StartModuleName;
    // An empty module name in the config means that no story module is activated.
    if (!module.empty()) LevelDataHelper::ActivateStoryModule(module);
}
