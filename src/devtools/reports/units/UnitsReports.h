#pragma once
// The units' console reports and orders that scripts use: the units and
// their tags on the map, sending, selecting, patrolling, deploying a unit and
// its water.

namespace UnitsReports {
void Register();
}
