#include "city/CityWiring.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/GameStateManager.h"
#include "app/GameStateServices.h"
#include "app/SceneLoader.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/POIObject.h"
#include "citybuilder/lod/LodSentinel.h"
#include "city/area/CityArea.h"
#include "city/area/CityModelServices.h"
#include "city/area/District.h"
#include "city/area/MapCityAreaService.h"
#include "city/grids/GridsWiring.h"
#include "city/input/PlayerInputWiring.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "city/view/MapLodCamera.h"
#include "city/view/ViewData.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/roads/HighwaysParent.h"
#include "mapdata/roads/PathLineFactory.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/ModelServices.h"
#include "start/CustomStartData.h"
#include "start/StartWiring.h"
#include "app/scenes/SceneAssembly.h"
#include "app/GameState.h"
#include "app/CameraManager.h"
#include "city/view/GameCamera.h"
#include "city/view/SelectionManager.h"
#include "city/weather/UnitInSnowManager.h"
#include "mapdata/roads/PathLineFactory.h"
#include "engine/core/GameObject.h"

namespace {

void WireCitySetUp() {
    static MapCityAreaService cityArea;
    MapRootServices::city = &cityArea;
    // The city set-up's steps of the city: the starting vehicles of a custom
    // start, the better points of interest one land district a step, the
    // grids holder and the map view's fire layer.
    CitySetUpSteps::customStartVehicles = []() -> std::optional<std::vector<std::string>> {
        GameStateManager* manager = GameStateManager::instance();
        if (!manager || manager->startOption != StartOption::StartCustom) return std::nullopt;
        std::shared_ptr<CustomStartData> start = StartWiring::LoadCustomStartData();
        if (!start) return std::nullopt;
        return start->startingVehicles;
    };
    CitySetUpSteps::landDistrictCount = [](const std::shared_ptr<CityArea>& area) {
        return area ? static_cast<int>(area->Districts.size()) : 0;
    };
    CitySetUpSteps::generateBetterPoi = [](const std::shared_ptr<CityArea>& area, int district) {
        if (!area || district < 0 || district >= static_cast<int>(area->Districts.size())) return;
        District* land = area->Districts[static_cast<std::size_t>(district)].Get();
        if (std::shared_ptr<IDistrictPOI> points = land ? land->POI() : nullptr) points->GenerateBeterPoi();
    };
    CitySetUpSteps::createGrids = [](const std::shared_ptr<CityData>& cityData) { GridsWiring::CreateGrids(cityData); };
    CitySetUpSteps::showFireLayer = [] { ViewData::ChangeLayerVisibility(MapLayer::FIRE, true); };
    // The management state frames the main map camera on the city the map
    // root is about to build (its grid is known as soon as the start strategy
    // asks for the city).
    GameplaySceneSlots& gameplay = GameplaySceneSlots::Shared();
    gameplay.setBorderFogToGrid = [] {
        CityTileMap* map = CityTileMap::instance();
        BorderFog* fog = map ? map->gameObject()->GetComponentInChildren<BorderFog>() : nullptr;
        if (fog) fog->Set(map->gridSpanW, map->gridSpanH);
    };
    gameplay.initGameCamera = [] {
        CameraManager* cameras = CameraManager::instance();
        auto* camera = cameras ? dynamic_cast<GameCamera*>(cameras->gameCamera) : nullptr;
        CityTileMap* map = CityTileMap::instance();
        if (camera && map) camera->Init(map->gridSpanW, map->gridSpanH);
    };
    // The game state asks the map root's city area and the map view about the city.
    static CityModelServices modelCity;
    ModelSeams::city = &modelCity;
    // Places on the water are named by their compass word in the city.
    WaterCityHooks::Get().directionWord = [](engine::Vector3 point) {
        CityTileMap* map = CityTileMap::instance();
        CityArea* area = map ? map->cityArea.get() : nullptr;
        return area ? area->GetDirectionBaseOnPosition(point, true) : std::string("center");
    };
}

// The map markers of the points of interest follow the view state's points layer.
void WireMapMarkers() {
    POIObject::PoisLayerVisible() = [] { return ViewData::IsLayerVisible(MapLayer::POIS); };
    static engine::Subscription layers = ViewData::LayerVisibilityChanged.Subscribe(
        [](MapLayer layer, bool enabled) { POIObject::BroadcastLayerChange(static_cast<std::int32_t>(layer), enabled); });
    // The road meshes follow the traffic layer, the map root's building root the buildings layer.
    static engine::Subscription roads = ViewData::LayerVisibilityChanged.Subscribe([](MapLayer layer, bool enabled) {
        HighwaysParent::BroadcastLayerChange(static_cast<std::int32_t>(layer), enabled);
        if (CityTileMap* map = CityTileMap::instance()) map->HandleLayerChange(static_cast<std::int32_t>(layer), enabled);
        if (layer != MapLayer::MERGED_SCENES) return;
        // Merged or not at the main map camera's height under the new setting.
        GameManager* duty = GameManager::instance();
        CameraManager* cameras = CameraManager::instance();
        auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr;
        if (duty && duty->cityArea && camera) duty->cityArea->OnCameraZoomChanged(camera->Position().y);
    });
}

// The map's detail groups switch as the main map camera moves.
void WireLodCamera() {
    static MapLodCamera camera;
    LodSentinel::camera = &camera;
}

// For scripts that drive the map with the mouse and keys: where the main map
// camera is, how high (its zoom), and how far that is from the last report.
void RegisterShowMapCamera() {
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
    engine::Console::Instance().RegisterDeveloper(std::move(showMapCamera));
}

// For scripts that look at one map layer at a time, also the layers no
// switch of the duty screen reaches (the road meshes' traffic layer): sets a
// layer's visibility as a switch would.
void RegisterSetMapLayer() {
    engine::ConsoleCommand c;
    c.name = "SetMapLayer";
    c.description = "Shows or hides a map layer: SetMapLayer TRAFFIC false";
    engine::ConsoleParam layer;
    layer.name = "layer";
    layer.kind = engine::ConsoleParamKind::Enum;
    for (std::int32_t i = 0; i < ViewData::kLayerCount; ++i)
        layer.enumValues.push_back({ViewData::LayerName(static_cast<MapLayer>(i)), i});
    engine::ConsoleParam shown;
    shown.name = "shown";
    shown.kind = engine::ConsoleParamKind::Bool;
    c.params = {layer, shown};
    c.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        const auto layer = static_cast<MapLayer>(std::get<std::int32_t>(args.at(0)));
        const bool on = std::get<bool>(args.at(1));
        ViewData::ChangeLayerVisibility(layer, on);
        engine::Log::Info(fmt::format("Map layer {} {}", ViewData::LayerName(layer), on ? "shown" : "hidden"));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(c));
}

// The duty cycle's camera, map-view and route-line steps, over the city
// builder's duty city (its traffic and hazards).
class CityDuty : public IDutyCity {
public:
    explicit CityDuty(IDutyCity& below) : below_(below) {}
    bool AnyTileBurning() const override { return GridsWiring::AnyTileBurning() || below_.AnyTileBurning(); }
    bool FloodOnMap() const override { return GridsWiring::FloodOnMap() || below_.FloodOnMap(); }
    void ResetFloodGrid() override {
        GridsWiring::ResetFloodGrid();
        below_.ResetFloodGrid();
    }
    void ClearAllCongestion() override { below_.ClearAllCongestion(); }
    void RaiseCameraZoom() override {
        if (MapCamera* camera = Camera()) camera->TriggerOnZoomChanged(camera->Position().y);
    }
    void SetDutyClamp(bool firstTimeCampane) override {
        CameraManager* cameras = CameraManager::instance();
        if (auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr)
            camera->SetDutyClamp(firstTimeCampane, true);
    }
    void ResetMapFilters() override { ViewData::ChangeFilter(true, ManagementObject::ObjectType::NONE); }
    void ClearViewData() override { ViewData::Clear(); }
    void AttachPathLineWidth(bool attach) override {
        // Attached once at most: a second attach replaces the first.
        pathLineWidth_.Disconnect();
        if (!attach) return;
        if (MapCamera* camera = Camera())
            pathLineWidth_ = camera->OnZoomChanged.Subscribe([](float height) { PathLineFactory::ChangeLineWidth(height); });
    }

private:
    static MapCamera* Camera() {
        CameraManager* cameras = CameraManager::instance();
        return cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr;
    }
    IDutyCity& below_;
    engine::Subscription pathLineWidth_;
};

void WireDutyCity() {
    static CityDuty city(DutyServices::city ? *DutyServices::city : Seam<IDutyCity>::Default());
    DutyServices::city = &city;
}

// The city's class-wide state goes with the scene that made it.
void WireCleanUps() {
    SceneLoader::RegisterCleanStatic("CityArea", [] { CityArea::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("District", [] { District::CleanStatic(); });
}

}  // namespace

namespace {
void AddSceneParts() {
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::DutyCompanions, "units in snow",
                       [](engine::Scene&) {
                           engine::GameObject::Create("UnitInSnowManager")->AddComponent<UnitInSnowManager>();
                       });
    // The main map camera and box selection; the camera is framed on the city
    // once the map root knows its tile grid. The units' route lines gather
    // under one object, hidden while the map shows merged scenes.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::MapView, "map view", [](engine::Scene&) {
        auto* camera = engine::GameObject::Create("GameCamera")->AddComponent<GameCamera>();
        if (CameraManager* cameras = CameraManager::instance()) {
            cameras->gameCamera = camera;
            cameras->SetMainCamera(camera);
        }
        engine::GameObject::Create("SelectionManager")->AddComponent<SelectionManager>();
        PathLineHolder::Current().holderObject = engine::GameObject::Create("PathLineHolder");
    });
}
}  // namespace

void CityWiring::Install() {
    AddSceneParts();
    WireDutyCity();
    WireCleanUps();
    WireCitySetUp();
    WireMapMarkers();
    WireLodCamera();
    RegisterShowMapCamera();
    RegisterSetMapLayer();
    PlayerInputWiring::Install();
    GridsWiring::Install();
}
