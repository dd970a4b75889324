#pragma once
// Kinds of points of interest, as the map data names them; the vehicle
// catalogue reads the kind a facility vehicle deploys into.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

enum class PoiType : std::int32_t {
    NONE = 0, BANK, BRIDGE, BORDER_ROAD, BUILDING, COASTLINE, CONSTRUCTION, FIRE_STATION, HOSPITAL, PARK,
    POLICE_STATION, RAIL_CROSSING, RESTAURANT, ROAD, SCHOOL, DAUGHTER_SCHOOL, TALL_BUILDING, AIRPORT,
    WATER_COAST, WATER_DEEP, WATER_SEA, PORT, BEACH
};
void Describe(engine::EnumBuilder<PoiType>& e);

// Weather and time-of-day tags of incidents (flags).
enum class IncidentTagType : std::int32_t { None = 0, Day = 1, Night = 2, Hot = 4, Cold = 8, Rain = 16, Snow = 32, Wind = 64 };
void Describe(engine::EnumBuilder<IncidentTagType>& e);
