/*
 * Simulates water spreading over the cells of the fire grid. StartFlood or TransferWater gives a
 * cell its level and queues it; the next due Tick first spreads and dries water in UpdateWater,
 * then sets up the queued cells, and last hands the visual levels to the overlay. Init must come
 * first, since it sizes the arrays from the fire grid, and that grid must outlive this one. The
 * listed array keeps a cell from entering the lists twice, while a negative initEnergy bars it
 * from taking water from its neighbours.
 */
#include "city/grids/FloodGrid.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/HazardServices.h"
#include "engine/log/Log.h"
#include "foundation/maths/GridFunctions.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/assets/ShaderUtils.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavNode.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"

using engine::Log;
using Cell = FloodGrid::Cell;

namespace {
// A flooded cell holds this ignition energy (a single-precision value widened).
const double kFlooded = static_cast<double>(-0.0001f);
// Below this level a cell neither spreads nor stays flooded.
constexpr float kMinimumLevel = 1.5f;
// A cell's place in the lists: queued for set-up, or flooded and set up.
constexpr char kQueued = 1, kListed = 2;

// Null for an empty list; three ids give an index from 0 to 2. The pointer aims into the given
// list.
const std::string* RandomId(const std::vector<std::string>& ids) {
    if (ids.empty()) return nullptr;
    return &ids[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(ids.size())))];
}
}  // namespace

bool FloodGrid::WaterTransfer::Transfer(int ix, int iy, float water, float nextFlood) const {
    return floodGrid->TransferWater(ix, iy, *this, water, nextFlood);
}

FloodGrid::~FloodGrid() {
    if (registered_) UpdateSystem::RemoveUpdateable(this);
}

void FloodGrid::Init(engine::Transform* parent, int mapGridSpanW, int mapGridSpanH, BigFireGrid& fireGrid,
                     FloodConfig floodConfig) {
    config = std::move(floodConfig);
    // The overlay divides by the start level.
    if (!(config.initFloodValue > 0)) {
        Log::Warning(fmt::format("Flood start level {} is not above 0; the default {} is used", config.initFloodValue,
                                 FloodConfig().initFloodValue));
        config.initFloodValue = FloodConfig().initFloodValue;
    }
    bigFire = &fireGrid;
    incidentSpawnChance = config.spawningIncidentsPseudoChance;
    // Scales levels so that a start cell shows as 3: a start level of 15 gives 0.2, and a cell at
    // level 5 then shows as 1.
    visualMultiplicator = 3 / config.initFloodValue;
    // Taken from the fire grid so that one cell index means the same place in both grids.
    cellsPerTile = fireGrid.CellsPerTile();
    floodGrid = MapGridGenerator::Builder()
                    .SetCellsPerTile(cellsPerTile)
                    .SetPrefabName(GridTemplates::kMapGridFloodCell)
                    .Build();
    floodGrid->Init(parent, mapGridSpanW, mapGridSpanH, false, false, "flood");
    width_ = fireGrid.Width();
    height_ = fireGrid.Height();
    initEnergy = Array2D<double>(width_, height_, static_cast<double>(config.initEnergy));
    flood = floodVisual = Array2D<float>(width_, height_, 0.0f);
    isWater = listed = Array2D<char>(width_, height_, 0);
    gridSpanW = mapGridSpanW * cellsPerTile;
    gridSpanH = mapGridSpanH * cellsPerTile;
    cellSize_ = static_cast<float>(::DevSection<CityGeometryConfig>().quadSize) / static_cast<float>(cellsPerTile);
    transfers = {WaterTransfer(-1, 0, this), WaterTransfer(1, 0, this), WaterTransfer(0, 1, this),
                 WaterTransfer(0, -1, this)};
    if (!registered_) {
        UpdateSystem::AddUpdateable(this);
        registered_ = true;
    }
    isSet = true;
}

// Opens the roads and frees the units of the cells already set up; queued cells have closed
// nothing yet. With dutyEnded true no after-flood incident is tried.
void FloodGrid::Deinit(bool dutyEnded) {
    const std::vector<Cell> flooded = floodTiles;
    for (const Cell& c : flooded) DryCell(c, dutyEnded);
    if (registered_) {
        UpdateSystem::RemoveUpdateable(this);
        registered_ = false;
    }
    if (floodGrid) floodGrid->DestroyMapGrid();
}

void FloodGrid::CustomUpdate() { Tick(TimeController::GameTimeDelta()); }

void FloodGrid::Tick(float gameTimeDelta) {
    const bool duty = inDuty ? inDuty() : GameManager::instance() &&
                                              GameManager::instance()->GetGameMode() == GameManager::GameMode::DUTY;
    if (!duty || (floodTiles.empty() && tilesToSpawn.empty())) return;
    timeToUpdate -= gameTimeDelta;
    if (timeToUpdate >= 0) return;
    // timeToUpdate is below zero here, so the subtraction adds the overshoot: at -0.02 the step is
    // 0.32 seconds.
    UpdateWater(UPDATE_INTERVAL - timeToUpdate);
    timeToUpdate = UPDATE_INTERVAL;
    // The queue is emptied before the set-up, so a cell queued meanwhile waits for the next
    // update.
    const std::vector<Cell> queued = std::move(tilesToSpawn);
    tilesToSpawn.clear();
    for (const Cell& c : queued) SetUpCell(c);
    if (floodGrid) floodGrid->SetTiledTargets(0, floodVisual);
}

// Goes on from the cell where the last call stopped and returns early once a cell waits for
// set-up, so one pass over the list can take several calls.
void FloodGrid::UpdateWater(float dt) {
    if (flood.Rows() == 0) return;
    if (floodIterator >= floodTiles.size()) floodIterator = 0;
    std::vector<const WaterTransfer*> open;
    while (floodIterator < floodTiles.size()) {
        // A copy, because the erase below would leave a reference pointing at another cell.
        const Cell c = floodTiles[floodIterator];
        if (bigFire && !bigFire->BurningTiles().empty()) {
            if (bigFire->GetFire(c) > 0) bigFire->DecreaseFire(c, 10);
            if (bigFire->GetInitEnergy(c) < 20) bigFire->IncreaseInitEnergy(c, 10);
        }
        const float water = flood(c.x, c.y);
        // The level a neighbour would get. With a factor of 0.8, level 2 gives 1.6 and can spread,
        // while level 1.8 gives 1.44 and can't.
        const float nextFlood = water * config.nextCellMultiplication;
        if (nextFlood > kMinimumLevel) {
            open.clear();
            // CanTransfer sends zero water, which passes the same checks but leaves the energy as
            // it is, so it only tests the neighbour.
            for (const WaterTransfer& t : transfers)
                if (t.CanTransfer(c.x, c.y, nextFlood)) open.push_back(&t);
            if (!open.empty()) {
                const WaterTransfer* pick =
                    open[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(open.size())))];
                // Four portions go to the same neighbour; once it floods, its negative energy
                // makes the remaining ones do nothing. The giving cell loses no level by this,
                // only by the decay below.
                const float amount = water * dt * config.transmissionPerSec;
                for (int i = 0; i < 4; ++i) pick->Transfer(c.x, c.y, amount, nextFlood);
            }
        }
        flood(c.x, c.y) -= config.floodCellDecay * dt;
        bool dried = false;
        if (flood(c.x, c.y) < kMinimumLevel) {
            flood(c.x, c.y) = 0;
            DryCell(c, false);
            // Erasing moves the next cell into this index, so the iterator advances only when
            // nothing dried.
            floodTiles.erase(floodTiles.begin() + static_cast<std::ptrdiff_t>(floodIterator));
            listed(c.x, c.y) = 0;
            dried = true;
        }
        floodVisual(c.x, c.y) = visualMultiplicator * flood(c.x, c.y);
        if (!dried) ++floodIterator;
        if (!tilesToSpawn.empty()) return;
    }
}

void FloodGrid::Queue(Cell c) {
    if (listed(c.x, c.y)) return;
    listed(c.x, c.y) = kQueued;
    tilesToSpawn.push_back(c);
}

void FloodGrid::StartFlood(engine::Vector3 position) {
    const Cell c = FloodCell(position);
    StartFlood(c.x, c.y);
}

// The cell gets the full start level at once, but its roads close only when a later Tick sets it
// up. A cell that still holds water is left alone. A dried cell can be flooded again here, though
// not by its neighbours.
void FloodGrid::StartFlood(int px, int py) {
    if (!OnGrid(px, py)) {
        Log::Warning(fmt::format("Index {0},{1} is not in flood grid", px, py));
        return;
    }
    if (flood(px, py) > 0) return;
    initEnergy(px, py) = kFlooded;
    flood(px, py) = config.initFloodValue;
    floodVisual(px, py) = visualMultiplicator * config.initFloodValue;
    Queue({px, py});
}

Cell FloodGrid::FloodCell(engine::Vector3 position) const { return GridFunctions::GetCell(position, cellSize_); }

bool FloodGrid::IsFloodCell(engine::Vector3 position) const {
    const Cell c = FloodCell(position);
    return OnGrid(c.x, c.y) && flood(c.x, c.y) > 0;
}

// Takes water from the cell's energy and returns whether the cell could take it. Energy 10 hit by
// portions of 4 goes to 6, 2 and -2; below zero the cell floods, and its level becomes nextFlood
// whatever the portion was. Energy of exactly 0 is not yet flooded.
bool FloodGrid::TransferWater(int ix, int iy, const WaterTransfer& waterTransfer, float water, float nextFlood) {
    const int x = ix + waterTransfer.ixOffset, y = iy + waterTransfer.iyOffset;
    if (!OnGrid(x, y) || IsNaturalWater(x, y) || initEnergy(x, y) < 0) return false;
    initEnergy(x, y) -= water;
    if (initEnergy(x, y) >= 0) return true;
    flood(x, y) = nextFlood;
    floodVisual(x, y) = visualMultiplicator * nextFlood;
    // Stays negative after the cell dries, so spreading water does not flood it again.
    initEnergy(x, y) = kFlooded;
    Queue({x, y});
    return true;
}

bool FloodGrid::IsNaturalWater(int x, int y) {
    if (!OnGrid(x, y)) return false;
    char& known = isWater(x, y);
    if (known == 0) {
        const engine::Vector2 plane = GridFunctions::GetCellCenterVector2(static_cast<float>(x), static_cast<float>(y), cellSize_);
        known = HazardServices::City().InWaterDistrict(plane) ? 2 : 1;
    }
    return known == 2;
}

// Runs once per flooding, so the units and scenes affected are those standing in the cell at that
// moment; scripted scenes are spared.
void FloodGrid::SetUpCell(Cell c) {
    if (listed(c.x, c.y) == kListed) return;
    floodTiles.push_back(c);
    listed(c.x, c.y) = kListed;
    if (bigFire) bigFire->ToggleRoadsForTile(c, false);
    for (IHazardUnit* unit : HazardServices::Units().DutyUnits())
        if (unit && unit->IsRoadUnit() && FloodCell(unit->Position()) == c) unit->MakeImmobileByFlood();
    std::vector<IHazardScene*> scenes = HazardServices::Incidents().Scenes();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if (*it && !(*it)->IsScripted() && FloodCell((*it)->Position()) == c) (*it)->TimeOut();
    if (floodGrid)
        for (int p = 0; p < 9; ++p) floodGrid->GetOrSpawnCell(c.x + ShaderUtils::kOffsets[p][0], c.y + ShaderUtils::kOffsets[p][1]);
}

void FloodGrid::DryCell(Cell c, bool dutyEnded) {
    if (bigFire) bigFire->ToggleRoadsForTile(c, true);
    for (IHazardUnit* unit : HazardServices::Units().DutyUnits())
        if (unit && unit->IsRoadUnit() && FloodCell(unit->Position()) == c) unit->MakeMobileFromFlood();
    if (!dutyEnded) TryAfterFloodIncident(c);
}

// The chance is shared by the whole grid and doubles after each miss: from 0.01, seven misses make
// it 1.28, so the next roll must hit. A hit resets it even if no incident can be placed. A second
// roll picks which kind is tried first, with the other as fallback.
void FloodGrid::TryAfterFloodIncident(Cell c) {
    if (GameRandom::Shared().Value() < incidentSpawnChance) {
        incidentSpawnChance = config.spawningIncidentsPseudoChance;
        if (GameRandom::Shared().Value() < 0.5f) {
            if (!TrySpawnBuildingIncident(c)) TrySpawnRoadIncident(c);
        } else if (!TrySpawnRoadIncident(c)) {
            TrySpawnBuildingIncident(c);
        }
    } else {
        incidentSpawnChance *= 2;
    }
}

// True, here and in TrySpawnRoadIncident, means the spawn was handed to Start, not that an
// incident already exists.
bool FloodGrid::TrySpawnBuildingIncident(Cell c) {
    const engine::Vector3 centre = GridFunctions::GetCellCenter(static_cast<float>(c.x), static_cast<float>(c.y), cellSize_);
    std::optional<engine::Vector3> building = HazardServices::City().NearestBuilding(centre);
    if (!building || FloodCell(*building) != c) return false;
    const std::string* id = RandomId(config.buildingIncidents);
    if (!id) return false;
    Start(HazardServices::Incidents().SpawnIncidentAt(
        *id, *building, std::make_shared<engine::RoutineResponse<std::shared_ptr<IHazardIncident>>>()));
    return true;
}

bool FloodGrid::TrySpawnRoadIncident(Cell c) {
    if (!bigFire) return false;
    const engine::Vector3 centre = GridFunctions::GetCellCenter(static_cast<float>(c.x), static_cast<float>(c.y), cellSize_);
    CityPointNode* node = bigFire->GetFirstPointNode(centre);
    if (!node || !node->navNode || node->navNode->offroad) return false;
    const std::string* id = RandomId(config.roadIncidents);
    if (!id) return false;
    Start(HazardServices::Incidents().SpawnIncidentAt(
        *id, node->WorldPosition(), std::make_shared<engine::RoutineResponse<std::shared_ptr<IHazardIncident>>>()));
    return true;
}

void FloodGrid::Start(engine::Routine routine) {
    if (startRoutine) {
        startRoutine(std::move(routine));
        return;
    }
    if (RoutineRunner* runner = RoutineRunner::instance()) runner->StartRoutine(std::move(routine));
}
