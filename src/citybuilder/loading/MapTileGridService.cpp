/*
 * Builds a TileGrid under the map root and answers progress questions from it. Start replaces any
 * earlier grid, and the getters look the grid up again through a handle on each call, so they fall
 * back to plain values once the object is gone.
 */
#include "citybuilder/loading/MapTileGridService.h"

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "citybuilder/loading/TileGrid.h"
#include "engine/core/GameObject.h"
#include "mapdata/web/DataLoaderAsync.h"

void MapTileGridService::Start(engine::Transform* mapRoot, const GeoTile& topLeft, int gridSpanW, int gridSpanH) {
    // A second Start would otherwise leave the earlier grid under the map root with no handle to
    // it.
    Release();
    object_ = engine::GameObject::Create("tileGrid", mapRoot);
    auto* grid = object_->AddComponent<TileGrid>();
    // The quads lie in the grid's x-y plane; turned onto the map's ground they
    // sit just under the map's shapes (x east, z north, height up).
    object_->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    const DevConfig& dev = DevSection<DevConfig>();
    grid->startTx = topLeft.tx;
    grid->startTy = topLeft.ty;
    grid->zoom = DataLoaderAsync::ZOOM;
    grid->quadSize = static_cast<float>(dev.cityGeometry.quadSize);
    grid->w = gridSpanW;
    grid->h = gridSpanH;
    grid->skipCache = dev.webService.skipCache;
    grid->skipBuiltin = dev.webService.skipBuiltin;
    // Called last, once the fields above are filled in.
    grid->UpdateGrid();
}

TileGrid* MapTileGridService::Grid() const {
    engine::GameObject* o = object_.Get();
    return o ? o->GetComponent<TileGrid>() : nullptr;
}

// No grid counts as not complete, unlike the interface's default, which answers true.
bool MapTileGridService::GridComplete() const {
    TileGrid* grid = Grid();
    return grid && grid->GridComplete;
}
int MapTileGridService::TotalGraphicsTiles() const {
    TileGrid* grid = Grid();
    return grid ? grid->TotalGraphicsTiles : 0;
}
int MapTileGridService::CurrentGraphicTiles() const {
    TileGrid* grid = Grid();
    return grid ? grid->CurrentGraphicTiles : 0;
}

void MapTileGridService::Release() {
    if (engine::GameObject* o = object_.Get()) engine::Destroy(o);
    // Forgets the handle at once, so the getters see no grid from here on.
    object_ = {};
}
