#pragma once
// The gameplay command set's commands on the city's areas: a district
// highlighted or coloured, and the layers of the water districts' debug
// overlay shown or hidden.
#include <string>
#include <vector>

namespace AreaCommands {

// Adds them to the gameplay scene's set (the city's install does).
void Register();

// The city's district names, land then water; none without a city.
std::vector<std::string> DistrictNames();

}  // namespace AreaCommands
