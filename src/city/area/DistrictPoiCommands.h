#pragma once
// The gameplay command set's commands on the districts' points of interest:
// counts, timed nearest-address searches, addresses' points and distances,
// and every station full but the last of each kind.
#include <memory>
#include <vector>

#include "mapdata/poi/PoiType.h"

class IObjectOnMap;

namespace DistrictPoiCommands {

// Adds them to the gameplay scene's set (the city's install does).
void Register();

// Every object of the kind among the city's own spawn points; throws
// without a duty.
std::vector<std::shared_ptr<IObjectOnMap>> CitySpawnPoints(PoiType type);

}  // namespace DistrictPoiCommands
