#pragma once
// The area fire over the whole city on cells finer than the map tiles. Each
// cell holds a fire energy, fuel and the ignition energy it still needs; fire
// spreads from burning cells into neighbouring road cells with weights set by
// the wind, burns fuel, stops spreading in rain and is put out by units. The
// grid answers the units', incidents' and screens' questions about the fire,
// draws the burn and extinguishing overlays, and runs the big-fire scenes'
// markers (which follow the fire, split where it spreads far and merge where
// they meet). Runs only in a duty; main thread only.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/grids/BigFireCurvesConfig.h"
#include "city/grids/HazardServices.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/maths/Array2D.h"
#include "foundation/updates/IUpdatable.h"

class CityPointNode;
class MapGridGenerator;
class IVerifyEventHandlers;
struct MinigridData;
class WeatherForecast;
namespace engine {
class Transform;
}

// The road graph as the fire sees it.
class IFireRoads {
public:
    virtual ~IFireRoads() = default;
    // Where the road graph's nodes lie.
    virtual std::vector<engine::Vector3> RoadNodePositions() const = 0;
    // Switches the path-finding points in the square of the side around a centre.
    virtual void SetWalkable(engine::Vector3 centre, float side, bool walkable) = 0;
    virtual CityPointNode* FirstPointNode(engine::Vector3 centre, float side) const = 0;
};

enum class FireGridViewState : int { HIDE = 0, FUEL = 1, INIT_ENERGY = 2, FIRE = 3, EXTINGUISH = 4 };
const char* FireGridViewStateName(FireGridViewState state);

class BigFireGrid : public IUpdatable {
public:
    using Cell = engine::Vector2Int;

    static constexpr double UPDATE_INTERVAL = 1.0;
    static inline float EXTINCTION_THRESHOLD = 0.01f;
    // Developer switch: each fire update logs how long it took.
    static inline bool debuginProfiling = false;
    static constexpr int DISTANCE_TO_EVACUATE = 2;
    static constexpr const char* BIG_FIRE_INCIDENT_ID = "rep_bigfire";
    static constexpr const char* BURNING_CAR_INCIDENT_ID = "rep_burningcar";
    static constexpr int ZOOM = 18;
    static constexpr float SCENE_MERGE_DISTANCE = 1.0f;
    static constexpr float SCENE_SPLIT_DISTANCE = 2.5f;
    static constexpr float ALPHA = 0.5f;
    static inline const engine::Color BURNED_COLOR{0, 0, 0, ALPHA};
    static inline const engine::Color SAFE_COLOR{0, 0, 1, ALPHA};
    static inline const engine::Color EVAC_COLOR{0.5f, 0, 1, ALPHA};
    static inline const engine::Color ERROR_COLOR{1, 1, 0, ALPHA};
    static inline const engine::Color NOT_BURNING_COLOR{0, 1, 0, 0.1f};

    // Raised when AddFire has recorded its scene, and when an evacuation
    // incident was spawned.
    static inline engine::Event<> StartBurning;
    static inline engine::Event<> EvacuationIncidentSpawned;
    // The scene-change check: the listeners still on StartBurning.
    static void VerifyHandlers(IVerifyEventHandlers& verifier);

    // Tuning: the values before Init; Init takes the configuration's.
    float BURNED_OUT_THRESHOLD = 0.5f;
    double TRANSMISSION_PER_SEC = static_cast<double>(0.2f);
    double ENERGY_PER_FUEL_UNIT = 8;
    double PROPAGATION_THRESHOLD = 5;
    double ENERGY_EMISSION_FACTOR = 1;
    double SLOWDOWN_CAP = 1;
    int AMOUNT_OF_GRID_TO_CHECK_POTENTIAL = 0;
    float SPAWNCHANCE = 0;
    bool spawnDebugGrid = false;
    bool affectRoadGraph = true;
    bool debugFireValues = false;
    std::string evacuationIncidentId = "rep_evacfire";

    bool BigFireUnlocked = false;
    bool FireSpreadingStopped = false;
    bool HasWaterCell = false;
    FireGridViewState State = FireGridViewState::HIDE;

    // Where routines of the grid run; the scene's routine runner unless set.
    std::function<void(engine::Routine)> startRoutine;
    // Whether the duty runs (the tick does nothing otherwise); the duty
    // controller's game mode unless set.
    std::function<bool()> inDuty;
    // Whether the FIRE map layer is shown (the burn overlay is refreshed only then).
    std::function<bool()> fireLayerVisible;
    // The fire-tile debug overlay of the holder, painted by the potential-area search.
    MapGridGenerator* fireTileDebugGrid = nullptr;

    BigFireGrid();
    ~BigFireGrid() override;

    // Builds the grid from the city's map data over a map of gridSpanW x
    // gridSpanH tiles; without data it logs and keeps no cells.
    void Init(engine::Transform* parent, int mapGridSpanW, int mapGridSpanH,
              std::shared_ptr<const BigFireCurvesConfig> curves, std::shared_ptr<const MinigridData> data,
              std::shared_ptr<const WeatherForecast> weather, std::shared_ptr<IFireRoads> roads);
    // The water flags of one map tile (its index on the tile grid), as the
    // tile's data-style picture gives them for n x n cells: [i][k] for the
    // cell i east and k north of the tile's south-west corner.
    struct WaterTile {
        int ix = 0, iy = 0;
        std::function<std::vector<std::vector<bool>>(int n)> waterFlags;
    };
    engine::Routine SetWaterArray(std::vector<WaterTile> tiles);
    void UpdateWeatherForecast(std::shared_ptr<const WeatherForecast> forecast);
    void UpdateWeatherTime(int time);

    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::LARGE_AREA_SIMULATION; }
    // The tick with an explicit game-time step (CustomUpdate passes the clock's).
    void Tick(double gameTimeDelta);
    void UpdateFire(double dt);
    // The burn overlay's three layers from the current values.
    void RefreshBurnOverlay();

    // ---- queries
    Cell FireGridCell(engine::Vector3 position) const;
    engine::Vector3 FireGridCellCenter(Cell cell) const;
    engine::Vector3 FireGridCellCenter(engine::Vector2 cell) const;
    Cell VectorToGridIndex(engine::Vector2 planePoint) const;
    std::vector<Cell> FireGridCellsInRange(Cell cell, int range) const;
    bool OnGrid(int x, int y) const;
    bool OnGrid(Cell c) const { return OnGrid(c.x, c.y); }
    float GetFire(Cell c) const;
    float GetFuel(Cell c) const;
    float GetInitEnergy(Cell c) const;
    float GetMaxAdjacentFire(Cell c) const;
    bool HasRoad(Cell c) const;
    bool IsInWater(Cell c) const;
    bool IsWaterAround(engine::Vector3 position) const;
    bool IsFireSafe(engine::Vector3 position) const;
    bool IsBurning(Cell c) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    int CellsPerTile() const { return cellsPerTile; }
    float CellSize() const { return cellSize_; }
    int GridSpanW() const { return gridSpanW; }
    int GridSpanH() const { return gridSpanH; }
    const std::vector<Cell>& BurningTiles() const { return burningTiles; }
    Array2D<double> CopyInitEnergy() const { return initEnergy; }
    CityPointNode* GetFirstPointNode(engine::Vector3 position) const;
    std::optional<Cell> FindSafeCell(engine::Vector3 startingPosition, int maxRange, const std::vector<Cell>& ignore) const;
    engine::Routine GetClosestWaterCellInRange(engine::Vector3 position, float maxDistance,
                                               std::shared_ptr<engine::RoutineResponse<std::optional<engine::Vector3>>> result);
    // The number of rings GetClosestWaterCellInRange searches for a distance.
    int WaterSearchRange(float maxDistance) const;

    // ---- changes (cells off the grid are ignored)
    void IncreaseInitEnergy(Cell c, double value);
    void DecreaseFire(Cell c, double value);
    void AddFuel(Cell c, double value);
    void StartExtinguishingCell(Cell c);
    void StopExtinguishingCell(Cell c);
    void ToggleRoadsForTile(Cell c, bool walkable);
    void ResetGrid();
    // Registers the grid with the update dispatcher (once).
    void Register();
    void ToggleState();
    void ShowGrid();
    void HideGrid();

    // ---- fire starts, incidents and scenes
    engine::Routine AddFire(int px, int py, double fireValue, bool forceBurn);
    engine::Routine UpdateFireMarkers();
    int CountPotentialArea(Cell start);
    std::shared_ptr<IBigFireScene> GetSceneForIncident(const std::shared_ptr<IHazardIncident>& incident) const;
    std::shared_ptr<IBigFireScene> GetNearestBurningScene(engine::Vector3 position) const;
    engine::Vector3 GetNearestBurningCellFromScene(const std::shared_ptr<IBigFireScene>& scene, engine::Vector3 position,
                                                   const std::vector<Cell>& bannedPositions) const;
    engine::Vector3 GetNearestCellForScene(const std::shared_ptr<IBigFireScene>& scene, Cell position,
                                           const std::vector<Cell>& bannedPositions) const;
    engine::Vector3 GetNearestBurningCell(engine::Vector3 v, const std::vector<Cell>& bannedPositions) const;
    struct SceneEntry {
        std::shared_ptr<IBigFireScene> scene;
        engine::Vector3 position;
    };
    static std::vector<std::vector<std::shared_ptr<IBigFireScene>>> MergeGroups(std::vector<SceneEntry> recorded);
    const std::vector<SceneEntry>& BigFireScenes() const { return bigFireScenes; }
    void RecordScene(std::shared_ptr<IBigFireScene> scene, engine::Vector3 position);
    std::shared_ptr<IHazardIncident> lastFireIncident, lastEvacuationIncident;
    bool FireMarkerUpdateInProgress() const { return fireMarkerUpdateInProgress; }

    // The overlays (null before Init).
    MapGridGenerator* FireBurnGrid() const { return fireBurnGrid.get(); }
    MapGridGenerator* AnimatedGrid() const { return animatedGrid.get(); }
    MapGridGenerator* FireValuesGrid() const { return fireValuesGrid.get(); }
    bool IsSet() const { return width_ > 0 && height_ > 0; }
    // The game-time step of the last fire update.
    double LastUpdateDt() const { return lastUpdateDt_; }
    const BigFireCurvesConfig* Curves() const { return fireCurves.get(); }
    // The forecast the fire reads and its current hour (none before one is set).
    const WeatherForecast* Weather() const { return weather.get(); }
    int WeatherTime() const { return time; }

private:
    void LightCell(Cell c);
    void PutOut(Cell c);
    void Transfer(int ix, int iy, double amount);
    void EvacuationCheck(int x, int y);
    void SetEvacuationMarks();
    void StartSpawn(std::string type, Cell c, float chance);
    engine::Routine SpawnInCell(std::string type, Cell c, float chance);
    engine::Routine CreateScene(std::shared_ptr<IHazardIncident> incident, engine::Vector3 position,
                                HazardResponse<std::shared_ptr<IBigFireScene>> out);
    void Start(engine::Routine routine);
    void ShowState();
    void ColorState();
    engine::Color FireColor(int x, int y) const;
    void RefreshExtinguishing(Cell c);
    int SceneIndex(const std::shared_ptr<IBigFireScene>& scene) const;
    void RemoveScene(const std::shared_ptr<IBigFireScene>& scene);

    int width_ = 0, height_ = 0;
    int cellsPerTile = 4;
    int gridSpanW = 0, gridSpanH = 0;
    float cellSize_ = 1;
    double timeToUpdate = UPDATE_INTERVAL;
    int time = 0;
    std::shared_ptr<const WeatherForecast> weather;
    std::shared_ptr<const BigFireCurvesConfig> fireCurves;
    std::shared_ptr<IFireRoads> roads;

    Array2D<double> fire, fuel, initEnergy, initialFuel, initialInitEnergy;
    Array2D<int> extinguish;
    Array2D<char> fireSafe, evacSpawnable, somethingSpawned, burningSpawned, hasRoad, isWater;
    // Per-cell membership of the burning and counted lists.
    Array2D<char> burningFlag, usedFlag;
    // Cells whose evacuation check ran since the marks were last set.
    Array2D<char> evacuationChecked_;
    std::vector<Cell> burningTiles;
    std::vector<Cell> usedBurningTiles;

    std::vector<SceneEntry> bigFireScenes;
    std::vector<std::vector<Cell>> clusters;  // parallel to the scenes of the last marker update
    std::vector<std::shared_ptr<IBigFireScene>> clusterScenes;
    bool fireMarkerUpdateInProgress = false;

    std::unique_ptr<MapGridGenerator> fireValuesGrid, fireBurnGrid, animatedGrid;
    std::array<Array2D<float>, 3> burnLayers_;  // the burn overlay's values per layer
    std::array<std::vector<Cell>, 3> burnChanged_;  // per layer: the cells whose values the last refresh changed
    bool registered_ = false;
    double lastUpdateDt_ = 0;
};
