#include "city/CityViewParts.h"

#include <cstdint>

#include "app/CameraManager.h"
#include "app/scenes/SceneAssembly.h"
#include "app/state/GameState.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/POIObject.h"
#include "citybuilder/lod/LodSentinel.h"
#include "city/area/CityArea.h"
#include "city/view/CameraSortingSettings.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "city/view/MapLodCamera.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewData.h"
#include "city/weather/UnitInSnowManager.h"
#include "engine/core/GameObject.h"
#include "mapdata/roads/HighwaysParent.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/duty/GameManager.h"

void CityViewParts::AddSceneParts() {
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::DutyCompanions, "units in snow",
                       [](engine::Scene&) {
                           engine::GameObject::Create("UnitInSnowManager")->AddComponent<UnitInSnowManager>();
                       });
    // The main map camera and box selection; the camera is framed on the city
    // once the map root knows its tile grid. The units' route lines gather
    // under one object, hidden while the map shows merged scenes.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::MapView, "map view", [](engine::Scene&) {
        auto* camera = engine::GameObject::Create("GameCamera")->AddComponent<GameCamera>();
        camera->gameObject()->AddComponent<CameraSortingSettings>();
        if (CameraManager* cameras = CameraManager::instance()) {
            cameras->gameCamera = camera;
            cameras->SetMainCamera(camera);
        }
        engine::GameObject::Create("SelectionManager")->AddComponent<SelectionManager>();
        PathLineHolder::Current().holderObject = engine::GameObject::Create("PathLineHolder");
    });
}

// The map markers of the points of interest follow the view state's points layer.
void CityViewParts::WireMapMarkers() {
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
void CityViewParts::WireLodCamera() {
    static MapLodCamera camera;
    LodSentinel::camera = &camera;
}
