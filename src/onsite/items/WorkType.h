#pragma once
// The kind of progress an item's work widget shows.
#include <cstdint>

enum class WorkType : std::int32_t {
    FIRE = 0, TECH = 1, POLICE = 2, MEDICAL = 3, HANDCUFF = 4, TICKET = 5, DEAD = 6, SEARCH = 7, DYING = 8,
    ONSITE_SEARCH = 9, REPRIMAND = 10, BOMB = 11
};
