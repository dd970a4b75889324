#pragma once
// The hazard grids' part of the city's install: the grids holder made in the
// city set-up, the city area the grids ask, the F key's fire views, the
// duty's hazard questions (the console's StartAreaFire, StartFlood and
// ShowHazardGrids are the developer tools'). CityWiring calls these.
#include <memory>

struct CityData;
class IFloodGrid;

namespace GridsWiring {

void Install();
// The grids half of the city set-up's grids-and-spawner stage.
void CreateGrids(const std::shared_ptr<CityData>& cityData);
bool AnyTileBurning();
bool FloodOnMap();
void ResetFloodGrid();
// The flood grid held now, for placements that keep away from water.
const IFloodGrid* CurrentFloodGrid();

}  // namespace GridsWiring
