/*
 * Owns the city's grids and ties them to the level's events. CreateGridsParent adds the component,
 * whose Awake makes the fire grid and subscribes it to layer, weather and unlock changes, then
 * builds the debug and search grids and starts the fire grid with the city's data. A flood grid
 * comes later through CreateFloodGrid, one at a time, and borrows the fire grid, so it must go
 * first.
 */
#include "city/grids/GridsParent.h"

#include <chrono>

#include "city/grids/BigFireGrid.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/GridTemplates.h"
#include "city/grids/MapGridGenerator.h"
#include "city/grids/SearchGrids.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "mapdata/tiles/CityData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"

using engine::Log;

GridsParent::GridsParent() = default;
GridsParent::~GridsParent() = default;

bool GridsParent::HasFloodGrid() const { return floodGrid_ && floodGrid_->isSet; }

void GridsParent::Awake() {
    SceneSingleton<GridsParent>::Awake();
    // A second holder stays without a fire grid, which CreateGridsParent takes as failure.
    if (!IsRegisteredInstance()) return;
    FireGrid = std::make_unique<BigFireGrid>();
    layers_ = ViewData::LayerVisibilityChanged.Subscribe([this](MapLayer layer, bool visible) {
        if (layer != MapLayer::FIRE || !FireGrid) return;
        if (visible)
            FireGrid->ShowGrid();
        else
            FireGrid->HideGrid();
    });
    // This handler and the two below use FireGrid unchecked, which holds because it is made above
    // and OnDestroy disconnects them before releasing it.
    forecast_ = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [this](const std::shared_ptr<WeatherForecast>& w) { FireGrid->UpdateWeatherForecast(w); });
    weatherTime_ = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t t) { FireGrid->UpdateWeatherTime(t); });
    unlocks_ = ProgressData::UnlockedFeatures.Subscribe(
        [this](ProgressData& progress) { FireGrid->BigFireUnlocked = progress.areaFireUnlocked; });
}

void GridsParent::OnDestroy() {
    layers_.Disconnect();
    forecast_.Disconnect();
    weatherTime_.Disconnect();
    unlocks_.Disconnect();
    // The city goes with the holder: its roads and units need no reopening.
    floodGrid_.reset();
    // Released after the flood grid, which keeps a raw pointer to it.
    FireGrid.reset();
    SearchGrids.reset();
    SceneSingleton<GridsParent>::OnDestroy();
}

// Returns null if the component can't be added or isn't the registered instance. The game object
// owns the holder, so the pointer lasts no longer than that object.
GridsParent* GridsParent::CreateGridsParent(engine::Transform* mapRoot, int gridSpanW, int gridSpanH,
                                            const std::shared_ptr<CityData>& cityData,
                                            std::shared_ptr<const BigFireCurvesConfig> bigFireCurvesConfig,
                                            std::shared_ptr<const WeatherForecast> weather,
                                            std::shared_ptr<IFireRoads> roads) {
    const auto started = std::chrono::steady_clock::now();
    GridTemplates::Register();
    // One holder per city: the one of a city loaded before goes.
    if (GridsParent* old = instance()) engine::Destroy(old->gameObject());
    engine::GameObject* object = engine::GameObject::Create("grids").Get();
    auto* holder = object->AddComponent<GridsParent>();
    if (!holder || !holder->FireGrid) return nullptr;
    holder->gridSpanW_ = gridSpanW;
    holder->gridSpanH_ = gridSpanH;
    holder->TileDebugGrid = MapGridGenerator::Builder().SetCellsPerTile(1).Build();
    holder->SearchGrids = std::make_unique<::SearchGrids>();
    holder->SearchGrids->startRoutine = [holder](engine::Routine r) { holder->StartRoutine(std::move(r)); };
    // Sets the flag from the progress already loaded; later unlocks arrive through the
    // subscription made in Awake.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData(); game && game->progressData)
        holder->FireGrid->BigFireUnlocked = game->progressData->areaFireUnlocked;
    // The grids' routines end with the holder, so none outlives its grid.
    holder->FireGrid->startRoutine = [holder](engine::Routine r) { holder->StartRoutine(std::move(r)); };
    holder->FireGrid->Register();
    if (mapRoot) object->transform()->SetParent(mapRoot, false);
    holder->HordsParent = engine::GameObject::Create("HordsParent", object->transform());
    // Reads roads before FireGrid->Init below takes them by move.
    holder->SearchGrids->Init(object->transform(), gridSpanW, gridSpanH,
                              roads ? roads->RoadNodePositions() : std::vector<engine::Vector3>{},
                              HazardServices::City().WaterSearchPoints());
    Log::Info("GridsParent1");
    holder->FireGrid->Init(object->transform(), gridSpanW, gridSpanH, std::move(bigFireCurvesConfig),
                           cityData ? cityData->minigridData : nullptr, std::move(weather), std::move(roads));
    Log::Info("GridsParent2");
    holder->TileDebugGrid->Init(object->transform(), gridSpanW, gridSpanH, true, true, "tileDebug");
    Log::Info("GridsParent3");
    holder->TileDebugGrid->EnableSprites();
    Log::Info("GridsParent4");
    holder->SearchGrids->Register();
    Log::Info("GridsParent5");
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Log::Info("Init grid parent " + std::to_string(ms.count()) + " ms");
    return holder;
}

// Deinit(false) lets the replaced flood open its roads, free its units and perhaps leave incidents
// before the assignment destroys it. An empty pointer just removes the current flood.
void GridsParent::SetFloodGrid(std::unique_ptr<FloodGrid> grid) {
    if (floodGrid_ && floodGrid_.get() != grid.get()) floodGrid_->Deinit(false);
    floodGrid_ = std::move(grid);
}

// Null until the fire grid is set, since the flood takes its size and cells per tile from it. The
// result stays owned by the holder and ends when the flood is next replaced or reset.
FloodGrid* GridsParent::CreateFloodGrid(const FloodConfig& config) {
    if (!FireGrid || !FireGrid->IsSet()) return nullptr;
    auto grid = std::make_unique<FloodGrid>();
    grid->startRoutine = [this](engine::Routine r) { StartRoutine(std::move(r)); };
    grid->Init(transform(), gridSpanW_, gridSpanH_, *FireGrid, config);
    // The new grid has no flooded cells yet, so the old one opening its roads here can't undo any
    // of its closings.
    SetFloodGrid(std::move(grid));
    return floodGrid_.get();
}

void GridsParent::ResetFireGrid() {
    if (FireGrid) FireGrid->ResetGrid();
}

// Builds the grid on the first call; each call then toggles it and writes the labels anew for the
// given tile. Tile 3,5 starts at 48,80, so cell 2,1 reads 50 over 81.
MapGridGenerator& GridsParent::ToggleFireTileDebugGrid(std::int64_t tileX, std::int64_t tileY) {
    constexpr int kCellsPerTile = 16;
    if (!FireTileDebugGrid) {
        FireTileDebugGrid = MapGridGenerator::Builder().SetCellsPerTile(kCellsPerTile).Build();
        FireTileDebugGrid->Init(transform(), gridSpanW_, gridSpanH_, true, true, "tileFireDebug");
        FireTileDebugGrid->EnableSprites();
        if (FireGrid) FireGrid->fireTileDebugGrid = FireTileDebugGrid.get();
    }
    MapGridGenerator& grid = *FireTileDebugGrid;
    grid.ToggleMapGrid();
    grid.Colorize([](int, int) { return engine::Color{0, 1, 1, 0.3f}; });
    const std::int64_t tx = tileX * kCellsPerTile, ty = tileY * kCellsPerTile;
    grid.UpdateValuesText([tx, ty](int x, int y) { return std::to_string(tx + x) + "\n" + std::to_string(ty + y); });
    return grid;
}

// Unlike OnDestroy, this opens the roads and frees the units, as the city lives on. With dutyEnded
// true no after-flood incident is tried.
void GridsParent::ResetFloodGrid(bool dutyEnded) {
    if (!floodGrid_) return;
    floodGrid_->Deinit(dutyEnded);
    floodGrid_.reset();
}
