#pragma once
// The gameplay command set's commands on the city's grids: the fire grid
// reset or one cell put out, the tile debug grid and the fire tiles' debug
// grid shown or hidden, the cells' material-change threshold, and the area
// fire grid's profiling logs.
namespace GridCommands {

// Adds them to the gameplay scene's set (the city's install does).
void Register();

}  // namespace GridCommands
