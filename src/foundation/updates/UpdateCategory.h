#pragma once
// Tick groups of the per-frame dispatcher, ticked in ascending order; NEVER is
// kept in the tables but never ticked.
#include <cstdint>

enum class UpdateCategory : std::int32_t {
    TUTORIAL = 0,
    NOTIFICATION = 1,
    MAP_UNITS = 2,
    ONSITE_SCENE = 3,
    ONSITE_UNITS = 4,
    LARGE_AREA_SIMULATION = 5,
    NEVER = 6,
};

inline constexpr int kUpdateCategoryCount = 7;

// "MAP_UNITS" and so on; "?" for a value outside the enumeration.
const char* UpdateCategoryName(UpdateCategory category);
