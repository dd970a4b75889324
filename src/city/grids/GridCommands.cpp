#include "city/grids/GridCommands.h"

#include <stdexcept>

#include "app/state/GameState.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/grids/GridsParent.h"
#include "engine/console/SetCommands.h"
#include "model/console/GameConsole.h"

using GameConsole::DutyController;

namespace {

void ToggleGridFire() {
    DutyController();  // no duty: the command fails
    GridsParent* holder = GridsParent::instance();
    if (!holder) throw std::runtime_error("no grids holder in this scene");
    const CityTileMap* map = CityTileMap::instance();
    const GeoTile tile = map ? map->topLeftTileDebug : GeoTile{};
    holder->ToggleFireTileDebugGrid(tile.tx, tile.ty);
}

}  // namespace

void GridCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ToggleGridFire", &ToggleGridFire));
}
