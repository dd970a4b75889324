// The running game's city side across libraries: the map root's services, the
// city set-up and its clean-ups, the player input and the cameras, the grids
// and the weather, as the libraries above the city join them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include "city/area/District.h"
#include "engine/core/Time.h"
#include "model/duty/DutyServices.h"
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <set>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "app/CameraManager.h"
#include "app/config/Config.h"
#include "app/loading/SceneLoader.h"
#include "app/state/GameStateServices.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "foundation/geo/GeoTiling.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "mapdata/water/WaterArea.h"
#include "model/game/SpawnedPois.h"
#include "city/view/GameCamera.h"
#include "engine/console/Console.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewData.h"
#include "city/grids/SearchGrids.h"
#include "mapdata/SearchGridParent.h"
#include "model/duty/CitySetUpServices.h"
#include "city/area/CityModelServices.h"
#include "calls/radio/CallsModelServices.h"
#include "units/UnitsModelServices.h"
#include "ui/toolkit/popup/ToolkitModelServices.h"
#include "citybuilder/loading/POIObject.h"
#include "mapdata/water/PortPOI.h"
#include "engine/core/Engine.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/PathLineFactory.h"
#include "foundation/assets/ResourcesLoader.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "city/area/CityArea.h"
#include "city/view/MapCamera.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/TimeController.h"
#include "model/duty/WeatherForecast.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"
#include "model/squads/ISquadUnit.h"
#include "tests/game/StagedMarker.h"
#include "engine/ui/UiSystem.h"
#include "model/squads/VehicleInstance.h"
#include "mapdata/roads/NavNode.h"
#include "tests/units/SceneTestSupport.h"
#include "units/spawn/DutySquads.h"
#include "units/scene/UnitsPoiMarkerActions.h"
#include "units/unit/Unit.h"
#include "city/grids/GridsParent.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/BigFireGrid.h"
#include "citybuilder/loading/TileGrid.h"
#include "mapdata/tiles/CityData.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/game/ModelServices.h"
#include "engine/render/Texture.h"
#include "foundation/ui/DisplaySettings.h"
#include "model/input/IMapViewInput.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/MapTileGridService.h"
#include "tests/game/CompositionRootRun.h"

namespace {

TEST(CompositionRoot, CleanUpsBeforeTheGameplaySceneReachEveryOwner) {
    RunGameOnce();
    ProbeUpdatable queued;
    UpdateSystem::AddUpdateable(&queued);
    ResourcesLoader::listAudioClipNotInCashe.Add("left_over", nullptr);
    auto roadNode = NavNode::Create(7, {}, nullptr, false);
    Navigation::navnodes[7] = roadNode.get();
    struct Provider : POI {
        Provider() : POI(nullptr, 4) {}
        void Init(std::int64_t) override {}
        void SpawnPois(engine::GameObject*) override {}
    } provider;
    PathLineFactory::CreateLine({{0, 0, 0}, {1, 0, 0}}, "left over", PathLineFactory::PathLineType::OUTER, nullptr,
                                false);
    SceneLoader::ODCleanStatic1All();
    EXPECT_TRUE(POI::AllPOI().empty());
    EXPECT_TRUE(PathLineFactory::allPathLineFromFactory().empty());
    EXPECT_EQ(UpdateSystem::PendingAdds(), 0u);
    EXPECT_EQ(ResourcesLoader::listAudioClipNotInCashe.Count(), 0);
    EXPECT_TRUE(NavNode::AllNavNodes().empty());
    EXPECT_TRUE(Navigation::navnodes.empty());
}

// The map root's services are called as the map root calls them, on a map
// root of their own: each must do its work, which no default does.
TEST(CompositionRoot, MapRootServicesLayThePicturesLoadTheWaterAndBuildTheCityArea) {
    RunGameOnce();
    auto childNamed = [](engine::GameObject* root, const std::string& name) -> engine::GameObject* {
        for (engine::Transform* child : root->transform()->children())
            if (child->gameObject()->name == name) return child->gameObject();
        return nullptr;
    };
    engine::Handle<engine::GameObject> root(engine::GameObject::Create("WiringMapRoot"));
    const GeoTile topLeft = GeoTiling().tileForLatLon(43.73, 7.42, DataLoaderAsync::ZOOM);

    // The pictures: a grid of the asked span under the map root, with the
    // configured quad size, not complete before any picture came; released with it.
    IMapTileGrid& grid = MapRootServices::TileGrid();
    grid.Start(root->transform(), topLeft, 2, 1);
    engine::GameObject* laid = childNamed(root.Get(), "tileGrid");
    ASSERT_NE(laid, nullptr) << "the map root lays the pictures";
    TileGrid* tiles = laid->GetComponent<TileGrid>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->w, 2);
    EXPECT_EQ(tiles->h, 1);
    EXPECT_EQ(tiles->quadSize, 8.0f) << "the developer document's quad size";
    EXPECT_FALSE(grid.GridComplete()) << "no picture has arrived yet";
    grid.Release();

    // The water: loaded by a loader under the map root, handed over when done
    // (the default hands over none at once); without a map root none, said as an error.
    IMapWater& water = MapRootServices::Water();
    int handed = 0;
    water.StartLoading(root->transform(), topLeft, 1, 1, false, [&](std::shared_ptr<WaterArea>) { ++handed; });
    EXPECT_NE(childNamed(root.Get(), "waterLoader"), nullptr) << "the map root loads the water tiles of its grid";
    {
        engine::LogCapture log;
        int withoutRoot = 0;
        water.StartLoading(nullptr, topLeft, 1, 1, false, [&](std::shared_ptr<WaterArea> area) {
            withoutRoot += area ? 100 : 1;
        });
        EXPECT_EQ(withoutRoot, 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Water not loaded: no map root"));
    }

    // The city area: made under the map root by the city area factory, even
    // of no districts (the default makes none). The game run has ended, which
    // stops every city load: a new load is under way here.
    auto city = std::make_shared<CityAreaResult>();
    const bool ended = MapRootThreads::END_THREADS.exchange(false);
    struct Host : engine::Component {};
    root->AddComponent<Host>()->StartRoutine(MapRootServices::City().CreateCityArea(
        root->transform(), std::make_shared<DistrictsData>(), 1, 1, nullptr, {}, nullptr,
        std::make_shared<SpawnedPois>(), city));
    // The factory sorts the tiles on a worker; the area comes in the first
    // frame after the worker is done. Stepped at the fixed frame step, a frame
    // waits for the worker, so the wait counts frames whatever the machine's load.
    const float wallClock = engine::Time::fixedStep();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    for (int i = 0; i < 20 && !city->area; ++i) engine::Engine::Frame();
    engine::Time::SetFixedStep(wallClock);
    MapRootThreads::END_THREADS = ended;
    EXPECT_NE(city->area, nullptr) << "the map root builds its city through the city area factory";
    EXPECT_NE(childNamed(root.Get(), "cityArea"), nullptr);
    EXPECT_EQ(city->districtCount, 0);

    engine::Destroy(root.Get());
    engine::Engine::Frame();
    EXPECT_EQ(handed, 0) << "a load replaced by a newer one hands nothing over";
}

TEST(CompositionRoot, PathRequestsAreAnsweredFrameByFrame) {
    RunGameOnce();
    engine::Pathfinder* facility = engine::Pathfinder::Active();
    ASSERT_NE(facility, nullptr);
    int answers = 0;
    auto path = engine::Path::Create({0, 0, 0}, {1, 0, 0}, [&](const std::shared_ptr<engine::Path>&) { ++answers; });
    facility->StartPath(path);
    facility->WaitForSearches();
    engine::Engine::Frame();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(path->error) << "no city graph is loaded";
}

TEST(CompositionRoot, CitySetUpAndMapRootReachTheirOwners) {
    RunGameOnce();
    EXPECT_TRUE(WaterCityHooks::Get().meshXZ) << "the water districts' meshes come from the city builder";
    ASSERT_TRUE(WaterCityHooks::Get().directionWord) << "places on the water are named by the city's compass words";
    EXPECT_EQ(WaterCityHooks::Get().directionWord({1, 0, -1}), "center") << "no city yet";
    ASSERT_NE(CitySetUpServices::setUp, nullptr);
    ICitySetUp& setUp = CitySetUpServices::SetUp();
    // Not a custom start: the starting squads come from the city.
    EXPECT_FALSE(setUp.CustomStartVehicles().has_value());
    // The map layers' set-up switches the fire layer on.
    ViewData::ChangeLayerVisibility(MapLayer::FIRE, false);
    setUp.InitMapLayers();
    EXPECT_TRUE(ViewData::IsLayerVisible(MapLayer::FIRE));
    ViewData::Clear();
}

TEST(CompositionRoot, GameStateAsksTheMapRootsCityAndTheMapView) {
    RunGameOnce();
    // Each part of the game state's questions is answered by its own library.
    EXPECT_NE(dynamic_cast<CityModelServices*>(ModelSeams::city.get()), nullptr)
        << "the game state's city questions reach the city area and the map view";
    EXPECT_NE(dynamic_cast<UnitsModelServices*>(ModelSeams::units.get()), nullptr) << "the units on the map";
    EXPECT_NE(dynamic_cast<CallsModelServices*>(ModelSeams::dispatchers.get()), nullptr) << "the radio's dispatchers";
    EXPECT_NE(dynamic_cast<ToolkitModelServices*>(ModelSeams::toasts.get()), nullptr) << "the toast panel";
    EXPECT_TRUE(ModelSeams::screens.Installed()) << "the management screens";
    // The map view's filter follows the game state's service filter.
    ModelCity().ChangeFilter(ManagementObject::ObjectType::MEDICAL);
    EXPECT_EQ(ViewData::CurrentFilterMode(), ManagementObject::ObjectType::MEDICAL);
    ViewData::Clear();
}

TEST(CompositionRoot, StationMarkersFollowThePointsLayerAndCountFieldStationsDown) {
    RunGameOnce();
    // Stations, hospitals and ports, spawned as the map spawns them, draw
    // their packaged pictures on the map.
    const struct {
        PoiType type;
        const char* icon;
    } kMarkers[] = {{PoiType::HOSPITAL, "i_hospital"},
                    {PoiType::PORT, "i_port"},
                    {PoiType::PORT, "i_harbor"},
                    {PoiType::POLICE_STATION, "i_station"},
                    {PoiType::FIRE_STATION, "i_firestation"}};
    for (const auto& m : kMarkers) {
        SCOPED_TRACE(m.icon);
        auto place = std::make_shared<PortPOI>(engine::Vector3{1, 0, -1});
        engine::Handle<engine::GameObject> spawned = POI::SpawnMarker(nullptr, "marker", place, m.type, m.icon,
                                                                      false, 1);
        ASSERT_TRUE(spawned.Get());
        auto drawn = spawned.Get()->GetComponentsInChildren<engine::SpriteRendererComponent>(true);
        ASSERT_EQ(drawn.size(), 1u) << "nothing draws the marker";
        const auto& sprite = drawn.front()->renderer->sprite;
        ASSERT_TRUE(sprite && sprite->texture) << "the picture is not packaged";
        EXPECT_EQ(sprite->name, std::string("Graphics/Icons/POIs/") + m.icon);
        // Destroyed now, it still hears the layer event below till the frame ends.
        engine::Object::Destroy(spawned.Get());
    }
    auto object = engine::GameObject::Create("marker");
    PoiMarkerServices::Current().SetPoiType(*object, PoiType::HOSPITAL, nullptr);
    auto* marker = object->GetComponent<POIObject>();
    ASSERT_NE(marker, nullptr) << "the marker services are installed";
    marker->SetSprite("i_hospital");
    ViewData::LayerVisibilityChanged.Invoke(MapLayer::POIS, false);
    EXPECT_EQ(marker->color, marker->inActiveColor) << "the layer event reaches the markers";
    bool deployed = false;
    PoiMarkerServices::Current().StartDeployment(*object, [&] { deployed = true; }, PoiType::FIRE_STATION, nullptr);
    EXPECT_FALSE(deployed) << "set-up takes its time";
    ASSERT_NE(object->GetComponent<POIDeployed>(), nullptr);
    engine::Object::Destroy(object.Get());
    EXPECT_NE(dynamic_cast<UnitsPoiMarkerActions*>(&IPoiMarkerActions::Current()), nullptr)
        << "the screens' marker actions keep the units' trips and the field station's report";
}

// Scripts get into a duty through the console as a player would through the
// buttons; with nothing to press the commands refuse.
TEST(CompositionRoot, ScriptsPressTheDutyButtonsThroughTheConsole) {
    RunGameOnce();
    const struct {
        const char* line;
        const char* failure;
    } kCases[] = {
        {"PressLoadingStart", "the loading screen's start button is not shown"},
        {"StartDuty", "no management phase to start a duty from"},
    };
    for (const auto& c : kCases) {
        const engine::ConsoleResult result = engine::Console::Instance().Execute(c.line);
        EXPECT_EQ(result.status, engine::ConsoleStatus::Failed) << c.line;
        EXPECT_THAT(result.message, testing::HasSubstr(c.failure)) << c.line;
    }
}

TEST(CompositionRoot, TheEscapeMenuStopsAndRestartsTheDutyClock) {
    RunGameOnce();
    TimeController::Reset();
    TimeController::SetTimeSpeed2();
    IGameStateFacade& game = GameStateServices::Game();
    game.StopGame();
    EXPECT_TRUE(game.Paused());
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::PAUSE);
    game.UnStopGame();
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::TWO);
    TimeController::Reset();
}

// A map unit that only has its squad.
class CompositionUnit : public ISquadUnit {
public:
    void TellOnRadio(const std::string&) override {}
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
    std::shared_ptr<Squad> GetSquad() const override { return squad; }
    std::shared_ptr<Squad> squad = std::make_shared<Squad>();
};

TEST(CompositionRoot, PlayerInputReadsTheMapViewAndTheMapCameraReachesTheSelection) {
    RunGameOnce();
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    ASSERT_NE(manager->userInput(), nullptr) << "the duty controller has its input";
    auto game = std::make_shared<LevelData>();
    manager->SetLevelData(game);
    manager->SetGameMode(GameManager::GameMode::MANAGEMENT);

    // The input reads the map view's filter: placing dispatchers moves no unit.
    ViewData::SetCurrentFilterMode(ManagementObject::ObjectType::DISPATCHER);
    engine::LogCapture log;
    manager->userInput()->MapLmbClick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Preventym move vehicle when add dispatchers"));
    ViewData::SetCurrentFilterMode(ManagementObject::ObjectType::NONE);

    // The keyboard pan reaches the main map camera.
    CameraManager* cameras = CameraManager::instance();
    if (!cameras) cameras = CameraManager::Create();
    CameraBase* before = cameras->gameCamera;
    auto cameraObject = engine::GameObject::Create("GameCamera");
    auto* camera = cameraObject->AddComponent<GameCamera>();
    cameras->gameCamera = camera;
    InputServices::MapView().SetKeyboardMovement(1, -1);
    EXPECT_EQ(camera->wsadMovement, engine::Vector2(1, -1));

    // The loading tips switch the input's keys off through the current game.
    GameStateServices::Game().SetKeyInputEnabled(false);
    EXPECT_FALSE(InputServices::keyInputEnabled);
    GameStateServices::Game().SetKeyInputEnabled(true);
    EXPECT_TRUE(InputServices::keyInputEnabled);

    // The camera's keys follow the input's switch.
    ASSERT_TRUE(MapCamera::keyInputEnabled);
    InputServices::keyInputEnabled = false;
    EXPECT_FALSE(MapCamera::keyInputEnabled());
    InputServices::keyInputEnabled = true;
    EXPECT_TRUE(MapCamera::keyInputEnabled());

    // The camera's pointer test is the interface's.
    ASSERT_TRUE(GameCamera::hooks().pointerOverInterface);
    EXPECT_EQ(GameCamera::IsPointerOverObject(), engine::UiSystem::Main().IsPointerOverWidget());

    // Control and a digit on the camera make a control group of the selection.
    CompositionUnit unit;
    manager->SelectUnitWithoutDeselect(&unit, false);
    ASSERT_TRUE(GameCamera::hooks().createUnitGroup);
    GameCamera::hooks().createUnitGroup(4);
    ASSERT_TRUE(game->unitGroups[4]);
    EXPECT_EQ(*game->unitGroups[4], std::vector<std::shared_ptr<Squad>>{unit.squad});
    EXPECT_EQ(unit.squad->groupIds, std::vector<int>{4});

    // The box selection counts and clears the duty controller's selection.
    ASSERT_TRUE(SelectionManager::hooks().selectedUnitCount && SelectionManager::hooks().deselectAllUnits);
    EXPECT_EQ(SelectionManager::hooks().selectedUnitCount(), 1);
    SelectionManager::hooks().deselectAllUnits();
    EXPECT_TRUE(manager->SelectedUnits().empty());

    manager->DeselectAllUnits();
    cameras->gameCamera = before;
    engine::Object::Destroy(cameraObject.Get());
    engine::Object::Destroy(object.Get());
}

// The weather's seams: the game state's weather tags read the current
// forecast through the city's services, and a new forecast stops the duty's
// units whose vehicle type is held by it.
TEST(CompositionRoot, WeatherReachesTheGameStateAndTheDutysUnits) {
    RunGameOnce();
    auto forecast = std::make_shared<WeatherForecast>();
    forecast->temperature.assign(12, -8.0f);
    forecast->precipitation.assign(12, 30.0f);
    forecast->windSpeed.assign(12, 4.0f);
    forecast->windDir.assign(12, 0.0f);
    forecast->clouds.assign(12, 90.0f);
    forecast->storm.assign(12, false);
    forecast->changeRainToSnow = true;
    auto game = std::make_shared<LevelData>();
    game->weatherData = forecast;
    {
        SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });
        const std::map<std::string, float> tags = LevelDataHelper::GetCurrentWeatherConditions(0);
        EXPECT_EQ(tags, (std::map<std::string, float>{{"Cold", 0.8f}, {"Day", 1.0f}, {"Snow", 1.0f}}));
    }

    auto cityObject = engine::GameObject::Create("city");
    auto* city = cityObject->AddComponent<CityArea>();
    SeamSwap onTheMap(DutySquads::Current().cityArea, [city] { return city; });
    auto squad = std::make_shared<Squad>("snowed", false);
    squad->Name = "Snowed";
    squad->vehicle = std::make_shared<VehicleInstance>("ve_polcar");  // stopped by snow from 24 mm/h
    ModelUnits().SpawnSquad(squad, nullptr);
    auto* unit = dynamic_cast<Unit*>(squad->unit);
    ASSERT_NE(unit, nullptr);
    DutyServices::Units().EvaluateWeatherPenalty(*forecast, 0);
    EXPECT_TRUE(unit->IsImmobilizedByWeather()) << "the duty's units are evaluated against the forecast";
    forecast->precipitation[1] = 0.0f;
    DutyServices::Units().EvaluateWeatherPenalty(*forecast, 1);
    EXPECT_FALSE(unit->IsImmobilized());
    ModelUnits().RemoveSquadFromMap(squad);
    engine::Object::Destroy(cityObject.Get());
}

// The city set-up's grids stage makes the grids holder from the city's map
// data; the map root's water step marks its fire grid's water from a tile's
// data-style picture; the duty asks it whether something burns or is flooded
// and has the flood reset; the F key cycles the fire grid's views.
TEST(CompositionRoot, TheGridsHolderComesFromTheCitySetUpAndAnswersTheDuty) {
    RunGameOnce();
    auto city = std::make_shared<CityData>();
    city->minigridData = std::make_shared<MinigridData>();
    city->minigridData->resolution = 4;
    city->minigridData->fireFuel.assign(8, std::vector<double>(8, 100));
    city->minigridData->fireInitEnergy.assign(8, std::vector<double>(8, 50));
    CitySetUpServices::SetUp().CreateGridsAndSpawner(city);
    GridsParent* holder = GridsParent::instance();
    ASSERT_NE(holder, nullptr) << "the grids stage makes the holder";
    ASSERT_TRUE(holder->FireGrid && holder->FireGrid->IsSet()) << "its fire grid is set up from the map data";
    EXPECT_EQ(holder->FireGrid->Width(), 8);
    EXPECT_FLOAT_EQ(LiveIncidentServices::FireFuel().FuelAt(holder->FireGrid->FireGridCellCenter(BigFireGrid::Cell{5, 5})), 100)
        << "the scene hints read the fire grid's fuel";

    EXPECT_FALSE(DutyServices::City().AnyTileBurning());
    engine::RoutineRunnerForTests runner;
    runner.Start(holder->FireGrid->AddFire(2, 2, 50, true));
    runner.RunToEnd();
    EXPECT_TRUE(DutyServices::City().AnyTileBurning()) << "the duty asks the fire grid";
    ASSERT_TRUE(UnitFireGridServices::Grid().Exists()) << "the units' idle fire behaviour reads the city's grid";
    EXPECT_GT(UnitFireGridServices::Grid().GetMaxAdjacentFire(holder->FireGrid->FireGridCellCenter(BigFireGrid::Cell{2, 3})), 0)
        << "the fire next to the cell";
    FloodGrid* flood = holder->CreateFloodGrid(FloodConfig());
    ASSERT_NE(flood, nullptr);
    flood->inDuty = [] { return true; };
    flood->StartFlood(5, 5);
    flood->Tick(1);
    EXPECT_TRUE(DutyServices::City().FloodOnMap()) << "the duty asks the flood grid";
    DutyServices::City().ResetFloodGrid();
    EXPECT_FALSE(holder->HasFloodGrid()) << "the duty end resets the flood";
    EXPECT_FALSE(DutyServices::City().FloodOnMap());

    // A map root whose one tile shows the sea south of Monaco.
    auto root = engine::GameObject::Create("mapRoot");
    auto tiles = engine::GameObject::Create("tileGrid", root->transform());
    auto* grid = tiles->AddComponent<TileGrid>();
    auto* quad = engine::GameObject::Create("quad", tiles->transform())->AddComponent<CityTileMaterial>();
    quad->geoTile = GeoTile(8529, 5976, 0, 0, 0, 0, 14);
    grid->allTiles.push_back(quad);
    EXPECT_FALSE(holder->FireGrid->HasWaterCell);
    runner.Start(MapRootServices::City().SetFireGridWater(root->transform()));
    runner.RunToEnd();
    EXPECT_TRUE(holder->FireGrid->HasWaterCell) << "the map root's water step reaches the fire grid";
    EXPECT_TRUE(holder->FireGrid->IsInWater({1, 1}));

    ASSERT_TRUE(InputServices::toggleFireGrid) << "the F key's hook";
    InputServices::toggleFireGrid();
    EXPECT_EQ(holder->FireGrid->State, FireGridViewState::FUEL);
    engine::Destroy(root.Get());
    engine::Destroy(holder->gameObject());
}

TEST(CompositionRoot, TheGridsHolderLaysSearchCellsThatTickFollowTheSearchAreasLayerAndTheMKey) {
    RunGameOnce();
    auto city = std::make_shared<CityData>();
    city->minigridData = std::make_shared<MinigridData>();
    city->minigridData->resolution = 4;
    city->minigridData->fireFuel.assign(8, std::vector<double>(8, 100));
    city->minigridData->fireInitEnergy.assign(8, std::vector<double>(8, 50));
    CitySetUpServices::SetUp().CreateGridsAndSpawner(city);
    GridsParent* holder = GridsParent::instance();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->SearchGrids, nullptr) << "the holder makes the search cells";
    SearchGrids& search = *holder->SearchGrids;
    EXPECT_EQ(search.GridWidth(), 8);
    // A search claims the cell under its marker (this map has no roads).
    ISearchScene scene;
    std::vector<SearchGrid*> cells = search.GetCellsForIncident(1, {2.5f, -2.5f}, scene);
    ASSERT_EQ(cells.size(), 1u);
    cells[0]->AssignGridResolver(std::make_shared<GridResolver>(&scene, 120));
    ViewData::ChangeLayerVisibility(MapLayer::SEARCH_AREAS, true);
    EXPECT_TRUE(SearchGridParent::AllColliderNeedToBeEnable) << "the search-areas layer reaches the search cells";
    SearchGridParent::HandleLayerChange(SearchGridParent::SEARCH_AREAS, true);  // the tick alone is checked below
    auto dispatcher = engine::GameObject::Create("updateSystem");
    auto* updates = dispatcher->AddComponent<UpdateSystem>();
    updates->StartStep();
    updates->FrameStep();
    EXPECT_TRUE(cells[0]->SpriteEnabled()) << "the update dispatcher ticks the search cells";
    engine::Destroy(dispatcher.Get());
    ViewData::ChangeLayerVisibility(MapLayer::SEARCH_AREAS, false);
    EXPECT_FALSE(SearchGridParent::AllColliderNeedToBeEnable);
    ASSERT_TRUE(InputServices::toggleSearchGrid) << "the M key's hook";
    ASSERT_TRUE(search.GetMapGrid()->Active());
    InputServices::toggleSearchGrid();
    EXPECT_FALSE(search.GetMapGrid()->Active()) << "the M key hides the search cells";
    engine::Destroy(holder->gameObject());
}

}  // namespace
