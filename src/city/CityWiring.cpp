#include "city/CityWiring.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapRootServices.h"
#include "city/area/CityArea.h"
#include "city/area/CityModelServices.h"
#include "city/area/District.h"
#include "city/area/MapCityAreaService.h"
#include "city/grids/GridsWiring.h"
#include "city/input/PlayerInputWiring.h"
#include "city/CityViewParts.h"
#include "city/view/CityDutySeam.h"
#include "city/view/GameCamera.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/CitySetUpServices.h"
#include "model/game/ModelServices.h"
#include "start/CustomStartData.h"
#include "start/StartWiring.h"
#include "app/CameraManager.h"
#include "city/view/GameCamera.h"
#include "engine/core/GameObject.h"
#include "city/area/AreaCommands.h"
#include "city/area/DistrictPoiCommands.h"
#include "city/grids/GridCommands.h"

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

// The city's class-wide state goes with the scene that made it.
void WireCleanUps() {
    SceneLoader::RegisterCleanStatic("CityArea", [] { CityArea::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("District", [] { District::CleanStatic(); });
}

}  // namespace

void CityWiring::Install() {
    GridCommands::Register();
    AreaCommands::Register();
    DistrictPoiCommands::Register();
    CityViewParts::AddSceneParts();
    CityDutySeam::Install();
    WireCleanUps();
    WireCitySetUp();
    CityViewParts::WireMapMarkers();
    CityViewParts::WireLodCamera();
    PlayerInputWiring::Install();
    GridsWiring::Install();
}
