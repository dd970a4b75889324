#pragma once
// The holder of the city's cell grids, one per loaded city, on the object
// "grids" under the map root: the area fire grid, the tile debug grid, the
// developer's fire-tile grid, the search-area cells and, while a flood event runs, the flood grid.
// It shows the burn overlay with the FIRE map layer, feeds the fire grid the
// weather and the player's area-fire unlock, and tears a flood down.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "foundation/updates/SceneSingleton.h"

// The grids are held by pointer: users that only find the holder do not
// compile every grid's header.
class BigFireCurvesConfig;
class BigFireGrid;
class FloodConfig;
class FloodGrid;
class IFireRoads;
class MapGridGenerator;
class SearchGrids;
struct CityData;
class WeatherForecast;
namespace engine {
class Transform;
}

class GridsParent : public SceneSingleton<GridsParent> {
public:
    std::unique_ptr<BigFireGrid> FireGrid;
    std::unique_ptr<MapGridGenerator> TileDebugGrid;
    std::unique_ptr<MapGridGenerator> FireTileDebugGrid;
    std::unique_ptr<::SearchGrids> SearchGrids;
    engine::Handle<engine::GameObject> HordsParent;

    // Makes the holder under the map root (a map of gridSpanW x gridSpanH
    // tiles), lays the search cells over the roads and water points and sets
    // the fire grid up from the city's merged map data.
    static GridsParent* CreateGridsParent(engine::Transform* mapRoot, int gridSpanW, int gridSpanH,
                                          const std::shared_ptr<CityData>& cityData,
                                          std::shared_ptr<const BigFireCurvesConfig> bigFireCurvesConfig,
                                          std::shared_ptr<const WeatherForecast> weather,
                                          std::shared_ptr<IFireRoads> roads);

    GridsParent();
    ~GridsParent() override;

    bool HasFloodGrid() const;
    FloodGrid* Flood() const { return floodGrid_.get(); }
    // A flood event hands its grid over.
    void SetFloodGrid(std::unique_ptr<FloodGrid> grid);
    // Makes, sets up and holds a flood grid over the fire grid's cells
    // (replacing a held one); none without a fire grid.
    FloodGrid* CreateFloodGrid(const FloodConfig& config);
    void ResetFireGrid();
    // The developer's fire-tile grid: 16 cells a tile, made on first use (the
    // fire grid paints its potential-area searches there), then shown or
    // hidden; every cell is labelled with its fire-grid cell from the map's
    // top-left tile (tileX, tileY).
    MapGridGenerator& ToggleFireTileDebugGrid(std::int64_t tileX, std::int64_t tileY);
    void ResetFloodGrid(bool dutyEnded);
    int MapGridSpanW() const { return gridSpanW_; }
    int MapGridSpanH() const { return gridSpanH_; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<FloodGrid> floodGrid_;
    engine::Subscription layers_, forecast_, weatherTime_, unlocks_;
    int gridSpanW_ = 0, gridSpanH_ = 0;
};
