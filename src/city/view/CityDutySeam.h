#pragma once
// The duty cycle's camera, map-view and route-line steps, over the city
// builder's duty city (its traffic and hazards).
namespace CityDutySeam {
void Install();
}
