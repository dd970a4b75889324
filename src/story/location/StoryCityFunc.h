#pragma once
// The place functions of the city being set up; the fake one without a city.
namespace StoryCityFunc {
void Install();
}
