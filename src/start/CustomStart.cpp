/*
 * Builds a new game from the settings in a CustomStartData and sends it into city loading.
 * Initialize reads the packaged city, narrows it to the named districts, creates the level data
 * and makes it current, then starts loading and applies unlocks, story modules and the welcome
 * mail. A city that cannot be read, or a choice without districts, aborts before any level data is
 * created. The story module itself is activated later, through ActivateStoryModulesOnLoad.
 */
#include "start/CustomStart.h"

#include "start/WelcomeMail.h"
#include "engine/assets/Resources.h"
#include "start/StartSteps.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/StoryModule.h"

// A null description is replaced by a default one, so Initialize can dereference it without a
// check.
CustomStart::CustomStart(std::shared_ptr<CustomStartData> data)
    : mailGenerator(std::make_shared<MailGenerator>()),
      customStartData(data ? std::move(data) : std::make_shared<CustomStartData>()) {}

void CustomStart::Initialize() {
    const CustomStartData& start = *customStartData;
    std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(start.cityName);
    if (!city) {
        AbortStart("CustomStart: the city " + start.cityName + " cannot be read");
        return;
    }
    std::shared_ptr<DistrictsData> districtsData = StartSteps::SelectDistrictsNamed(*city, start.cityDistricts);
    if (StartSteps::AreasOf(districtsData).empty()) {
        AbortStart("CustomStart: the city " + start.cityName + " has none of the districts");
        return;
    }
    std::shared_ptr<LevelData> levelData = LevelDataHelper::Init(districtsData, city);
    // The game shares this progress object with the description instead of copying it, so unlocks
    // made in play also show in the description.
    levelData->progressData = start.progressData ? start.progressData : std::make_shared<ProgressData>();
    levelData->money = start.money;
    MakeCurrent(levelData);
    StartCityLoading(districtsData, true, levelData->spawnedPois);
    ShowManagementScreen();
    if (levelData->progressData->vehicleSwapUnlocked)
        StartSteps::UnlockCatalogueVehicles(*levelData, start.unlockedVehicles);
    if (levelData->progressData->gearSwapUnlocked) StartSteps::UnlockAllCatalogueGears(*levelData);

    const std::string xml = engine::Resources::LoadText("storyModules").value_or(std::string());
    levelData->storyModulesList =
        StartSteps::ModulesOf(StoryModuleListData::FromXml(xml, "BuiltinMaps/DistrictsData/" + start.cityName + ".json"));
    StartSteps::SendWelcomeMail(*mailGenerator, Mails::WelcomeMail(*levelData), StartSteps::DutyStartMonth(*levelData));
}

void CustomStart::ActivateStoryModulesOnLoad() { LevelDataHelper::ActivateStoryModule(customStartData->storyModule); }
