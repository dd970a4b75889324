#pragma once
// The map root's tile-picture grid: a "tileGrid" child of the map root with a
// TileGrid filled from the settings, started at once.
#include "citybuilder/loading/MapRootServices.h"
#include "engine/core/GameObject.h"

class TileGrid;

class MapTileGridService : public IMapTileGrid {
public:
    void Start(engine::Transform* mapRoot, const GeoTile& topLeft, int gridSpanW, int gridSpanH) override;
    bool GridComplete() const override;
    int TotalGraphicsTiles() const override;
    int CurrentGraphicTiles() const override;
    void Release() override;
    // The grid of the current generation, or null.
    TileGrid* Grid() const;

private:
    engine::Handle<engine::GameObject> object_;
};
