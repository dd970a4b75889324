/*
 * Adds console commands for the city's grids to the gameplay command set. Commands that act on a
 * grid reach it through Grids(), which throws when no duty runs or no holder exists, and a throw
 * is how they report failure. The two that set a static value skip Grids() and work without a
 * city.
 */
#include "city/grids/GridCommands.h"

#include <cstdint>
#include <stdexcept>

#include "app/state/GameState.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/console/SetCommands.h"
#include "foundation/maths/GridCell.h"
#include "model/console/GameConsole.h"
#include "city/grids/MapGridGenerator.h"

using GameConsole::DutyController;

namespace {

// Callers get a holder that exists, so they need to check just the grid they use.
GridsParent& Grids() {
    DutyController();  // no duty: the command fails
    GridsParent* holder = GridsParent::instance();
    if (!holder) throw std::runtime_error("no grids holder in this scene");
    return *holder;
}

void ToggleGridFire() {
    GridsParent& holder = Grids();
    const CityTileMap* map = CityTileMap::instance();
    // Without a tile map the labels count from a default GeoTile.
    const GeoTile tile = map ? map->topLeftTileDebug : GeoTile{};
    holder.ToggleFireTileDebugGrid(tile.tx, tile.ty);
}

// Does nothing when the holder has no fire grid, unlike ExtinguishFire, which throws.
void ResetFireGrid() { Grids().ResetFireGrid(); }

void ToggleGrid() {
    GridsParent& holder = Grids();
    if (!holder.TileDebugGrid) throw std::runtime_error("the map has no tile debug grid");
    holder.TileDebugGrid->ToggleMapGrid();
    holder.TileDebugGrid->Colorize([](int, int) { return engine::Color{0, 1, 1, 0.3f}; });
}

void ExtinguishFire(int32_t px, int32_t py) {
    GridsParent& holder = Grids();
    if (!holder.FireGrid) throw std::runtime_error("the map has no fire grid");
    holder.FireGrid->StartExtinguishingCell({px, py});
}

// How little a grid cell's drawing value must change before its material is set again.
void ODChangeMpbTransfrom(float epsilon) { MpbValues::epsilonStopSetMaterial = epsilon; }

// The area fire grid's profiling logs on or off.
void DebugProfilingFire(bool debuginProfiling) { BigFireGrid::debuginProfiling = debuginProfiling; }

}  // namespace

// Commands that alter the fire need Changing access; debug displays and settings need Developer
// access. The names in braces follow the order of the function's parameters.
void GridCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ToggleGridFire", &ToggleGridFire));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("ResetFireGrid", &ResetFireGrid));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ToggleGrid", &ToggleGrid));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("DebugProfilingFire", &DebugProfilingFire, {"debuginProfiling"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("ExtinguishFire", &ExtinguishFire, {"px", "py"}));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("ODChangeMpbTransfrom", &ODChangeMpbTransfrom, {"epsilon"}));
}
