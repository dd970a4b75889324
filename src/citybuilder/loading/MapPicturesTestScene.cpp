#include "citybuilder/loading/MapPicturesTestScene.h"

#include <cstdint>

#include "app/state/GameStateServices.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "citybuilder/loading/BorderFog.h"
#include "citybuilder/loading/TileGrid.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"

// Monaco's packaged grid: its top-left tile and its size in tiles.
void MapPicturesTestScene::Build() {
    constexpr int64_t kTopLeftTx = 8527, kTopLeftTy = 5972;
    constexpr int kGridW = 4, kGridH = 4;
    // The scene is entered straight from the menu, not through the scene
    // loader: the menu's demo city, destroyed on the way, told every city load
    // to end. This grid is a new load.
    MapRootThreads::END_THREADS = false;
    const DevConfig& dev = DevSection<DevConfig>();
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
