/*
 * Simulates a fire spreading over a grid of cells that each hold fuel, ignition energy and fire.
 * Init has to build the arrays first; after that Tick counts down game time and calls UpdateFire,
 * which walks burningTiles, passes energy to neighbours through Transfer and burns fuel. LightCell
 * and PutOut keep the burning flags and the roads in step with that list. UpdateFire also starts
 * UpdateFireMarkers, a routine that assigns burning cells to incident scenes and moves, ends,
 * merges or splits those scenes over several frames. Overlays and queries read the same arrays.
 */
#include "city/grids/BigFireGrid.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <deque>
#include <numbers>
#include <random>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "city/view/ViewData.h"
#include "engine/core/FrameBudget.h"
#include "engine/log/Log.h"
#include "foundation/maths/GridFunctions.h"
#include "foundation/maths/Heatmap.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/assets/ShaderUtils.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/tiles/MinigridData.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/duty/TimeController.h"
#include "model/duty/WeatherForecast.h"
#include "city/grids/MapGridGenerator.h"
#include "foundation/maths/GridCell.h"

using engine::Log;
using engine::Vector3;
using Cell = BigFireGrid::Cell;

namespace {

// A cell that has ignited holds this ignition energy (a single-precision value widened).
const double kIgnited = static_cast<double>(-0.0001f);

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// lambda takes unsigned char because std::tolower is undefined for negative values.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

float Distance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Curves that spread fully, keep every fire and show it as it is: used when
// the grid is given no curves.
std::shared_ptr<const BigFireCurvesConfig> NeutralCurves() {
    // Built once on first use and shared by every grid that has no curves of its own.
    static const auto curves = [] {
        auto c = std::make_shared<BigFireCurvesConfig>();
        c->fireCurve = c->burningOutCurve = c->burnedOutCurve = {{{0, 0}, {1, 1}}};
        c->fireDecayOnRain = c->fireDecayOnFuel = {{{0, 1}}};
        return c;
    }();
    return curves;
}

// The map data's rows as a transposed grid [x, y]; false when the rows are
// not rectangular. Non-finite values read as 0 and are counted.
bool Transpose(const std::vector<std::vector<double>>& rows, Array2D<double>& out, int& nonFinite) {
    // An empty outer list or an empty first row also fails. The output is not touched until every
    // row length has been checked.
    if (rows.empty() || rows.front().empty()) return false;
    const std::size_t w = rows.front().size();
    for (const auto& row : rows)
        if (row.size() != w) return false;
    out = Array2D<double>(static_cast<int>(w), static_cast<int>(rows.size()), 0.0);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < w; ++x) {
            // The indices swap here: two rows of three values become a 3 by 2 array, and
            // rows[1][2] lands at (2, 1). After this, Rows() is the extent in x and Columns() the
            // extent in y.
            double v = rows[y][x];
            if (!std::isfinite(v)) {
                ++nonFinite;
                v = 0;
            }
            out(static_cast<int>(x), static_cast<int>(y)) = v;
        }
    return true;
}

}  // namespace

const char* FireGridViewStateName(FireGridViewState state) {
    switch (state) {
        case FireGridViewState::HIDE: return "HIDE";
        case FireGridViewState::FUEL: return "FUEL";
        case FireGridViewState::INIT_ENERGY: return "INIT_ENERGY";
        case FireGridViewState::FIRE: return "FIRE";
        case FireGridViewState::EXTINGUISH: return "EXTINGUISH";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "?";
}

BigFireGrid::BigFireGrid() = default;

void BigFireGrid::VerifyHandlers(IVerifyEventHandlers& verifier) {
    verifier.VerifyUnhooked(StartBurning.SubscriberCount(), "StartBurning");
}

BigFireGrid::~BigFireGrid() {
    // The update system was given a plain this pointer, so the grid has to withdraw it before it
    // is destroyed.
    if (registered_) UpdateSystem::RemoveUpdateable(this);
}

void BigFireGrid::Register() {
    // A second call does nothing, so the grid is not added, and ticked, twice.
    if (registered_) return;
    UpdateSystem::AddUpdateable(this);
    registered_ = true;
}

// ---- set-up -------------------------------------------------------------------

void BigFireGrid::Init(engine::Transform* parent, int mapGridSpanW, int mapGridSpanH,
                       std::shared_ptr<const BigFireCurvesConfig> curves, std::shared_ptr<const MinigridData> data,
                       std::shared_ptr<const WeatherForecast> forecast, std::shared_ptr<IFireRoads> roadGraph) {
    const DevConfig& dev = DevSection<DevConfig>();
    const BigFireConfig& c = dev.bigFire;
    // The settings are copied once here; a later change in the configuration has no effect on this
    // grid until Init runs again.
    EXTINCTION_THRESHOLD = c.extinctionThreshold;
    BURNED_OUT_THRESHOLD = c.burnedOutThreshold;
    TRANSMISSION_PER_SEC = c.transmissionPerSec;
    ENERGY_PER_FUEL_UNIT = c.energyPerFuelUnit;
    PROPAGATION_THRESHOLD = c.propagationThreshold;
    ENERGY_EMISSION_FACTOR = c.energyEmissionFactor;
    SLOWDOWN_CAP = c.slowdownCap;
    AMOUNT_OF_GRID_TO_CHECK_POTENTIAL = c.amountOfGridToCheckPotential;
    SPAWNCHANCE = c.spawnChance;
    spawnDebugGrid = c.spawnDebugGrid;
    affectRoadGraph = c.affectRoadGraph;
    evacuationIncidentId = c.evacuationIncidentId;
    debugFireValues = dev.fireParameters.debugFireValues;
    if (!curves) Log::Warning("No fire curves: the fire spreads fully and keeps its energy");
    // Set before the early returns below, so fireCurves is not null after Init, even when the map
    // data is unusable. UpdateFire and RefreshBurnOverlay dereference it without a check.
    fireCurves = curves ? std::move(curves) : NeutralCurves();

    if (!data) {
        Log::Error("158 data == null");
        Log::Warning("No minigrid data to initialize fires");
        return;
    }
    // The rows must make one rectangle of the same size for fuel and ignition
    // energy, and a cell count per tile; otherwise the grid keeps no cells.
    Array2D<double> fuelRows, energyRows;
    int nonFinite = 0;
    // The order matters: the sizes are compared only once both transpositions have succeeded. Both
    // calls add to the same nonFinite counter, so the warning below gives one total.
    if (data->resolution <= 0 || !Transpose(data->fireFuel, fuelRows, nonFinite) ||
        !Transpose(data->fireInitEnergy, energyRows, nonFinite) || fuelRows.Rows() != energyRows.Rows() ||
        fuelRows.Columns() != energyRows.Columns()) {
        Log::Error("Minigrid data is not a rectangle of fuel and ignition energy of one size; no fire grid");
        return;
    }
    if (nonFinite > 0) Log::Warning(fmt::format("Minigrid data has {} values that are not numbers; they read as 0", nonFinite));

    cellsPerTile = data->resolution;
    gridSpanW = mapGridSpanW * cellsPerTile;
    gridSpanH = mapGridSpanH * cellsPerTile;
    // Both operands are cast so that the division is not an integer one. With a quadSize of 100
    // and 4 cells per tile, a cell is 25 units wide.
    cellSize_ = static_cast<float>(dev.cityGeometry.quadSize) / static_cast<float>(cellsPerTile);

    // Each grid below is built from its own copy of this builder or from a copy with another
    // prefab name, so all share the same number of cells per tile.
    const MapGridGenerator::Builder builder = MapGridGenerator::Builder().SetCellsPerTile(cellsPerTile);
    if (spawnDebugGrid) {
        fireValuesGrid = MapGridGenerator::Builder(builder).SetPrefabName(GridTemplates::kMapGridValueCell).Build();
        fireValuesGrid->Init(parent, mapGridSpanW, mapGridSpanH, true, true, "fireDebug");
    }
    fireBurnGrid = MapGridGenerator::Builder(builder).SetPrefabName(GridTemplates::kMapGridBurnCell).Build();
    fireBurnGrid->Init(parent, mapGridSpanW, mapGridSpanH, false, true, "fireAnimation");
    animatedGrid = MapGridGenerator::Builder(builder).SetPrefabName(GridTemplates::kMapGridAnimatedCell).Build();
    animatedGrid->Init(parent, mapGridSpanW, mapGridSpanH, false, false, "fireExtinguishing");
    animatedGrid->ShowGrid();

    // The arrays take their size from the map data and not from the span passed in. OnGrid tests
    // against these two values, which is why code that walks the visual grids still has to ask it
    // before reading a cell.
    width_ = fuelRows.Rows();
    height_ = fuelRows.Columns();
    fire = Array2D<double>(width_, height_, 0.0);
    extinguish = Array2D<int>(width_, height_, 0);
    fuel = fuelRows;
    initEnergy = energyRows;
    fireSafe = evacSpawnable = somethingSpawned = burningSpawned = hasRoad = burningFlag = usedFlag =
        Array2D<char>(width_, height_, 0);
    // Every cell, the last column and row included, can be fire-safe.
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) fireSafe(x, y) = fuel(x, y) <= 0 && initEnergy(x, y) >= 0;
    // These copies are taken before any fire has changed the arrays; ResetGrid restores fuel and
    // ignition energy from them.
    initialFuel = fuel;
    initialInitEnergy = initEnergy;
    weather = std::move(forecast);
    roads = std::move(roadGraph);

    if (roads)
        for (const Vector3& p : roads->RoadNodePositions()) {
            // Grid y grows as world z falls, hence the minus sign. With 25-unit cells, a node at x
            // 60, z -30 falls in cell (2, 1). Using floor sends a slightly negative coordinate to
            // -1, which OnGrid rejects, where a plain cast would give 0.
            const int x = static_cast<int>(std::floor(p.x / cellSize_)), y = static_cast<int>(std::floor(-p.z / cellSize_));
            if (OnGrid(x, y)) hasRoad(x, y) = 1;
        }
    // Has to come last, since it reads fireSafe and writes evacSpawnable, both filled above.
    SetEvacuationMarks();
}

// The tiles are taken by value because the routine is suspended between frames and must own what
// it still has to read.
engine::Routine BigFireGrid::SetWaterArray(std::vector<WaterTile> tiles) {
    if (!IsSet()) co_return;
    // Every cell starts out dry. Until this assignment the array is empty, and the water queries
    // take an empty array as "no water known".
    isWater = Array2D<char>(width_, height_, 0);
    const int mapW = gridSpanW / std::max(1, cellsPerTile), mapH = gridSpanH / std::max(1, cellsPerTile);
    engine::FrameBudget budget(0.03);
    for (const WaterTile& tile : tiles) {
        if (tile.ix < 0 || tile.iy < 0 || tile.ix >= mapW || tile.iy >= mapH || !tile.waterFlags) continue;
        const std::vector<std::vector<bool>> flags = tile.waterFlags(cellsPerTile);
        for (std::size_t i = 0; i < flags.size(); ++i) {
            const std::size_t n = flags[i].size();
            for (std::size_t k = 0; k < n; ++k) {
                if (!flags[i][k]) continue;
                HasWaterCell = true;
                const int x = tile.ix * cellsPerTile + static_cast<int>(i);
                // The second index runs opposite to grid y, so it is flipped. With 4 cells per
                // tile, tile row 2 and k = 0, the cell is 2 * 4 + 3 = 11; k = 3 gives 8.
                const int y = tile.iy * cellsPerTile + static_cast<int>(n - 1 - k);
                if (OnGrid(x, y)) isWater(x, y) = 1;
            }
        }
        // The budget is looked at after a whole tile, so a tile is never split between frames.
        // While the routine waits, queries see only the water entered so far.
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
    }
}

void BigFireGrid::UpdateWeatherForecast(std::shared_ptr<const WeatherForecast> forecast) { weather = std::move(forecast); }
// The value is an index into the forecast's series and not a duration. UpdateFire takes 0 for wind
// and rain when it is negative or past the end of a series.
void BigFireGrid::UpdateWeatherTime(int t) { time = t; }

// ---- tick and fire update --------------------------------------------------------

void BigFireGrid::CustomUpdate() { Tick(TimeController::GameTimeDelta()); }

// Runs one fire step each time the countdown drops below zero, then refreshes the views and lets
// duty units react. The countdown stands still while nothing burns or the game is not in duty
// mode, so such time is not made up for later.
void BigFireGrid::Tick(double gameTimeDelta) {
    if (!IsSet() || burningTiles.empty()) return;
    // The inDuty callback, when set, replaces the question to the game manager. Without either,
    // the grid counts as off duty.
    const bool duty = inDuty ? inDuty() : GameManager::instance() &&
                                              GameManager::instance()->GetGameMode() == GameManager::GameMode::DUTY;
    if (!duty) return;
    timeToUpdate -= gameTimeDelta;
    if (timeToUpdate >= 0) return;
    const auto started = std::chrono::steady_clock::now();
    // The step covers the interval plus the overshoot: with an interval of 1 and a countdown at
    // -0.25, dt is 1.25. The countdown can therefore restart at the full interval below without
    // losing time.
    UpdateFire(UPDATE_INTERVAL - timeToUpdate);
    if (debuginProfiling)
        engine::Log::Info(fmt::format("BigFireGrid UpdateFire took {:.3f} ms",
                                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()));
    timeToUpdate = UPDATE_INTERVAL;
    ColorState();
    if (fireLayerVisible ? fireLayerVisible() : ViewData::IsLayerVisible(MapLayer::FIRE)) RefreshBurnOverlay();
    std::vector<IHazardUnit*> units = HazardServices::Units().DutyUnits();
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        IHazardUnit* unit = *it;
        if (!unit) continue;
        const Vector3 p = unit->Position();
        const Cell c = FireGridCell(p);
        // Damage depends on the unit's own cell, while the extinguishing task depends on the four
        // cells beside it. A unit can get both in one step, and one that is already executing a
        // task is given no new one.
        if (GetFire(c) > 0) unit->TakeBurningDamage(*this);
        if (unit->CanExtinguish() && GetMaxAdjacentFire(c) > 0 && !unit->IsExecutingTask())
            unit->EnqueueExtinguishFireTask(*this, p);
    }
}

// Advances every burning cell by dt. Wind sets how the energy is shared among the four neighbours,
// rain scales how much of it leaves, and fuel decides how much new fire arises and how much old
// fire stays.
void BigFireGrid::UpdateFire(double dt) {
    if (!IsSet()) return;
    lastUpdateDt_ = dt;
    // A missing forecast or a series too short for the step means calm and dry.
    float v = 0, dirDeg = 0, rain = 0;
    if (weather && time >= 0) {
        const auto at = [this](const std::vector<float>& s) {
            return static_cast<std::size_t>(time) < s.size() ? s[static_cast<std::size_t>(time)] : 0.0f;
        };
        v = at(weather->windSpeed);
        dirDeg = at(weather->windDir);
        rain = at(weather->precipitation);
    }
    const float theta = dirDeg * (std::numbers::pi_v<float> / 180.0f);
    const float s = std::sin(theta), c = std::cos(theta);
    // Squeezes any wind component into the open range -1 to 1. A component of 5 gives atan(1) * 2
    // / pi = 0.5, so the neighbour downwind weighs 1.5 and the one upwind 0.5.
    const auto F = [](float w) { return 2.0 * std::atan(static_cast<double>(0.2f) * static_cast<double>(w)) / std::numbers::pi; };
    const float vs = v * s, vc = v * c;
    const double w0 = std::max(0.0, 1 + F(vs)), w1 = std::max(0.0, 1 + F(-vs)), w2 = std::max(0.0, 1 + F(-vc)),
                 w3 = std::max(0.0, 1 + F(vc));
    // Opposite components cancel, so the sum is 4 up to rounding and never 0. With wind 5 at 90
    // degrees, the cell at x + 1 gets 1.5 / 4 = 37.5 percent of the energy and the one at x - 1
    // gets 12.5 percent.
    const double W = w0 + w1 + w2 + w3;
    // The clamp keeps a curve that strays outside 0 to 1 from sending out negative energy or
    // amplifying the spread.
    const double r = std::clamp(static_cast<double>(fireCurves->EvaluateDecayRain(rain)), 0.0, 1.0);
    // The more cells burn, the less each passes on. With 4 burning cells and a SLOWDOWN_CAP of
    // 0.5, k is 2 and every transfer is halved. It is computed before the loop so that all cells
    // of one step share the same divisor.
    const double k = static_cast<double>(
        std::pow(static_cast<float>(burningTiles.size()), static_cast<float>(SLOWDOWN_CAP)));

    std::size_t kept = 0;
    // The size is read again on each pass because Transfer can append newly lit cells, which then
    // burn in this same step. Those appends may also move the vector's storage, so the cell is
    // copied and not held by reference. Survivors are written back at kept, which never gets ahead
    // of i.
    for (std::size_t i = 0; i < burningTiles.size(); ++i) {
        const Cell cell = burningTiles[i];
        // The cell's own entries once (a transfer never reaches the cell it leaves).
        double& cellFire = fire(cell.x, cell.y);
        const double f = cellFire;
        // The cell is left out of the kept part of the list. As PutOut clears its flag, a later
        // transfer in this same step can light and list it again without creating a duplicate.
        if (f < EXTINCTION_THRESHOLD) {
            PutOut(cell);
            continue;
        }
        // A cell between the two thresholds still burns its fuel but passes nothing on.
        if (f >= PROPAGATION_THRESHOLD && !FireSpreadingStopped) {
            // TRANSMISSION_PER_SEC works as the share that stays: with f = 10, dt = 1, r = 1, k =
            // 1 and a value of 0.9, only 10 * 0.1 = 1 leaves the cell.
            const double g = f * r * dt * (1 - TRANSMISSION_PER_SEC) / k;
            cellFire -= g;
            // The four shares add up to g, which has already been taken from this cell. A share
            // aimed off the grid or at a cell without a road is lost and not given back.
            Transfer(cell.x + 1, cell.y, g * w0 / W);
            Transfer(cell.x - 1, cell.y, g * w1 / W);
            Transfer(cell.x, cell.y + 1, g * w2 / W);
            Transfer(cell.x, cell.y - 1, g * w3 / W);
        }
        if (!FireSpreadingStopped) {
            double& cellFuel = fuel(cell.x, cell.y);
            const double u = cellFuel;
            // The curve gives the share of fire kept per second, so it is raised to the power dt:
            // 0.81 over half a second keeps 0.9.
            const double d = fireCurves->EvaluateDecayFuel(static_cast<float>(u));
            // New fire grows with the square root of fire times fuel. With a factor of 0.5, f = 4,
            // u = 9 and dt = 1, e is 0.5 * 6 = 3, and the fuel drops by 3 / ENERGY_PER_FUEL_UNIT,
            // though not below 0. Without fuel e is 0 and the fire can only decay. It uses f as it
            // stood before the spread.
            const double e = ENERGY_EMISSION_FACTOR * std::sqrt(std::max(f, 0.0) * u) * dt;
            cellFuel = std::max(u - e / ENERGY_PER_FUEL_UNIT, 0.0);
            // The packaged decay is 1 over most of the fuel range, and 1 to any power is 1.
            cellFire = e + cellFire * (d == 1 ? 1.0 : std::pow(d, dt));
        }
        burningTiles[kept++] = cell;
    }
    // Cuts off the tail left behind by the cells that were put out.
    burningTiles.resize(kept);
    // The marker routine can stay suspended over several steps, and a second one would work on the
    // same cluster lists, so none is started while one is running.
    if (!fireMarkerUpdateInProgress) Start(UpdateFireMarkers());
}

// The flag makes sure a cell stands in burningTiles once at most; a cell that is already listed
// changes nothing here.
void BigFireGrid::LightCell(Cell c) {
    if (burningFlag(c.x, c.y)) return;
    burningFlag(c.x, c.y) = 1;
    burningTiles.push_back(c);
    if (affectRoadGraph) ToggleRoadsForTile(c, false);
    if (fireBurnGrid)
        for (int p = 0; p < 9; ++p) fireBurnGrid->GetOrSpawnCell(c.x + ShaderUtils::kOffsets[p][0], c.y + ShaderUtils::kOffsets[p][1]);
}

// Leaves burningTiles alone: the caller has to drop the cell from the list, as the compaction in
// UpdateFire does. Otherwise a later LightCell would list it twice.
void BigFireGrid::PutOut(Cell c) {
    fire(c.x, c.y) = 0;
    burningFlag(c.x, c.y) = 0;
    if (affectRoadGraph) ToggleRoadsForTile(c, true);
}

// Heats one cell. Energy first wears down the ignition energy, and only what goes beyond it
// becomes fire. A cell without a road takes nothing, so fire travels along road cells only.
void BigFireGrid::Transfer(int ix, int iy, double amount) {
    if (!OnGrid(ix, iy) || !hasRoad(ix, iy)) return;
    double& energy = initEnergy(ix, iy);
    if (fuel(ix, iy) > 0) {
        energy -= amount;
        // Runs whenever a cell with fuel is heated, before it is known whether it ignites, so
        // nearby buildings can be evacuated ahead of the fire.
        EvacuationCheck(ix, iy);
        if (energy < 0) {
            // With ignition energy 3 and an amount of 5, energy is -2 and the fire grows by 2. The
            // energy is then reset to the slightly negative kIgnited, so later transfers go into
            // the fire almost unchanged, and the sign keeps showing that the cell has ignited.
            // Exactly 0 does not ignite yet.
            fire(ix, iy) -= energy;
            energy = kIgnited;
            LightCell({ix, iy});
        }
        return;
    }
    // A cell without fuel cannot catch fire but may get a burning car instead. The sign test
    // leaves out cells that ignited earlier and have used up their fuel. The flag is set before
    // the chance is rolled, so a failed roll is not repeated until ResetGrid.
    if (energy >= 0 && !burningSpawned(ix, iy)) {
        burningSpawned(ix, iy) = 1;
        StartSpawn(BURNING_CAR_INCIDENT_ID, {ix, iy}, SPAWNCHANCE);
    }
}

// Every routine the grid launches goes through here, so a startRoutine callback can take them all
// over. With neither a callback nor a runner the routine is dropped.
void BigFireGrid::Start(engine::Routine routine) {
    if (startRoutine) {
        startRoutine(std::move(routine));
        return;
    }
    if (RoutineRunner* runner = RoutineRunner::instance()) runner->StartRoutine(std::move(routine));
}

// ---- overlays and debug views --------------------------------------------------------

void BigFireGrid::RefreshBurnOverlay() {
    if (!fireBurnGrid || !IsSet()) return;
    const BigFireCurvesConfig& curves = *fireCurves;
    // Each cell's value per layer once; a cell without fire takes the
    // curves' value at 0 without evaluating them again.
    const float fire0 = curves.EvaluateFire(0), burningOut0 = curves.EvaluateBurningOut(0),
                burnedOut0 = curves.EvaluateBurnedout(0);
    // New layers are filled with 0, and put skips cells whose value is 0 as well, so the change
    // lists would not cover the whole grid. After a resize a null list is passed instead of them.
    bool resized = false;
    for (Array2D<float>& layer : burnLayers_)
        if (layer.Rows() != width_ || layer.Columns() != height_) {
            layer = Array2D<float>(width_, height_, 0.0f);
            resized = true;
        }
    for (std::vector<Cell>& list : burnChanged_) list.clear();
    // Stores a value and notes the cell only when it differs from the last refresh, which keeps
    // the change lists short while most of the map is quiet.
    const auto put = [this](std::size_t layer, int x, int y, float v) {
        float& old = burnLayers_[layer](x, y);
        if (old == v) return;
        old = v;
        burnChanged_[layer].push_back({x, y});
    };
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) {
            const double f = fire(x, y);
            // A cell counts as burnt through when it was never fire-safe, its ignition energy is
            // used up and its fuel is at or below the threshold. It may still hold some fire, so
            // the last two layers are evaluated over that fire and are 0 elsewhere.
            const bool out = !fireSafe(x, y) && initEnergy(x, y) <= 0 && fuel(x, y) <= BURNED_OUT_THRESHOLD;
            const float ff = static_cast<float>(f);
            put(0, x, y, f == 0 ? fire0 : curves.EvaluateFire(ff));
            put(1, x, y, !out ? 0.0f : f == 0 ? burningOut0 : curves.EvaluateBurningOut(ff));
            put(2, x, y, !out ? 0.0f : f == 0 ? burnedOut0 : curves.EvaluateBurnedout(ff));
        }
    // Only cells next to a changed value get new targets.
    for (std::size_t layer = 0; layer < burnLayers_.size(); ++layer)
        fireBurnGrid->SetTiledTargets(static_cast<int>(layer), burnLayers_[layer],
                                      resized ? nullptr : &burnChanged_[layer]);
}

// The first matching rule wins, so the burned and burning states hide the evacuation and safety
// colours of the same cell.
engine::Color BigFireGrid::FireColor(int x, int y) const {
    if (initEnergy(x, y) < 0 && fire(x, y) <= 0) return BURNED_COLOR;
    // Fire maps onto the upper half of the scale: a value close to 0 gives 0.5, 50 gives 0.75 and
    // 100 gives 1.
    if (initEnergy(x, y) <= 0 && fire(x, y) > 0)
        return Heatmap::fractionToColor(static_cast<float>(fire(x, y) / 200 + 0.5), ALPHA);
    if (evacSpawnable(x, y) && !fireSafe(x, y)) return EVAC_COLOR;
    if (evacSpawnable(x, y) && fireSafe(x, y)) return ERROR_COLOR;
    if (fireSafe(x, y)) return SAFE_COLOR;
    if (extinguish(x, y) < 0) return ERROR_COLOR;
    return NOT_BURNING_COLOR;
}

void BigFireGrid::ColorState() {
    if (State == FireGridViewState::HIDE || !IsSet() || !spawnDebugGrid || !fireValuesGrid) return;
    const auto valueOf = [this](int x, int y) -> double {
        switch (State) {
            case FireGridViewState::FUEL: return fuel(x, y);
            case FireGridViewState::INIT_ENERGY: return initEnergy(x, y);
            case FireGridViewState::EXTINGUISH: return extinguish(x, y);
            default: return fire(x, y);
        }
    };
    fireValuesGrid->Colorize([&](int x, int y) {
        // The visual grid spans the map size given to Init, which can differ from the size of the
        // data arrays, so cells outside them are painted clear.
        if (!OnGrid(x, y)) return engine::Color::Clear();
        switch (State) {
            case FireGridViewState::FUEL: return Heatmap::fractionToColor(static_cast<float>(fuel(x, y) / 100), 1);
            case FireGridViewState::INIT_ENERGY:
                return Heatmap::fractionToColor(static_cast<float>(initEnergy(x, y) / 100), 1);
            case FireGridViewState::EXTINGUISH:
                return Heatmap::fractionToColor(static_cast<float>(extinguish(x, y)) / 5, 1);
            default: return FireColor(x, y);
        }
    });
    if (debugFireValues)
        fireValuesGrid->UpdateValues([&](int x, int y) -> std::optional<double> {
            if (!OnGrid(x, y)) return std::nullopt;
            return valueOf(x, y);
        });
}

// For HIDE the ColorState call returns at once; in the other states it repaints the debug grid so
// that it does not show the previous state's values.
void BigFireGrid::ShowState() {
    if (spawnDebugGrid && fireValuesGrid) {
        if (State == FireGridViewState::HIDE)
            fireValuesGrid->HideGrid();
        else
            fireValuesGrid->ShowGrid();
    }
    ColorState();
}

void BigFireGrid::ToggleState() {
    switch (State) {
        case FireGridViewState::HIDE: State = FireGridViewState::FUEL; break;
        case FireGridViewState::FUEL: State = FireGridViewState::INIT_ENERGY; break;
        case FireGridViewState::INIT_ENERGY: State = FireGridViewState::FIRE; break;
        case FireGridViewState::FIRE: State = FireGridViewState::EXTINGUISH; break;
        case FireGridViewState::EXTINGUISH: State = FireGridViewState::HIDE; break;
        default:
            Log::Warning(std::string("No next state for fire grid state ") + FireGridViewStateName(State));
            State = FireGridViewState::HIDE;
    }
    ShowState();
}

void BigFireGrid::ShowGrid() {
    if (!fireBurnGrid) {
        Log::Error("1407 fireBurnGrid == null");
        return;
    }
    fireBurnGrid->ShowGrid();
}

void BigFireGrid::HideGrid() {
    if (!fireBurnGrid) {
        Log::Error("1415 fireBurnGrid == null");
        return;
    }
    fireBurnGrid->HideGrid();
}

// A tiled cell is drawn from its neighbours' values too, so a change in one cell means new targets
// at all nine offsets around it.
void BigFireGrid::RefreshExtinguishing(Cell c) {
    if (!animatedGrid) return;
    for (int p = 0; p < 9; ++p) {
        const int x = c.x + ShaderUtils::kOffsets[p][0], y = c.y + ShaderUtils::kOffsets[p][1];
        auto* cell = dynamic_cast<MpbTransform*>(animatedGrid->GetOrSpawnCell(x, y));
        if (!cell) continue;
        ShaderUtils::ValuesArray values{};
        // The counter is reduced to on or off: one unit or three working on a cell give the same
        // 1. Neighbours beyond the edge read as 0.
        ShaderUtils::SetMaterialPropsInTiledShader(
            [this](int a, int b) { return OnGrid(a, b) && extinguish(a, b) >= 1 ? 1.0f : 0.0f; }, x, y, values);
        cell->targetValues = values;
        const std::vector<MpbTransform*>& childs = cell->Childs();
        if (!childs.empty()) childs.front()->targetValues = values;
    }
}

// ---- queries ------------------------------------------------------------------------

bool BigFireGrid::OnGrid(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

Cell BigFireGrid::FireGridCell(Vector3 position) const { return GridFunctions::GetCell(position, cellSize_); }

Vector3 BigFireGrid::FireGridCellCenter(Cell cell) const {
    return GridFunctions::GetCellCenter(static_cast<float>(cell.x), static_cast<float>(cell.y), cellSize_);
}

Vector3 BigFireGrid::FireGridCellCenter(engine::Vector2 cell) const {
    return GridFunctions::GetCellCenter(cell, cellSize_);
}

// Negates y like the other conversions: with 25-unit cells, the point (50, -30) gives cell (2, 1).
Cell BigFireGrid::VectorToGridIndex(engine::Vector2 planePoint) const {
    return {static_cast<int>(planePoint.x / cellSize_), static_cast<int>(-planePoint.y / cellSize_)};
}

std::vector<Cell> BigFireGrid::FireGridCellsInRange(Cell cell, int range) const {
    std::vector<Cell> out;
    for (engine::Vector2Int c : GridFunctions::GetCellsInRange(
             {static_cast<float>(cell.x), static_cast<float>(cell.y)}, range, width_, height_))
        if (OnGrid(c)) out.push_back(c);
    return out;
}

// Reading 0 off the grid lets GetMaxAdjacentFire look beyond the edge without checks of its own.
float BigFireGrid::GetFire(Cell c) const { return OnGrid(c) ? static_cast<float>(fire(c.x, c.y)) : 0.0f; }
float BigFireGrid::GetFuel(Cell c) const { return OnGrid(c) ? static_cast<float>(fuel(c.x, c.y)) : 0.0f; }
float BigFireGrid::GetInitEnergy(Cell c) const {
    return OnGrid(c) ? static_cast<float>(initEnergy(c.x, c.y)) : 0.0f;
}

float BigFireGrid::GetMaxAdjacentFire(Cell c) const {
    return std::max({GetFire({c.x + 1, c.y}), GetFire({c.x - 1, c.y}), GetFire({c.x, c.y + 1}), GetFire({c.x, c.y - 1})});
}

bool BigFireGrid::HasRoad(Cell c) const { return OnGrid(c) && hasRoad(c.x, c.y); }

// The Rows test keeps the lookup from indexing an empty array before SetWaterArray has run.
bool BigFireGrid::IsInWater(Cell c) const { return OnGrid(c) && isWater.Rows() > 0 && isWater(c.x, c.y); }

// Looks at the position's own cell and all eight around it, diagonals included. A position off the
// grid gives false even when the nearest edge cell is wet.
bool BigFireGrid::IsWaterAround(Vector3 position) const {
    const Cell c = FireGridCell(position);
    if (!OnGrid(c) || isWater.Rows() == 0) return false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (OnGrid(c.x + dx, c.y + dy) && isWater(c.x + dx, c.y + dy)) return true;
    return false;
}

bool BigFireGrid::IsFireSafe(Vector3 position) const {
    const Cell c = FireGridCell(position);
    return OnGrid(c) && fireSafe(c.x, c.y);
}

// Tells whether the cell is listed as burning, which can differ from its fire value: after
// DecreaseFire the flag stays set until the next UpdateFire puts the cell out.
bool BigFireGrid::IsBurning(Cell c) const { return OnGrid(c) && burningFlag(c.x, c.y); }

CityPointNode* BigFireGrid::GetFirstPointNode(Vector3 position) const {
    const Cell c = FireGridCell(position);
    if (!roads || !OnGrid(c)) return nullptr;
    return roads->FirstPointNode(FireGridCellCenter(c), 2 * cellSize_);
}

// Searches ring by ring outwards, so the closest ring with a fire-free cell wins, and shuffling
// each ring varies the direction. The starting cell is not considered, and a maxRange below 1
// finds nothing.
std::optional<Cell> BigFireGrid::FindSafeCell(Vector3 startingPosition, int maxRange, const std::vector<Cell>& ignore) const {
    if (maxRange < 1) return std::nullopt;
    const Cell start = FireGridCell(startingPosition);
    // The generator is shared by all grids and keeps its state between calls, so a result depends
    // on the searches made before it. The fixed seed gives the same sequence in every run.
    static std::mt19937 shuffle(12345u);
    for (int d = 1; d <= maxRange; ++d) {
        std::vector<Cell> ring;
        for (engine::Vector2Int c : GridFunctions::GetCellsOnDistance(start, d, width_, height_)) ring.push_back(c);
        std::shuffle(ring.begin(), ring.end(), shuffle);
        for (const Cell& c : ring) {
            if (!ignore.empty() && std::find(ignore.begin(), ignore.end(), c) != ignore.end()) continue;
            if (GetFire(c) <= 0) return c;
        }
    }
    return std::nullopt;
}

int BigFireGrid::WaterSearchRange(float maxDistance) const {
    // Rounds to the nearest whole number of cells, with halves going to the even one in the
    // default rounding mode: 60 units over 25-unit cells is 2.4 and gives 2, and 62.5 is 2.5 and
    // also gives 2.
    return static_cast<int>(std::nearbyint(maxDistance / cellSize_));
}

// Answers through result, which is left unset when the position is off the grid, no water is known
// or none lies in range. The caller has to tell that from a find once the routine has ended.
engine::Routine BigFireGrid::GetClosestWaterCellInRange(
    Vector3 position, float maxDistance, std::shared_ptr<engine::RoutineResponse<std::optional<Vector3>>> result) {
    const Cell c = FireGridCell(position);
    if (!result || !OnGrid(c) || isWater.Rows() == 0) co_return;
    if (isWater(c.x, c.y)) {
        result->Set(FireGridCellCenter(c));
        co_return;
    }
    const int range = WaterSearchRange(maxDistance);
    if (range < 1) co_return;
    int dry = 0;
    // The first wet cell can be returned at once only because this list comes sorted; an unsorted
    // one would need a full pass.
    for (engine::Vector2Int cell : GridFunctions::GetCellsInRangeSorted(c, range, width_, height_)) {
        if (OnGrid(cell) && isWater(cell.x, cell.y)) {
            result->Set(FireGridCellCenter(cell));
            co_return;
        }
        // Gives the frame back after 101 dry cells, so a wide search does not run in one go.
        if (++dry >= 101) {
            dry = 0;
            co_yield nullptr;
        }
    }
}

// ---- changes ------------------------------------------------------------------------

void BigFireGrid::IncreaseInitEnergy(Cell c, double value) {
    // Raising the ignition energy makes a cell harder to light, since Transfer has to use up the
    // added amount first. Fire that is already there is not changed.
    if (OnGrid(c)) initEnergy(c.x, c.y) += value;
}
void BigFireGrid::DecreaseFire(Cell c, double value) {
    // Only lowers the value, possibly below 0. The cell keeps its place in burningTiles, and its
    // roads stay closed, until UpdateFire finds it under EXTINCTION_THRESHOLD.
    if (OnGrid(c)) fire(c.x, c.y) -= value;
}
void BigFireGrid::AddFuel(Cell c, double value) {
    if (OnGrid(c)) fuel(c.x, c.y) += value;
}

void BigFireGrid::StartExtinguishingCell(Cell c) {
    if (!OnGrid(c)) return;
    // This is a counter and not a flag: when one of two units stops, 1 remains and the effect
    // stays visible. Each start therefore needs exactly one matching stop.
    ++extinguish(c.x, c.y);
    RefreshExtinguishing(c);
}

void BigFireGrid::StopExtinguishingCell(Cell c) {
    if (!OnGrid(c)) return;
    --extinguish(c.x, c.y);
    RefreshExtinguishing(c);
}

void BigFireGrid::ToggleRoadsForTile(Cell c, bool walkable) {
    // The radius is two cells around the centre, so road nodes in neighbouring cells change along
    // with the cell's own.
    if (roads && OnGrid(c)) roads->SetWalkable(FireGridCellCenter(c), 2 * cellSize_, walkable);
}

// Restores fuel, ignition energy and the spawn marks to their starting state. The fire values,
// burningTiles and the recorded scenes are left as they are.
void BigFireGrid::ResetGrid() {
    if (!IsSet()) return;
    fuel = initialFuel;
    initEnergy = initialInitEnergy;
    extinguish = Array2D<int>(width_, height_, 0);
    evacSpawnable = fireSafe;
    somethingSpawned = burningSpawned = Array2D<char>(width_, height_, 0);
    SetEvacuationMarks();
}

// ---- fire starts, spawns and markers -------------------------------------------------------

void BigFireGrid::SetEvacuationMarks() {
    // Forgets which cells have been checked, so that EvacuationCheck looks again at the marks set
    // below.
    evacuationChecked_ = Array2D<char>(width_, height_, 0);
    std::optional<std::vector<Vector3>> buildings = HazardServices::City().BuildingPoints();
    Log::Info(fmt::format("Fire grid processes {} buildings", buildings ? std::to_string(buildings->size()) : "(null)"));
    // No answer from the city differs from an empty list only in the log; neither marks a
    // building.
    if (!buildings) return;
    std::size_t marked = 0;
    for (const Vector3& p : *buildings) {
        const Cell c = FireGridCell(p);
        if (OnGrid(c) && fireSafe(c.x, c.y)) {
            evacSpawnable(c.x, c.y) = 1;
            ++marked;
        }
    }
    // Only a building on a fire-safe cell can be evacuated: say how many are.
    Log::Info(fmt::format("Fire grid marks {} buildings on fire-safe cells for evacuation", marked));
}

void BigFireGrid::EvacuationCheck(int x, int y) {
    // A check clears the marks it looks at, and only SetEvacuationMarks sets
    // them again: a cell checked once needs no second look till then.
    char& checked = evacuationChecked_(x, y);
    if (checked) return;
    checked = 1;
    // Looks at four single cells straight along the axes at exactly this distance, and at none of
    // the cells between.
    const Cell around[4] = {{x + DISTANCE_TO_EVACUATE, y}, {x - DISTANCE_TO_EVACUATE, y}, {x, y + DISTANCE_TO_EVACUATE},
                            {x, y - DISTANCE_TO_EVACUATE}};
    for (const Cell& c : around)
        if (OnGrid(c) && evacSpawnable(c.x, c.y)) {
            StartSpawn(evacuationIncidentId, c, SPAWNCHANCE);
            // Cleared whether or not the chance roll in SpawnInCell succeeds, so a building gets
            // one try until the marks are set again.
            evacSpawnable(c.x, c.y) = 0;
        }
}

void BigFireGrid::StartSpawn(std::string type, Cell c, float chance) { Start(SpawnInCell(std::move(type), c, chance)); }

// Rolls the chance, looks for a spawn point near the cell and creates the incident there. The type
// is taken by value, as the routine can outlive the call that started it.
engine::Routine BigFireGrid::SpawnInCell(std::string type, Cell c, float chance) {
    // Written as a negated "less than", so a chance that is not a number spawns nothing, and
    // neither does a chance of 0 with rolls from 0 upwards.
    if (!(GameRandom::Shared().Value() < chance)) co_return;
    if (OnGrid(c) && somethingSpawned(c.x, c.y)) co_return;
    std::optional<Vector3> point = HazardServices::Incidents().SpawnPointNear(FireGridCellCenter(c));
    // Without a spawn point the cell is not marked, so a later attempt on it is still possible.
    if (!point) co_return;
    auto out = std::make_shared<engine::RoutineResponse<std::shared_ptr<IHazardIncident>>>();
    co_yield HazardServices::Incidents().SpawnIncidentAt(type, *point, out);
    if (OnGrid(c)) somethingSpawned(c.x, c.y) = 1;
    // The event is raised only when the incident really exists, after lastEvacuationIncident has
    // been set, so a subscriber can read it.
    if (EqualsIgnoreCase(type, evacuationIncidentId) && out->responseObject) {
        lastEvacuationIncident = out->responseObject;
        EvacuationIncidentSpawned.Invoke();
    }
}

// A null incident is allowed: creation is skipped, the response stays empty and the warning is
// logged. Callers have to check the response, whose pointer itself must not be null.
engine::Routine BigFireGrid::CreateScene(std::shared_ptr<IHazardIncident> incident, Vector3 position,
                                         HazardResponse<std::shared_ptr<IBigFireScene>> out) {
    if (incident) co_yield HazardServices::Incidents().CreateBigFireScene(incident, position, out);
    if (!out->responseObject) Log::Warning("Bigfire will not start outside duty");
}

// Starts a fire at one cell and then creates the incident and scene that stand for it. The cell
// burns from the first part on: if no scene comes about, the fire still spreads, but StartBurning
// is not raised.
engine::Routine BigFireGrid::AddFire(int px, int py, double fireValue, bool forceBurn) {
    if (!BigFireUnlocked && !forceBurn) co_return;
    if (!OnGrid(px, py)) {
        Log::Warning(fmt::format("Index {0},{1} is not in fire grid", px, py));
        co_return;
    }
    // With the ignition energy at 0, whatever is transferred here next feeds the fire directly.
    // The fire value is replaced and not added to.
    initEnergy(px, py) = 0;
    fire(px, py) = fireValue;
    // A cell that burns already is listed once: twice would spread and burn it twice.
    LightCell({px, py});
    auto incident = std::make_shared<engine::RoutineResponse<std::shared_ptr<IHazardIncident>>>();
    co_yield HazardServices::Incidents().CreateIncident(BIG_FIRE_INCIDENT_ID, incident);
    lastFireIncident = incident->responseObject;
    const Vector3 centre = FireGridCellCenter(Cell{px, py});
    auto scene = std::make_shared<engine::RoutineResponse<std::shared_ptr<IBigFireScene>>>();
    co_yield CreateScene(lastFireIncident, centre, scene);
    if (!scene->responseObject) co_return;
    RecordScene(scene->responseObject, centre);
    StartBurning.Invoke();
}

// Adds a scene or moves its existing entry, so each scene is recorded once. A second entry would
// take part in clustering and merging as a scene of its own.
void BigFireGrid::RecordScene(std::shared_ptr<IBigFireScene> scene, Vector3 position) {
    if (!scene) return;
    const int i = SceneIndex(scene);
    if (i >= 0)
        bigFireScenes[static_cast<std::size_t>(i)].position = position;
    else
        bigFireScenes.push_back({std::move(scene), position});
}

int BigFireGrid::SceneIndex(const std::shared_ptr<IBigFireScene>& scene) const {
    for (std::size_t i = 0; i < bigFireScenes.size(); ++i)
        if (bigFireScenes[i].scene == scene) return static_cast<int>(i);
    return -1;
}

void BigFireGrid::RemoveScene(const std::shared_ptr<IBigFireScene>& scene) {
    const int i = SceneIndex(scene);
    if (i >= 0) bigFireScenes.erase(bigFireScenes.begin() + i);
}

// Counts the cells a fire from this start could reach, by a breadth-first search that steps in
// four directions, stays out of fire-safe cells and stops after AMOUNT_OF_GRID_TO_CHECK_POTENTIAL
// steps. In open terrain a limit of 1 gives 5 cells and a limit of 2 gives 13. The start is
// counted whatever its state, so an on-grid start gives at least 1.
int BigFireGrid::CountPotentialArea(Cell start) {
    if (!OnGrid(start)) return 0;
    struct PotentialTileToFire {
        int x, y, distanceFromStart;
    };
    std::vector<char> visited(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    // Maps a cell to its place in the flat list: with a height of 10, cell (2, 3) is entry 23.
    auto seen = [&](int x, int y) -> char& { return visited[static_cast<std::size_t>(x) * height_ + y]; };
    std::deque<PotentialTileToFire> queue;
    seen(start.x, start.y) = 1;
    queue.push_back({start.x, start.y, 0});
    engine::Color paint = engine::Color::Clear();
    if (fireTileDebugGrid)
        paint = {GameRandom::Shared().Value(), GameRandom::Shared().Value(), GameRandom::Shared().Value(), 1};
    int count = 0;
    while (!queue.empty()) {
        const PotentialTileToFire t = queue.front();
        queue.pop_front();
        ++count;
        const Cell next[4] = {{t.x - 1, t.y}, {t.x + 1, t.y}, {t.x, t.y - 1}, {t.x, t.y + 1}};
        for (const Cell& n : next) {
            if (!OnGrid(n) || fireSafe(n.x, n.y)) continue;
            const int step = t.distanceFromStart + 1;
            if (seen(n.x, n.y) || step > AMOUNT_OF_GRID_TO_CHECK_POTENTIAL) continue;
            // Marked when queued and not when taken out; otherwise two neighbours could both queue
            // the cell and it would be counted twice.
            seen(n.x, n.y) = 1;
            queue.push_back({n.x, n.y, step});
            if (fireTileDebugGrid) fireTileDebugGrid->ColorizeGrid(n.x, n.y, paint);
        }
    }
    return count;
}

// The scenes that stand closer than the merge distance, pair by pair, joined
// into groups wherever two pairs share a scene.
std::vector<std::vector<std::shared_ptr<IBigFireScene>>> BigFireGrid::MergeGroups(std::vector<SceneEntry> recorded) {
    std::vector<std::vector<std::shared_ptr<IBigFireScene>>> groups;
    for (std::size_t i = 0; i < recorded.size(); ++i)
        for (std::size_t j = i + 1; j < recorded.size(); ++j)
            if (Distance(recorded[i].position, recorded[j].position) < SCENE_MERGE_DISTANCE)
                groups.push_back({recorded[i].scene, recorded[j].scene});
    const auto contains = [](const std::vector<std::shared_ptr<IBigFireScene>>& g,
                             const std::shared_ptr<IBigFireScene>& s) {
        return std::find(g.begin(), g.end(), s) != g.end();
    };
    // Pairs {A, B} and {B, C} become {A, B, C}. Scenes added to group i lengthen the k loop and
    // are searched for as well, so chains of any length join and no scene ends up in two groups.
    for (std::size_t i = 0; i < groups.size(); ++i)
        for (std::size_t k = 0; k < groups[i].size(); ++k)
            for (std::size_t j = groups.size() - 1; j > i; --j)
                if (contains(groups[j], groups[i][k])) {
                    for (const auto& s : groups[j])
                        if (!contains(groups[i], s)) groups[i].push_back(s);
                    // Erasing shifts only the groups behind j, which the backward loop has already
                    // looked at, and j stays above i, so group i keeps its index.
                    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
                }
    return groups;
}

// Brings the scenes in line with the fire in a fixed order: assign cells, move scenes, end those
// without fire, merge close ones, add new ones. It gives up control whenever a scene is created or
// ended, so bigFireScenes may change in between.
engine::Routine BigFireGrid::UpdateFireMarkers() {
    // A scene that ended without the grid (timed out) no longer stands for
    // its fire: kept, it would draw the fire's cells and ask its ended
    // incident for split scenes at every update.
    std::erase_if(bigFireScenes, [](const SceneEntry& e) { return e.scene->Gone(); });
    if (bigFireScenes.empty()) co_return;
    // Set before the first yield and cleared on the last line. UpdateFire reads it to avoid
    // starting a second run while this one is suspended.
    fireMarkerUpdateInProgress = true;
    // Index i means the same scene in clusterScenes, clusters and, for now, bigFireScenes. Once
    // scenes are removed or added below, only the first two still match, and entries are looked up
    // through SceneIndex.
    clusterScenes.clear();
    for (const SceneEntry& e : bigFireScenes) clusterScenes.push_back(e.scene);
    clusters.assign(clusterScenes.size(), {});

    // Every burning cell goes to the scene nearest to it.
    for (const Cell& c : burningTiles) {
        const Vector3 centre = FireGridCellCenter(c);
        int best = -1;
        float bestDistance = 0;
        for (std::size_t i = 0; i < bigFireScenes.size(); ++i) {
            const float d = Distance(bigFireScenes[i].position, centre);
            if (best < 0 || d < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
        if (best < 0) continue;
        const std::shared_ptr<IBigFireScene>& scene = bigFireScenes[static_cast<std::size_t>(best)].scene;
        // A cell counts once towards a scene's burned total. The mark stays when the fire goes
        // out, so a cell that is lit again is not counted twice.
        if (!usedFlag(c.x, c.y)) {
            usedFlag(c.x, c.y) = 1;
            usedBurningTiles.push_back(c);
            scene->SetBurnedGridsCount(scene->BurnedGridsCount() + 1);
            // The search is costly, so it runs only while the scene's figure is still 0, starting
            // from a cell newly counted for it.
            if (scene->AmountOfGridsThatCanBeBurn() == 0) scene->SetAmountOfGridsThatCanBeBurn(CountPotentialArea(c));
        }
        clusters[static_cast<std::size_t>(best)].push_back(c);
    }

    // Each scene moves to the fire-weighted centre of its cells; a cell far
    // from it asks for a scene of its own.
    struct SceneToAdd {
        std::shared_ptr<IHazardIncident> owingIncident;
        Vector3 position;
    };
    std::vector<std::shared_ptr<IBigFireScene>> dead;
    std::vector<SceneToAdd> toAdd;
    for (std::size_t i = 0; i < clusterScenes.size(); ++i) {
        // Sums for a mean weighted by fire: cells at x = 2 with fire 3 and x = 6 with fire 1 give
        // (6 + 6) / 4 = 3, nearer the stronger one.
        double W = 0, X = 0, Y = 0;
        for (const Cell& c : clusters[i]) {
            const double f = fire(c.x, c.y);
            W += f;
            X += f * c.x;
            Y += f * c.y;
        }
        // Either no cell was nearest to this scene or its cells hold no fire. Leaving here also
        // avoids dividing by zero below.
        if (W == 0) {
            dead.push_back(clusterScenes[i]);
            continue;
        }
        // Turns the mean index into a world position at the cell's middle: with 25-unit cells, a
        // mean of (3, 1) becomes x 87.5 and z -37.5.
        const Vector3 moved{static_cast<float>(X / W * cellSize_ + cellSize_ / 2.0), 0,
                            static_cast<float>(-Y / W * cellSize_ - cellSize_ / 2.0)};
        RecordScene(clusterScenes[i], moved);
        // Ends up as the last cell beyond the distance, so a scene asks for at most one new scene
        // per update and a widely spread fire splits over several.
        std::optional<Vector3> far;
        for (const Cell& c : clusters[i]) {
            const Vector3 centre = FireGridCellCenter(c);
            if (Distance(centre, moved) > SCENE_SPLIT_DISTANCE) far = centre;
        }
        if (far) toAdd.push_back({clusterScenes[i]->Incident(), *far});
    }

    for (const auto& scene : dead) {
        // Taken off the record before the yield, so that queries made while the scene is ending do
        // not return it.
        RemoveScene(scene);
        if (scene->IsOnlySceneOfIncident()) scene->SetSolveTypeAndStopSpawning(HazardSolveType::SOLVED);
        co_yield scene->End(HazardSolveType::SOLVED);
    }

    for (const SceneEntry& e : bigFireScenes) e.scene->SetTagDesiredPosition(e.position);

    if (bigFireScenes.size() > 1) {
        for (const auto& group : MergeGroups(bigFireScenes)) {
            // Looks the position up afresh, since entries shift as scenes come and go, and falls
            // back on the scene's own position when its entry has gone.
            const auto recordedAt = [&](const std::shared_ptr<IBigFireScene>& s) {
                const int i = SceneIndex(s);
                return i >= 0 ? bigFireScenes[static_cast<std::size_t>(i)].position : s->Position();
            };
            if (group.empty()) {
                Log::Error("Fire scenes requested merge for no scenes");
                continue;
            }
            if (group.size() == 1) {
                const Vector3 p = recordedAt(group.front());
                Log::Error(fmt::format("Fire scenes requested merge for single scene at ({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z));
                continue;
            }
            float sx = 0, sz = 0;
            for (const auto& s : group) {
                const Vector3 p = recordedAt(s);
                sx += p.x;
                sz += p.z;
            }
            const Vector3 mean{sx / static_cast<float>(group.size()), 0, sz / static_cast<float>(group.size())};
            auto made = std::make_shared<engine::RoutineResponse<std::shared_ptr<IBigFireScene>>>();
            co_yield CreateScene(group.front()->Incident(), mean, made);
            const std::shared_ptr<IBigFireScene> merged = made->responseObject;
            // When no scene could be made, the members stay recorded as they are and can be merged
            // at a later update.
            if (!merged) continue;
            // Recorded before the members are removed, so the fire is not left without a scene
            // while they end.
            RecordScene(merged, mean);
            for (auto it = group.rbegin(); it != group.rend(); ++it) {
                const std::shared_ptr<IBigFireScene>& member = *it;
                // Burned counts are added up because each cell was counted for one scene only. The
                // potential area takes the largest value, as nearby scenes can reach the same
                // cells: burned counts of 10 and 15 add 25, while areas of 100 and 80 give at
                // least 100.
                merged->SetBurnedGridsCount(merged->BurnedGridsCount() + member->BurnedGridsCount());
                merged->SetAmountOfGridsThatCanBeBurn(
                    std::max(merged->AmountOfGridsThatCanBeBurn(), member->AmountOfGridsThatCanBeBurn()));
                RemoveScene(member);
                if (member->IsOnlySceneOfIncident()) member->SetSolveTypeAndStopSpawning(HazardSolveType::MERGED);
                co_yield member->End(HazardSolveType::MERGED);
            }
        }
    }

    // New scenes come last, and each request holds its own pointer to the incident, because the
    // scene that asked may have been merged away above. They receive their cells at the next
    // update.
    for (const SceneToAdd& toMake : toAdd) {
        auto made = std::make_shared<engine::RoutineResponse<std::shared_ptr<IBigFireScene>>>();
        co_yield CreateScene(toMake.owingIncident, toMake.position, made);
        if (made->responseObject) RecordScene(made->responseObject, toMake.position);
    }
    fireMarkerUpdateInProgress = false;
}

// An incident can have several scenes after a split; the one recorded first is returned.
std::shared_ptr<IBigFireScene> BigFireGrid::GetSceneForIncident(const std::shared_ptr<IHazardIncident>& incident) const {
    for (const SceneEntry& e : bigFireScenes)
        if (e.scene->Incident() == incident) return e.scene;
    return nullptr;
}

// Compares squared distances, which order the scenes the same way without a square root. Returns
// null when no scene is recorded.
std::shared_ptr<IBigFireScene> BigFireGrid::GetNearestBurningScene(Vector3 position) const {
    std::shared_ptr<IBigFireScene> best;
    float bestSq = 0;
    for (const SceneEntry& e : bigFireScenes) {
        const Vector3 p = e.scene->Position();
        const float dx = p.x - position.x, dy = p.y - position.y, dz = p.z - position.z;
        const float sq = dx * dx + dy * dy + dz * dz;
        if (!best || sq < bestSq) {
            best = e.scene;
            bestSq = sq;
        }
    }
    return best;
}

// Uses the cells assigned to the scene at the last marker update. A scene that has none, for
// example one created since then, falls back to any burning cell, measured from the scene and not
// from the given position.
Vector3 BigFireGrid::GetNearestBurningCellFromScene(const std::shared_ptr<IBigFireScene>& scene, Vector3 position,
                                                    const std::vector<Cell>& bannedPositions) const {
    for (std::size_t i = 0; i < clusterScenes.size(); ++i)
        if (clusterScenes[i] == scene && !clusters[i].empty())
            return GetNearestCellForScene(scene, FireGridCell(position), bannedPositions);
    return GetNearestBurningCell(scene ? scene->Position() : position, bannedPositions);
}

Vector3 BigFireGrid::GetNearestCellForScene(const std::shared_ptr<IBigFireScene>& scene, Cell position,
                                            const std::vector<Cell>& bannedPositions) const {
    const std::vector<Cell>* cluster = nullptr;
    for (std::size_t i = 0; i < clusterScenes.size(); ++i)
        if (clusterScenes[i] == scene) cluster = &clusters[i];
    std::optional<Cell> best;
    long bestSq = 0;
    if (cluster)
        for (const Cell& c : *cluster) {
            if (std::find(bannedPositions.begin(), bannedPositions.end(), c) != bannedPositions.end()) continue;
            const long dx = c.x - position.x, dy = c.y - position.y, sq = dx * dx + dy * dy;
            if (!best || sq < bestSq) {
                best = c;
                bestSq = sq;
            }
        }
    // With every cell banned or no cluster found, the answer is the scene itself, or the origin
    // when there is no scene.
    if (!best) return scene ? scene->Position() : Vector3{};
    return FireGridCellCenter(*best);
}

Vector3 BigFireGrid::GetNearestBurningCell(Vector3 v, const std::vector<Cell>& bannedPositions) const {
    std::vector<Cell> allowed;
    for (const Cell& c : burningTiles)
        if (std::find(bannedPositions.begin(), bannedPositions.end(), c) == bannedPositions.end()) allowed.push_back(c);
    // The bans give way when they would leave nothing: a banned burning cell is returned rather
    // than none.
    const std::vector<Cell>& from = allowed.empty() ? burningTiles : allowed;
    // With nothing burning, the result is the centre of cell (0, 0), so a caller that needs a real
    // fire has to check for one beforehand.
    if (from.empty()) return FireGridCellCenter(Cell{0, 0});
    const Cell* best = &from.front();
    float bestDistance = Distance(FireGridCellCenter(*best), v);
    for (const Cell& c : from) {
        const float d = Distance(FireGridCellCenter(c), v);
        if (d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    return FireGridCellCenter(*best);
}
