#pragma once
// The duty's city: its hazard grids, camera, map-view and route-line steps
// and the jams of the city builder's traffic.
namespace CityDutySeam {
void Install();
}
