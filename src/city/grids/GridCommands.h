#pragma once
// The gameplay command set's command on the city's grids: the fire tiles'
// debug grid shown or hidden.
namespace GridCommands {

// Adds it to the gameplay scene's set (the city's install does).
void Register();

}  // namespace GridCommands
