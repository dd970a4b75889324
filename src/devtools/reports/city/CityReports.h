#pragma once
// The city's console reports and orders that scripts use: the main map
// camera, a map layer's visibility, and the hazard grids (an area fire, a
// flood, the grids' state).

namespace CityReports {
void Register();
}
