#pragma once
// The enumerations the management screens share (the numbers are the stored
// values) and the argument object of the vetoable duty start.
#include <cstdint>

enum class InfoType : int32_t {
    NONE = 0,
    SQUADS = 1,
    OBJECTIVES = 2,
    MAIL = 3,
    WEATHER = 4,
    GENERAL_STATS = 5,
    INCIDENTS_STATS = 6,
    DISTRICTS = 7,
    FACILITIES = 8,
};

enum class ShopType : int32_t { NONE = 0, VEHICLES = 1, TEAMMEMBERS = 2, GEARS = 3, PREDEFINED_SQUADS = 4, GEAR_EDITOR = 5 };

enum class SelectionType : int32_t { SQUAD = 0, VEHICLE = 1, TEAMMEMBER = 2, GEAR = 3 };

const char* Name(InfoType type);
const char* Name(ShopType type);

// The swipe cycle of the info panels: SQUADS, OBJECTIVES, MAIL, WEATHER,
// GENERAL_STATS, DISTRICTS, FACILITIES and round again. INCIDENTS_STATS lies
// outside it (its next is NONE). Any other value throws std::out_of_range
// naming "infoType".
struct InfoTypeEnumExtension {
    static InfoType Next(InfoType infoType);
    static InfoType Previous(InfoType infoType);
};

struct StartDutyEventArgs {
    bool canStart = true;
};
