#pragma once
// The gameplay command set's commands on dispatchers: one hired dispatcher
// put on a district, and a new dispatcher for every district.
#include <string>
#include <vector>

namespace DispatcherCommands {

// Adds them to the gameplay scene's set (the calls' install does).
void Register();

// The hired dispatchers' full names; throws without a game.
std::vector<std::string> HiredNames();
// The land districts' names; none without a city.
std::vector<std::string> LandDistrictNames();

}  // namespace DispatcherCommands
