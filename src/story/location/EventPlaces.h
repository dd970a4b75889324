#pragma once
// Where a special event may put an incident: inside one of the city's land
// districts. The spawner files a point outside them under its first district,
// so an event tests its points before it spawns.
#include <optional>

#include "engine/core/Math.h"
#include "mapdata/poi/Location.h"

class District;

namespace EventPlaces {
// The land district the map point lies in; none outside them or without a city.
District* DistrictAt(engine::Vector3 position);
bool InCityDistricts(engine::Vector3 position);
// The point when it lies in a district (or no city is loaded), else none,
// with a warning naming who asked.
std::optional<engine::Vector3> Checked(std::optional<engine::Vector3> position, const char* who);
// The same for a cluster at sea: a point of a water district counts too.
std::optional<engine::Vector3> CheckedAtSea(std::optional<engine::Vector3> position, const char* who);
// Whether a water district holds the point (the sea's events stand there).
bool InWaterDistricts(engine::Vector3 position);
// A border-road spawn point as a place at the city limits, filed under the
// district whose centre is nearest to it; none without a point or districts.
std::optional<Location> CityLimitsPlace(PoiInfo border);
// A position counts as given unless it is the zero point.
bool IsZeroPoint(const engine::Vector3& p);
}  // namespace EventPlaces
