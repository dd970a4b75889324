#pragma once
// Kinds of points of interest, and how a closest-point search chooses its
// method. The vehicle catalogue reads the kind a facility vehicle deploys into.
#include <cstdint>
#include <string_view>

#include "engine/reflect/ReflectFwd.h"

enum class PoiType : std::int32_t {
    NONE = 0, BANK, BRIDGE, BORDER_ROAD, BUILDING, COASTLINE, CONSTRUCTION, FIRE_STATION, HOSPITAL, PARK,
    POLICE_STATION, RAIL_CROSSING, RESTAURANT, ROAD, SCHOOL, DAUGHTER_SCHOOL, TALL_BUILDING, AIRPORT,
    WATER_COAST, WATER_DEEP, WATER_SEA, PORT, BEACH
};
inline constexpr int kPoiTypeCount = 23;
void Describe(engine::EnumBuilder<PoiType>& e);
// The value's name ("POLICE_STATION"); the number for a value without one.
std::string_view ToString(PoiType type);

enum class SearchType : std::int32_t { BY_ROADS_AND_DISTANCE = 0, ONLY_BY_ROADS = 1, ONLY_BY_DISTANCE = 2 };
void Describe(engine::EnumBuilder<SearchType>& e);
