#pragma once
// The command sets' commands on the district selection view: its summed
// price, its neighbours added, and the district ids on the districts' tags.
namespace DistrictCommands {

// Adds them to the gameplay scene's set, the shared ones to the main menu's
// set too (the main menu's install does).
void Register();

}  // namespace DistrictCommands
