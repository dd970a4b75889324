/*
 * Registers two developer console functions in the gameplay scene's command set; one logs how many
 * CityTileMaterial components the loaded scenes hold, the other asks the tile map to log its
 * memory.
 */
#include "citybuilder/loading/TileCommands.h"

#include <string>

#include "app/console/SceneObjects.h"
#include "app/state/GameState.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"

namespace {

void ShowCountCityTileMaterial() {
    engine::Log::Error("cTab.Length=" + std::to_string(SceneObjects::InLoadedScenes<CityTileMaterial>().size()));
}

void ShowmemoryLogs() { CityTileMap::ShowMemoryLogs(); }

}  // namespace

void TileCommands::Register() {
    // Taken by reference, so both functions land in the named set itself and not in a copy.
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("ShowCountCityTileMaterial", &ShowCountCityTileMaterial));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ShowmemoryLogs", &ShowmemoryLogs));
}
