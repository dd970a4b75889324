#include "citybuilder/CityBuilderWiring.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/loading/SceneLoader.h"
#include "citybuilder/geometry/MeshAddOns.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/loading/MapMaterials.h"
#include "citybuilder/loading/MapPicturesTestScene.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/loading/MapRootStart.h"
#include "citybuilder/loading/MapTileGridService.h"
#include "citybuilder/loading/MapWaterService.h"
#include "citybuilder/loading/POIObject.h"
#include "citybuilder/loading/WayTrafficLook.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "citybuilder/loading/TileCommands.h"
#include "citybuilder/traffic/TrafficCommands.h"
#include "citybuilder/traffic/TrafficCongestionUpdater.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/GameObject.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/MapServices.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/DutyDiagnostics.h"
#include "start/StartServices.h"
#include "app/scenes/SceneAssembly.h"
#include "app/state/GameState.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapPicturesTestScene.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "model/duty/GameManager.h"
#include "engine/core/GameObject.h"

namespace {

// Road capacities and the jams of the gameplay scene, drawn with the map's
// jam materials.
void WireTraffic() {
    NavConnection::SetRoadCapacityLimit(&TrafficCongestionUpdater::RoadCapacityLimit);
    static WayTrafficLook look;
    TrafficSegment::look = &look;
}

// The map pictures: the map root's tile grid, their materials, the per-frame
// compression and trimming steps and the class-wide clean-up. Map mods'
// picture folders (TileGrid::mapModFolders) come with the mods layer.
void WireMapPictures() {
    static MapTileGridService tileGrid;
    MapRootServices::tileGrid = &tileGrid;
    MapMaterials::Register();
    UpdateSystem::hooks.compressTileTexture = [] { CityTileMaterial::UpdateCityTileMaterialCompresTexture(); };
    UpdateSystem::hooks.reduceTileRam = [] { CityTileMaterial::CheckAndReduceRam(); };
    SceneLoader::RegisterCleanStatic("CityTileMaterial", [] { CityTileMaterial::CleanStatic(); });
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
    static MapWaterService water;
    MapRootServices::water = &water;
}

void RegisterShowMapPictures() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowMapPictures", "Shows Monaco's map pictures with the border fog (fades, no loading screen)",
        [](const std::vector<engine::ConsoleValue>&) {
            if (SceneLoader* loader = SceneLoader::instance())
                loader->LoadSceneSimple(MapPicturesTestScene::kSceneName);
        }));
}

}  // namespace

namespace {
void AddSceneParts() {
    // The duty controller's jams at roadblocks.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::DutyCompanions, "roadblock jams",
                       [](engine::Scene&) {
                           if (GameManager* duty = GameManager::instance()) duty->gameObject()->AddComponent<RoadblockJams>();
                       });
    // The city is generated when a start strategy asks for it; the border fog
    // covers the world outside the map's grid once the grid is known.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::CityMap, "city map", [](engine::Scene&) {
        auto* map = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        map->generateAtStart = false;
        map->worldMaterials = TerrabindMaterials::World();
        map->waterMaterials = TerrabindMaterials::Water();
        BorderFog::Create(map->transform());
    });
#ifdef CONTROLROOM_TEST_SCENES
    SceneAssembly::Add(MapPicturesTestScene::kSceneName, 0, "application frame",
                       [](engine::Scene&) { SceneAssembly::BuildAppFrame(); });
    SceneAssembly::Add(MapPicturesTestScene::kSceneName, 1, "map pictures",
                       [](engine::Scene&) { MapPicturesTestScene::Build(); });
#endif
}
}  // namespace

void CityBuilderWiring::Install() {
    AddSceneParts();
    static MapRootStart mapRoot;
    StartServices::mapRoot = &mapRoot;
    WireTraffic();
    WireMapPictures();
    WireWaterDistricts();
    RegisterShowMapPictures();
    DutyDiagnostics::Add("citybuilder", {[] { CityTileMap::ShowMemoryLogs(); }, {}});
    TrafficCommands::Register();
    TileCommands::Register();
}
