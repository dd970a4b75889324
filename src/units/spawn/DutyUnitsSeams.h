#pragma once
// The units' answers to what a duty, the weather, the hazard grids and the
// squads' homes ask of the units on the map.
namespace DutyUnitsSeams {
void Install();
}
