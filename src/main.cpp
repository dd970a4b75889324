// The composition root: builds the engine, wires the subsystems' hooks and runs.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppInit.h"
#include "app/CameraManager.h"
#include "app/config/Config.h"
#include "app/GameStateManager.h"
#include "app/GameStateServices.h"
#include "app/SceneLoader.h"
#include "app/SplashScreen.h"
#include "start/CurrentGameFacade.h"
#include "start/CustomStartData.h"
#include "app/LEManager.h"
#include "start/StartServices.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartSteps.h"
#include "start/StartWiring.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/loading/MapMaterials.h"
#include "citybuilder/loading/MapTileGridService.h"
#include "citybuilder/loading/MapWaterService.h"
#include "citybuilder/loading/TileGrid.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/MapRootStart.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "citybuilder/traffic/TrafficCongestionUpdater.h"
#include "city/area/CityArea.h"
#include "city/area/CityModelServices.h"
#include "city/area/District.h"
#include "city/area/MapCityAreaService.h"
#include "city/view/GameCamera.h"
#include "city/view/ViewData.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewData.h"
#include "devtools/CommandManager.h"
#include "devtools/DevConsoleCommands.h"
#include "devtools/DutySwitch.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/MapDataWiring.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/PathLineFactory.h"
#include "mapdata/water/WaterCityHooks.h"
#include "citybuilder/geometry/MeshAddOns.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/duty/CitySetUpServices.h"
#include "model/people/FacesDatabase.h"
#include "model/duty/GameManager.h"
#include "model/catalogue/GameContent.h"
#include "model/story/MailType.h"
#include "model/game/ModelText.h"
#include "model/squads/Squad.h"
#include "model/duty/TimeController.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderComponents.h"
#include "engine/log/Log.h"
#include "foundation/ExprErrors.h"
#include "foundation/ExprHooks.h"
#include "foundation/MetricUnits.h"
#include "foundation/ResourcesLoader.h"
#include "foundation/UpdateSystem.h"
#include "ui/toolkit/UiToolkitWiring.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScriptedEvent.h"
#include "model/statistics/Statistics.h"
#include "model/people/TeamMember.h"
#include "foundation/UtilsGameTime.h"

namespace {

// The first scene: the intro video, then the main menu.
constexpr const char* kSplashScene = "SplashScene";
// A developer scene with Monaco's map pictures on their quads, framed by the
// border fog and seen from above (the whole-program screenshot test loads it).
constexpr const char* kMapPicturesTestScene = "MapPicturesTestScene";

// Every game scene ticks its simulated objects through its own dispatcher.
void AddUpdateSystem() { engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>(); }

// The objects every scene brings and that survive scene loads; copies in a
// later scene remove themselves.
void BuildAppFrame() {
    SceneLoader::Create();
    CameraManager::Create();
    AddUpdateSystem();
}

// The configuration store's folders and run-in-background setting are the
// engine's; the map's units read its tile size.
void ConfigureEnvironment() {
    ConfigEnvironment& env = Config::Environment();
    env.userDataFolder = [] { return engine::Paths::UserDir(); };
    env.dataFolder = [] { return engine::Paths::DataDir(); };
    env.setRunInBackground = [](bool run) { engine::Application::SetRunInBackground(run); };
    MetricUnits::SetQuadSizeProvider(
        [] { return static_cast<float>(Config::instance().devConfig.cityGeometry.quadSize); });
}

// Scripts' "Delay" queues on the current game's event queue, run when the
// duty it names ends; without a game there is nowhere to queue.
class GameScriptEventQueue : public IScriptEventQueue {
public:
    int CurrentDutyNumber() const override {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        return game ? game->dutyNumber : 0;
    }
    void AddScriptedEvent(ExprPtr expression, ExprContext context, int dutyToHappen) override {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        if (!game) throw ExprError("Delay invoked without a running game");
        game->eventQueue.push_back(std::make_shared<ScriptedEvent>(std::move(expression), std::move(context), dutyToHappen));
    }
};

// The foundation's and the model's hooks into the current game.
void WireGameModel() {
    static GameScriptEventQueue scriptEvents;
    ExprHooks::SetEventQueue(&scriptEvents);
    UpdateSystem::hooks.checkLevelData = [] {
        if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->CheckItIsOk();
    };
    UpdateSystem::hooks.gameCameraRotation = []() -> std::optional<engine::Quaternion> {
        CameraManager* cameras = CameraManager::instance();
        if (!cameras || !cameras->gameCamera) return std::nullopt;
        return cameras->gameCamera->transform()->rotation();
    };
    TeamMember::currentDutyNumber = [] {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        return game ? game->dutyNumber : 0;
    };
    TeamMember::onNewLevel = [](TeamMember& member) {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        std::shared_ptr<TeamMember> held = member.weak_from_this().lock();
        if (game && game->activeStatistics && held)
            game->activeStatistics->NotifyTeamMemberEvent(held, TeamMemberEvent::TeamMemberEventType::NEW_LEVEL);
    };
}

// The start-up steps that reach subsystems built after the application frame.
void RegisterStartUpHooks() {
    AppInit::hooks().registerMessagePackResolvers = [] { MessagePackOptions::InstallDefault(); };
    AppInit::hooks().loadAllTypes = [] {
        ModelText::SetTranslator([](const std::string& key) { return LEManager::Get(key); });
        Squad::autoPatrollingOption = [] { return Config::instance().playerConfig.options.gameplay.autoPatrolling; };
        static FacesDatabase faces = FacesDatabase::LoadPackaged(engine::Paths::DataDir());
        PersonDetails::Builder::faces = &faces;
        GameContent::instance().mailLoader = [] { return MailListData::LoadAll(); };
        GameContent::instance().LoadAllTypes();
    };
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
}

// Monaco's packaged grid: its top-left tile and its size in tiles.
void BuildMapPicturesTestScene() {
    constexpr int64_t kTopLeftTx = 8527, kTopLeftTy = 5972;
    constexpr int kGridW = 4, kGridH = 4;
    BuildAppFrame();
    const DevConfig& dev = Config::instance().devConfig;
    const float q = static_cast<float>(dev.cityGeometry.quadSize);
    // The quads lie in their parent's x-y plane; the map's root turns it onto the ground.
    auto map = engine::GameObject::Create("MapPictures");
    map->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto gridObject = engine::GameObject::Create("tileGrid", map->transform());
    auto* grid = gridObject->AddComponent<TileGrid>();
    grid->startTx = kTopLeftTx;
    grid->startTy = kTopLeftTy;
    grid->w = kGridW;
    grid->h = kGridH;
    grid->quadSize = q;
    grid->tileStyle = TileStyle::Quorvane;
    grid->skipCache = dev.webService.skipCache;
    grid->skipBuiltin = dev.webService.skipBuiltin;
    grid->UpdateGrid();
    BorderFog::Create()->Set(kGridW, kGridH);
    auto camera = engine::GameObject::Create("MapPicturesCamera");
    camera->transform()->SetPosition({kGridW * q / 2, 50, -kGridH * q / 2});
    camera->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* cam = camera->AddComponent<engine::CameraComponent>();
    cam->camera->orthographic = true;
    cam->camera->orthographicSize = (kGridH + 1) * q / 2;
    cam->camera->backgroundColor = engine::Color::Black();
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
        DevConsoleCommands::Create();
    });
    engine::SceneManager::RegisterScene(ManagementState::GAMEPLAY_SCENE, [](engine::Scene&) {
        BuildAppFrame();
        auto duty = engine::GameObject::Create("GameManager");
        auto* manager = duty->AddComponent<GameManager>();
        // The achievement checks follow the duty cycle.
        manager->ManagementStarted.Subscribe(manager, [](int32_t number) { AchievementsGranter::OnManagementStarted(number); });
        manager->DutyStarted.Subscribe(manager, [] { AchievementsGranter::OnDutyStarted(); });
        manager->DutyEnded.Subscribe(manager, [] { AchievementsGranter::OnDutyEnded(); });
        duty->AddComponent<RoadblockJams>();
        BuildMapView();
        CommandManager::Create();
        // The city is generated when a start strategy asks for it.
        auto* map = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        map->generateAtStart = false;
        map->worldMaterials = TerrabindMaterials::World();
        map->waterMaterials = TerrabindMaterials::Water();
        // Covers the world outside the map's grid once the grid is known.
        BorderFog::Create(map->transform());
    });
    engine::SceneManager::RegisterScene(kMapPicturesTestScene, [](engine::Scene&) { BuildMapPicturesTestScene(); });
}

// The campaign start's achievement goes through the game's achievement checks.
class StartAchievements : public IStartAchievements {
public:
    void GrantAchivIntern() override { AchievementsGranter::GrantAchivIntern(); }
};

// What the game states and the scene loader read of the configuration.
void WireGameStates() {
    GameStateServices::ensureConfiguration = [] { Config::instance(); };
    GameStateServices::reloadConfiguration = [] { Config::instance().Reload(); };
    GameStateServices::runCutscenesLoadUnloadScene = [] {
        return Config::instance().devConfig.optimizationConfig.runCutscenesLoadUnloadScene;
    };
    // The escape menu's autosave writes the current game through the save files.
    static CurrentGameFacade currentGame;
    GameStateServices::game = &currentGame;
    StartWiring::InstallStartStrategies();
    static StartAchievements startAchievements;
    StartServices::achievements = &startAchievements;
    // The map web-service client behind the random-district start, and the
    // map picture cache writes.
    MapDataWiring::Install();
    static GameManagerStartDuty duty;
    StartServices::duty = &duty;
    // Entering the duty state starts the duty through the gameplay scene's controller.
    static GameManagerDutyController dutyController;
    GameStateServices::dutyController = &dutyController;
    static MapRootStart mapRoot;
    StartServices::mapRoot = &mapRoot;
}

// The duty end resets the jams still growing.
class MapDutyCity : public IDutyCity {
public:
    void ClearAllCongestion() override {
        if (RoadblockJamController* jams = RoadblockJamController::instance()) jams->ClearAllCongestionImmediately();
    }
};

// Road capacities and the jams of the gameplay scene.
void WireTraffic() {
    NavConnection::SetRoadCapacityLimit(&TrafficCongestionUpdater::RoadCapacityLimit);
    static MapDutyCity city;
    DutyServices::city = &city;
}

// The map pictures: the map root's tile grid, their materials, the per-frame
// compression and trimming steps and the class-wide clean-up. Map mods'
// picture folders (TileGrid::mapModFolders) come with the mods layer, which
// is not built yet.
void WireMapPictures() {
    static MapTileGridService tileGrid;
    MapRootServices::tileGrid = &tileGrid;
    MapMaterials::Register();
    UpdateSystem::hooks.compressTileTexture = [] { CityTileMaterial::UpdateCityTileMaterialCompresTexture(); };
    UpdateSystem::hooks.reduceTileRam = [] { CityTileMaterial::CheckAndReduceRam(); };
    SceneLoader::RegisterCleanStatic("CityTileMaterial", [] { CityTileMaterial::CleanStatic(); });
}

// The duty controller's city set-up stages whose owners are written: the
// starting vehicles of a custom start and the fire layer of the map view.
// The stored or new weather forecast, the saved squads' check and the
// starting squads are the model's own stages.
class GameCitySetUp : public ICitySetUp {
public:
    std::optional<std::vector<std::string>> CustomStartVehicles() override {
        GameStateManager* manager = GameStateManager::instance();
        if (!manager || manager->startOption != StartOption::StartCustom) return std::nullopt;
        std::shared_ptr<CustomStartData> start = StartWiring::LoadCustomStartData();
        if (!start) return std::nullopt;
        return start->startingVehicles;
    }
    // The land districts' point providers make their better points one
    // district a step.
    int LandDistrictCount(const std::shared_ptr<CityArea>& area) override {
        return area ? static_cast<int>(area->Districts.size()) : 0;
    }
    void GenerateBetterPoi(const std::shared_ptr<CityArea>& area, int district) override {
        if (!area || district < 0 || district >= static_cast<int>(area->Districts.size())) return;
        District* land = area->Districts[static_cast<std::size_t>(district)].Get();
        if (std::shared_ptr<IDistrictPOI> points = land ? land->POI() : nullptr) points->GenerateBeterPoi();
    }
    void InitMapLayers() override { ViewData::ChangeLayerVisibility(MapLayer::FIRE, true); }
};

// The management state frames the main map camera on the city the map root
// is about to build (its grid is known as soon as the start strategy asks
// for the city).
class GameplayScene : public IGameplayScene {
public:
    void SetBorderFogToGrid() override {
        CityTileMap* map = CityTileMap::instance();
        BorderFog* fog = map ? map->gameObject()->GetComponentInChildren<BorderFog>() : nullptr;
        if (fog) fog->Set(map->gridSpanW, map->gridSpanH);
    }
    void InitGameCamera() override {
        CameraManager* cameras = CameraManager::instance();
        auto* camera = cameras ? dynamic_cast<GameCamera*>(cameras->gameCamera) : nullptr;
        CityTileMap* map = CityTileMap::instance();
        if (camera && map) camera->Init(map->gridSpanW, map->gridSpanH);
    }
};

void WireCitySetUp() {
    static MapCityAreaService cityArea;
    MapRootServices::city = &cityArea;
    static GameCitySetUp setUp;
    CitySetUpServices::setUp = &setUp;
    static GameplayScene gameplay;
    GameStateServices::gameplay = &gameplay;
    // The game state asks the map root's city area and the map view about the city.
    SetModelServices(std::make_shared<CityModelServices>());
}

// The water districts' meshes come from the city builder's triangulation.
engine::Routine MeshWaterPolygon(std::shared_ptr<const Polygon> polygon, std::shared_ptr<WaterMeshResponse> out,
                                 std::string name) {
    auto built = std::make_shared<MeshAddOns::MeshRespons>();
    co_yield MeshAddOns::MeshXZ(std::move(polygon), built, std::move(name), false);
    out->mesh = built->mesh;
}

// The map root loads the water tiles of its grid; the city area makes the
// water districts of them.
void WireWaterDistricts() {
    WaterCityHooks::Get().meshXZ = MeshWaterPolygon;
    // Places on the water are named by their compass word in the city.
    WaterCityHooks::Get().directionWord = [](engine::Vector3 point) {
        CityTileMap* map = CityTileMap::instance();
        CityArea* area = map ? map->cityArea.get() : nullptr;
        return area ? area->GetDirectionBaseOnPosition(point, true) : std::string("center");
    };
    static MapWaterService water;
    MapRootServices::water = &water;
}

// The game clock behind game-time waits and the console's #wait-game-seconds.
void WireGameClock() {
    Utils::SetGameplayClock(&TimeController::GameplayClock());
    engine::ConsoleRunner::GameTimeStep() = [] { return static_cast<double>(TimeController::GameTimeDelta()); };
}

void RegisterStaticCleanUps() {
    // In the loader's fixed order; the other names get theirs as their owners are written.
    SceneLoader::RegisterCleanStatic("UpdateSystem", [] { UpdateSystem::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("Navigation", [] { Navigation::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("POI", [] { POI::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("PathLineFactory", [] { PathLineFactory::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("CityData", [] { CityData::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("NavNode", [] { NavNode::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("ResourcesLoader", [] { ResourcesLoader::CleanStatic(); });
}

// The map markers of the points of interest follow the view state's points
// layer; a unit's field station counts its set-up down on its marker.
struct MapMarkerServices : PoiMarkerServices {
    void SetPoiType(engine::GameObject& marker, PoiType type, const std::shared_ptr<IObjectOnMap>& object) override {
        auto* poi = marker.GetComponent<POIObject>();
        if (!poi) poi = marker.AddComponent<POIObject>();
        poi->SetPoiType(type, object);
    }
    void SetSprite(engine::GameObject& marker, const std::string& sprite, const std::string& fullSprite) override {
        if (auto* poi = marker.GetComponent<POIObject>()) {
            poi->SetSpriteFull(fullSprite);
            poi->SetSprite(sprite);
        }
    }
    void AllowSelectionOutline(engine::GameObject& marker) override {
        if (auto* poi = marker.GetComponent<POIObject>()) poi->selectOutlineCanBeon = true;
    }
    void StartDeployment(engine::GameObject& marker, std::function<void()> onDeployed, PoiType type,
                         IMapUnit* unit) override {
        auto* deployed = marker.GetComponent<POIDeployed>();
        if (!deployed) deployed = marker.AddComponent<POIDeployed>();
        deployed->Set(std::move(onDeployed), type, unit);
    }
};

void WireMapMarkers() {
    PoiMarkerServices::Install(std::make_shared<MapMarkerServices>());
    POIObject::PoisLayerVisible() = [] { return ViewData::IsLayerVisible(MapLayer::POIS); };
    static engine::Subscription layers = ViewData::LayerVisibilityChanged.Subscribe(
        [](MapLayer layer, bool enabled) { POIObject::BroadcastLayerChange(static_cast<std::int32_t>(layer), enabled); });
}

// The path-finding facility of the whole run: graphs are added by the city
// builder, answers are delivered at the start of every frame.
void StartPathfinding() {
    static engine::Pathfinder pathfinder(engine::Pathfinder::Mode::Threaded);
    pathfinder.AttachToFrames();
}

void RegisterCommands() {
    engine::ConsoleCommand loadScene;
    loadScene.name = "LoadScene";
    loadScene.description = "Loads a scene through the loading screen";
    engine::ConsoleParam sceneName;
    sceneName.name = "sceneName";
    loadScene.params.push_back(std::move(sceneName));
    loadScene.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        if (SceneLoader* loader = SceneLoader::instance()) loader->LoadScene(std::get<std::string>(args.at(0)));
    };
    engine::Console::Instance().Register(std::move(loadScene));

    engine::ConsoleCommand showMapPictures;
    showMapPictures.name = "ShowMapPictures";
    showMapPictures.description = "Shows Monaco's map pictures with the border fog (fades, no loading screen)";
    showMapPictures.invoke = [](const std::vector<engine::ConsoleValue>&) {
        if (SceneLoader* loader = SceneLoader::instance()) loader->LoadSceneSimple(kMapPicturesTestScene);
    };
    engine::Console::Instance().Register(std::move(showMapPictures));

    // A free game on every district of a packaged city, started the way the
    // play menu starts one.
    engine::ConsoleCommand startFreeGame;
    startFreeGame.name = "StartFreeGame";
    startFreeGame.description = "Starts a free game on all districts of a packaged city";
    engine::ConsoleParam cityName;
    cityName.name = "cityFileName";
    startFreeGame.params.push_back(std::move(cityName));
    startFreeGame.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        const std::string& name = std::get<std::string>(args.at(0));
        // A file name, never a path: it stays inside the packaged city folder.
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '_' || c == '-';
        });
        if (!plain) throw std::invalid_argument("a city is named by its file name: letters, digits, '-' and '_'");
        std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(name);
        if (!city) throw std::runtime_error("no packaged city '" + name + "'");
        GameStateManager* manager = GameStateManager::instance();
        if (!manager) throw std::runtime_error("no game-state manager");
        auto start = std::make_shared<StartOnNewCityArea>(city, city, LevelDataCareerStage::JUNIOR);
        manager->SetState(std::make_shared<ManagementState>(start, false, ManagementState::GAMEPLAY_SCENE));
    };
    engine::Console::Instance().Register(std::move(startFreeGame));

    // The buttons a player presses to get into a duty, for scripts: the
    // loading screen's start (into management) and the management screen's
    // start, which this build does not have.
    engine::ConsoleCommand pressStart;
    pressStart.name = "PressLoadingStart";
    pressStart.description = "Presses the loading screen's start button once it shows";
    pressStart.invoke = [](const std::vector<engine::ConsoleValue>&) {
        if (!DutySwitch::Screens().LoadingStartButtonReady())
            throw std::runtime_error("the loading screen's start button is not shown");
        DutySwitch::Screens().PressLoadingStartButton();
    };
    engine::Console::Instance().Register(std::move(pressStart));

    engine::ConsoleCommand startDuty;
    startDuty.name = "StartDuty";
    startDuty.description = "Starts the duty of the management phase, as the management screen's start does";
    startDuty.invoke = [](const std::vector<engine::ConsoleValue>&) {
        GameManager* manager = GameManager::instance();
        if (!manager || manager->GetGameMode() != GameManager::GameMode::MANAGEMENT)
            throw std::runtime_error("no management phase to start a duty from");
        DutySwitch::Screens().StartDuty();
    };
    engine::Console::Instance().Register(std::move(startDuty));

    // For scripts that drive the map with the mouse and keys: where the main
    // map camera is, how high (its zoom), and how far that is from the last report.
    engine::ConsoleCommand showMapCamera;
    showMapCamera.name = "ShowMapCamera";
    showMapCamera.description = "Logs the main map camera's position and height and their change since the last call";
    showMapCamera.invoke = [](const std::vector<engine::ConsoleValue>&) {
        CameraManager* cameras = CameraManager::instance();
        auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr;
        if (!camera) throw std::runtime_error("no main map camera");
        static std::optional<engine::Vector3> last;
        const engine::Vector3 p = camera->Position(), was = last.value_or(p);
        engine::Log::Info(fmt::format("Map camera x={:.2f} z={:.2f} height={:.2f}; since the last report x {:+.2f}, "
                                      "z {:+.2f}, height {:+.2f}",
                                      p.x, p.z, p.y, p.x - was.x, p.z - was.z, p.y - was.y));
        last = p;
    };
    engine::Console::Instance().Register(std::move(showMapCamera));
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
        ConfigureEnvironment();
        RegisterStartUpHooks();
        AppInit::OnBeforeSceneLoadRuntimeMethod();
        RegisterScenes();
        WireGameStates();
        WireGameModel();
        WireGameClock();
        WireMapPictures();
        WireCitySetUp();
        WireTraffic();
        WireWaterDistricts();
        RegisterStaticCleanUps();
        WireMapMarkers();
        UiToolkitWiring::Install();
        StartPathfinding();
        RegisterCommands();
        engine::SceneManager::LoadScene(kSplashScene);
    });
}
