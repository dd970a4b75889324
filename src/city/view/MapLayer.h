#pragma once
// The layers of the city map a player can show or hide.
#include <cstdint>

enum class MapLayer : std::int32_t {
    TRAFFIC = 0,
    BUILDINGS = 1,
    POIS = 2,
    FIRE = 3,
    SEARCH_AREAS = 4,
    EXTRA_UNIT_INFO = 5,
    MERGED_SCENES = 6,
    FACILITY_RANGE = 7,
    WATER_BORDER = 8,
};
