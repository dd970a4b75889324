#pragma once
// A flood on the fire grid's cells: water starts in chosen cells, flows each
// update from a flooded cell into one randomly chosen dry land neighbour and
// dries up slowly. A flooded cell closes its roads, stops the road units in it
// and times out the scenes standing in it; a cell that dries opens its roads,
// frees its units and may spawn an after-flood incident. While cells burn,
// flooded cells damp the fire. Made by a flood event, held by the grids
// holder until Deinit; main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "city/grids/MapGridGenerator.h"
#include "engine/core/Math.h"
#include "foundation/maths/Array2D.h"
#include "foundation/updates/IUpdatable.h"
#include "mapdata/MapServices.h"

class BigFireGrid;
namespace engine {
class Transform;
}

class FloodGrid : public IUpdatable, public IFloodGrid {
public:
    using Cell = engine::Vector2Int;
    static constexpr float UPDATE_INTERVAL = 0.3f;

    class WaterTransfer {
    public:
        WaterTransfer(int ix, int iy, FloodGrid* grid) : ixOffset(ix), iyOffset(iy), floodGrid(grid) {}
        bool Transfer(int ix, int iy, float water, float nextFlood) const;
        bool CanTransfer(int ix, int iy, float nextFlood) const { return Transfer(ix, iy, 0, nextFlood); }
        int ixOffset, iyOffset;
        FloodGrid* floodGrid;
    };

    // Whether the duty runs; the duty controller's game mode unless set.
    std::function<bool()> inDuty;
    // Where the incident spawns run; the scene's routine runner unless set.
    std::function<void(engine::Routine)> startRoutine;

    FloodGrid() = default;
    ~FloodGrid() override;

    void Init(engine::Transform* parent, int mapGridSpanW, int mapGridSpanH, BigFireGrid& fireGrid, FloodConfig config);
    void Deinit(bool dutyEnded);
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::LARGE_AREA_SIMULATION; }
    void Tick(float gameTimeDelta);
    void UpdateWater(float dt);

    void StartFlood(engine::Vector3 position);
    void StartFlood(int px, int py);
    Cell FloodCell(engine::Vector3 position) const;
    bool IsFloodCell(engine::Vector3 position) const override;
    bool IsFloodOnMap() const { return !floodTiles.empty(); }
    bool TransferWater(int ix, int iy, const WaterTransfer& waterTransfer, float water, float nextFlood);
    bool IsNaturalWater(int x, int y);
    bool OnGrid(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    float CellSize() const { return cellSize_; }
    float Level(Cell c) const { return OnGrid(c.x, c.y) ? flood(c.x, c.y) : 0.0f; }
    float Visual(Cell c) const { return OnGrid(c.x, c.y) ? floodVisual(c.x, c.y) : 0.0f; }
    double InitEnergy(Cell c) const { return OnGrid(c.x, c.y) ? initEnergy(c.x, c.y) : 0.0; }
    const std::vector<Cell>& FloodTiles() const { return floodTiles; }
    float IncidentSpawnChance() const { return incidentSpawnChance; }
    const FloodConfig& Settings() const { return config; }
    MapGridGenerator* Overlay() const { return floodGrid.get(); }
    bool isSet = false;

    // Tries the after-flood incident of a dried cell (step of the drying).
    void TryAfterFloodIncident(Cell c);

private:
    void SetUpCell(Cell c);
    void DryCell(Cell c, bool dutyEnded);
    bool TrySpawnBuildingIncident(Cell c);
    bool TrySpawnRoadIncident(Cell c);
    void Start(engine::Routine routine);
    void Queue(Cell c);

    FloodConfig config;
    float timeToUpdate = UPDATE_INTERVAL;
    std::vector<Cell> floodTiles;
    std::vector<Cell> tilesToSpawn;
    std::size_t floodIterator = 0;
    std::unique_ptr<MapGridGenerator> floodGrid;
    BigFireGrid* bigFire = nullptr;
    Array2D<float> flood, floodVisual;
    Array2D<double> initEnergy;
    // The water-district cache (0 not asked, 1 land, 2 water) and the
    // membership of the queued and flooded lists (0 neither, 1 queued, 2 flooded).
    Array2D<char> isWater, listed;
    int width_ = 0, height_ = 0;
    int gridSpanW = 0, gridSpanH = 0;
    int cellsPerTile = 4;
    float cellSize_ = 1;
    float visualMultiplicator = 0.2f;
    std::vector<WaterTransfer> transfers;
    float incidentSpawnChance = 1e-9f;
    bool registered_ = false;
};
