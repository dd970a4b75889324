// The main menu set's developer tools: scene stripping and static clean-ups,
// content imports, the continue-and-return soak test and menu switches.
#include <malloc.h>

#include <fmt/format.h>

#include <map>
#include <stdexcept>

#include "app/loading/SceneLoader.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/DevConsoleCommands.h"
#include "devtools/importer/ContentImports.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "mapdata/poi/POI.h"
#include "services/cutscenes/Cutscenes.h"
#include "services/launcher/Launcher.h"
#include "services/timeline/TimelineComponents.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/toolkit/lists/ListViewAbstract.h"

using engine::Log;

void Describe(engine::EnumBuilder<EODStaticClean>& e) {
    e.value("All", EODStaticClean::All);
    e.value("Updatables", EODStaticClean::Updatables);
    e.value("Navigation", EODStaticClean::Navigation);
    e.value("POI", EODStaticClean::POI);
    e.value("AStar", EODStaticClean::AStar);
    e.value("ListView", EODStaticClean::ListView);
    e.value("CityArea", EODStaticClean::CityArea);
    e.value("District", EODStaticClean::District);
    e.value("CityData", EODStaticClean::CityData);
    e.value("NavNode", EODStaticClean::NavNode);
}

void DevConsoleCommands::DebugOptymalizeCutscene(bool turnOnOff) { Cutscenes::OptymalizationExpirementalTurnOffObject = turnOnOff; }

void DevConsoleCommands::ODListViewStopUpdate() { ListViewAbstract::stopListUpdates = true; }

void DevConsoleCommands::DebugOptymalizeMenuTurnOffPostProces(bool turnOnOff) {
    const std::vector<PostProcessLayer*> layers = DevCommands::InLoadedScenes<PostProcessLayer>();
    if (!layers.empty()) layers.front()->SetEnabled(turnOnOff);
}

namespace {

// Roots only: their children go with them. The console itself is no scene
// object here; its command sets are.
void DestroySceneObjects(bool keepConsole) {
    int destroyed = 0;
    for (engine::GameObject* object : DevCommands::AllSceneObjects()) {
        if (!object || object->transform()->parent()) continue;
        if (keepConsole && (object->name == "ConsoleCommands" || object->name == "DevConsoleCommands" ||
                            object->name == "CommandManager"))
            continue;
        engine::Object::Destroy(object);
        ++destroyed;
    }
    Log::Info(fmt::format("Destroyed {0} scene objects", destroyed));
    malloc_trim(0);
}

}  // namespace

void DevConsoleCommands::ODRmoveAllObject() { DestroySceneObjects(false); }

void DevConsoleCommands::ODRmoveAlmostAllObject() { DestroySceneObjects(true); }

void DevConsoleCommands::ODCleanStatic(EODStaticClean whatClean) {
    // The clean-ups the scene loader runs before the gameplay scene, by their names there.
    static const std::map<EODStaticClean, std::vector<const char*>> kCleanUps = {
        {EODStaticClean::Updatables, {"UpdateSystem"}},
        {EODStaticClean::Navigation, {"Navigation"}},
        {EODStaticClean::POI, {"POI"}},
        {EODStaticClean::AStar, {"PathRequests"}},
        {EODStaticClean::ListView, {"ListViewAbstract"}},
        {EODStaticClean::CityArea, {"CityArea"}},
        {EODStaticClean::District, {"District"}},
        {EODStaticClean::CityData, {"CityData"}},
        {EODStaticClean::NavNode, {"NavNode"}},
        {EODStaticClean::All,
         {"UpdateSystem", "Navigation", "POI", "PathRequests", "ListViewAbstract", "CityArea", "District", "CityData",
          "NavNode", "BaseMoveTask"}}};
    Log::Info(fmt::format("ODCleanStatic1 whatClean={0}", engine::typeOf<EODStaticClean>()->EnumNameOf(static_cast<int64_t>(whatClean))));
    for (const char* name : kCleanUps.at(whatClean)) SceneLoader::RunCleanStatic(name);
    malloc_trim(0);
}

void DevConsoleCommands::ImportCalls(const std::string& sheetName) { ContentImports::ImportCalls(sheetName, "Calls"); }

void DevConsoleCommands::ImportIncidents() { ContentImports::ImportIncidents("do sprawdzenia"); }

void DevConsoleCommands::ImportCampaignCities() { StartRoutine(ContentImports::ImportCampaignCities(campaignCities)); }

namespace {

// Each step is retried every second until what it presses exists.
engine::Routine ContinueThenGoToMenu(float waitTime) {
    while (!PlayMenu::instatnce) co_yield engine::WaitForSecondsRealtime(1);
    PlayMenu::instatnce->mainPanel.ContinueBtnForCheat();
    Log::Info("LoadGameContinueThenGoToMenuPart1Finish");
    co_yield engine::WaitForSecondsRealtime(waitTime);
    for (;;) {
        SceneLoader* loader = SceneLoader::instance();
        if (loader && loader->TipsLoader().StartButtonActionCheat()) break;
        co_yield engine::WaitForSecondsRealtime(1);
    }
    Log::Info("LoadGameContinueThenGoToMenuPart2Finish");
    co_yield engine::WaitForSecondsRealtime(waitTime);
    while (!SceneLoader::instance()) co_yield engine::WaitForSecondsRealtime(1);
    SceneLoader::instance()->GoToMenu2Cheat();
    Log::Info("LoadGameContinueThenGoToMenuPart3Finish");
    co_yield engine::WaitForSecondsRealtime(waitTime);
}

engine::Routine ContinueGameAndGoToMenuRoutine(int32_t howManyTime, float waitTime) {
    for (int32_t i = 0; i <= howManyTime; ++i) co_yield ContinueThenGoToMenu(waitTime);
}

}  // namespace

void DevConsoleCommands::ContinueGameAndGoToMenu(int32_t howManyTime, float waitTime) {
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) throw std::runtime_error("no scene loader to run the soak test on");
    loader->StartRoutine(ContinueGameAndGoToMenuRoutine(howManyTime, waitTime));
}

void DevConsoleCommands::ShowLauncher() { Hollowmere::Launcher::Show(false); }

void DevConsoleCommands::SetPOIHowMuchPoiinBucket(int32_t howMuchPoiinBucket) { POI::howMuchPoiinBucket = howMuchPoiinBucket; }
