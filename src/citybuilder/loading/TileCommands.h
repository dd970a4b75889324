#pragma once
// The gameplay command set's counts of the map's tiles: their materials in the
// scene and the tile map's memory.
namespace TileCommands {

// Adds them to the gameplay scene's set (the city builder's install does).
void Register();

}  // namespace TileCommands
