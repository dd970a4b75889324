// The composition root: reads the options, builds the engine, lets every
// library install its part into the hooks of the libraries below it (in layer
// order) and registers the scenes.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "app/AppWiring.h"
#include "app/CameraManager.h"
#include "app/GameStateManager.h"
#include "app/SceneLoader.h"
#include "app/SplashScreen.h"
#include "app/VideoManager.h"
#include "mapdata/MapDataWiring.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/ModelWiring.h"
#include "model/duty/GameManager.h"
#include "model/statistics/AchievementsGranter.h"
#include "services/analytics/LogExitState.h"
#include "start/StartWiring.h"
#include "citybuilder/CityBuilderWiring.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapPicturesTestScene.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "calls/CallsWiring.h"
#include "calls/window/CallWindow.h"
#include "city/CityWiring.h"
#include "city/weather/UnitInSnowManager.h"
#include "units/UnitsWiring.h"
#include "city/view/GameCamera.h"
#include "city/view/SelectionManager.h"
#include "incidents/IncidentsWiring.h"
#include "devtools/CommandManager.h"
#include "devtools/DevConsoleCommands.h"
#include "devtools/DevToolsWiring.h"
#include "devtools/testscenes/TestScenes.h"
#include "ui/toolkit/UiToolkitWiring.h"
#include "ui/duty/UiDutyWiring.h"
#include "ui/management/ManagementWiring.h"
#include "ui/menu/MenuWiring.h"
#include "ui/menu/scene/MenuScene.h"
#include "ui/tutorials/UiTutorialsWiring.h"
#include "onsite/OnsiteWiring.h"
#include "story/StoryWiring.h"
#include "services/ServicesWiring.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/path/Pathfinder.h"
#include "foundation/DlcBundleLoader.h"
#include "foundation/RoutineRunner.h"
#include "foundation/TemplateDatabase.h"
#include "foundation/UpdateSystem.h"

namespace {

// The first scene: the intro video, then the main menu.
constexpr const char* kSplashScene = "SplashScene";

// Each library puts its part into the hooks of the libraries below it, lowest first.
void InstallLibraries() {
    AppWiring::Install();
    MapDataWiring::Install();
    ModelWiring::Install();
    StartWiring::Install();
    CityBuilderWiring::Install();
    CityWiring::Install();
    UnitsWiring::Install();
    IncidentsWiring::Install();
    CallsWiring::Install();
    OnsiteWiring::Install();
    StoryWiring::Install();
    UiToolkitWiring::Install();
    UiDutyWiring::Install();
    ManagementWiring::Install();
    MenuWiring::Install();
    UiTutorialsWiring::Install();
    ServicesWiring::Install();
    DevToolsWiring::Install();
}

// The path-finding facility of the whole run: graphs are added by the city
// builder, answers are delivered at the start of every frame. A fixed-step
// run (headless or scripted) answers every request in the next frame, on the
// main thread: the game it plays never depends on how fast a worker ran.
void StartPathfinding() {
    static engine::Pathfinder pathfinder(engine::Time::IsFixedStep() ? engine::Pathfinder::Mode::Synchronous
                                                                     : engine::Pathfinder::Mode::Threaded);
    pathfinder.AttachToFrames();
}

// Every game scene ticks its simulated objects through its own dispatcher.
void AddUpdateSystem() { engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>(); }

// The objects every scene brings and that survive scene loads; copies in a
// later scene remove themselves.
void BuildAppFrame() {
    SceneLoader::Create();
    CameraManager::Create();
    AddUpdateSystem();
    // Routines of objects without a component of their own (frame-spread
    // event raises among them), pooled spawning and the billboard pass, and
    // the content packs' calls and clips.
    engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
    engine::GameObject::Create("DlcBundleLoader")->AddComponent<DlcBundleLoader>();
}

// The main map camera and box selection of the gameplay scene; the camera is
// framed on the city once the map root knows its tile grid.
void BuildMapView() {
    auto* camera = engine::GameObject::Create("GameCamera")->AddComponent<GameCamera>();
    if (CameraManager* cameras = CameraManager::instance()) {
        cameras->gameCamera = camera;
        cameras->SetMainCamera(camera);
    }
    engine::GameObject::Create("SelectionManager")->AddComponent<SelectionManager>();
    // The units' route lines gather under one object, hidden while the map
    // shows merged scenes.
    PathLineHolder::Current().holderObject = engine::GameObject::Create("PathLineHolder");
}

// The gameplay scene's objects: the duty controller and what it drives.
void BuildGameplayScene() {
    BuildAppFrame();
    auto duty = engine::GameObject::Create("GameManager");
    auto* manager = duty->AddComponent<GameManager>();
    // The achievement checks follow the duty cycle.
    manager->ManagementStarted.Subscribe(manager, [](int32_t number) { AchievementsGranter::OnManagementStarted(number); });
    manager->DutyStarted.Subscribe(manager, [] { AchievementsGranter::OnDutyStarted(); });
    manager->DutyEnded.Subscribe(manager, [] { AchievementsGranter::OnDutyEnded(); });
    // Where the player was when they leave the game, for analytics.
    LogExitState::AttachTo(manager);
    duty->AddComponent<RoadblockJams>();
    engine::GameObject::Create("UnitInSnowManager")->AddComponent<UnitInSnowManager>();
    // The duty's cut-scenes.
    engine::GameObject::Create("VideoManager")->AddComponent<VideoManager>();
    BuildMapView();
    CommandManager::Create();
    // The duty's calls ring here.
    CallWindow::Create();
    // The city is generated when a start strategy asks for it.
    auto* map = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
    map->generateAtStart = false;
    map->worldMaterials = TerrabindMaterials::World();
    map->waterMaterials = TerrabindMaterials::Water();
    // Covers the world outside the map's grid once the grid is known.
    BorderFog::Create(map->transform());
}

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kSplashScene, [](engine::Scene&) {
        SceneLoader::Create();
        AddUpdateSystem();
        auto splash = engine::GameObject::Create("SplashScreen");
        splash->AddComponent<SplashIntroVideo>();
        splash->AddComponent<SplashScreen>();
    });
    engine::SceneManager::RegisterScene(MainMenuState::MAIN_MENU_SCENE, [](engine::Scene&) {
        BuildAppFrame();
        GameStateManager::Create(StartOption::StartOnMainMenu);
        MenuScene::Build();
        DevConsoleCommands::Create();
    });
    engine::SceneManager::RegisterScene(ManagementState::GAMEPLAY_SCENE, [](engine::Scene&) { BuildGameplayScene(); });
    // The developer's test scenes (`LoadScene NAME`).
    engine::SceneManager::RegisterScene(TestScenes::kTasksTestScene, [](engine::Scene&) {
        BuildGameplayScene();
        TasksTestScene::Build();
    });
    engine::SceneManager::RegisterScene(TestScenes::kCallTest, [](engine::Scene&) {
        BuildAppFrame();
        CallTest::Build();
    });
    engine::SceneManager::RegisterScene(TestScenes::kRadioTestScene, [](engine::Scene&) {
        BuildAppFrame();
        RadioTestScene::Build();
    });
#ifdef CONTROLROOM_TEST_SCENES
    engine::SceneManager::RegisterScene(MapPicturesTestScene::kSceneName, [](engine::Scene&) {
        BuildAppFrame();
        MapPicturesTestScene::Build();
    });
#endif
}

}  // namespace

// The wiring test builds this file with its own entry name and runs the game in
// its process.
#ifndef CONTROLROOM_ENTRY
#define CONTROLROOM_ENTRY main
#endif

int CONTROLROOM_ENTRY(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::AppOptionsResult parsed = engine::ParseAppOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "controlroom: %s\n%s", parsed.error.c_str(), engine::AppUsage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", engine::AppUsage().c_str());
        return 0;
    }
    engine::Application app(parsed.options, argc > 0 ? argv[0] : "");
    return app.Run([] {
        InstallLibraries();
        AppInit::OnBeforeSceneLoadRuntimeMethod();
        RegisterScenes();
        StartPathfinding();
        engine::SceneManager::LoadScene(kSplashScene);
    });
}
