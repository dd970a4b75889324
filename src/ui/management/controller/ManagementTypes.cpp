/*
 * Gives the info and shop panel enumerations their names and steps through the info panels for
 * swiping. The tables are written out case by case rather than computed from the numbers, because
 * the swipe order differs from the numeric order. A value outside the enumeration gets the name
 * "UNKNOWN" but makes the stepping functions throw.
 */
#include "ui/management/controller/ManagementTypes.h"

#include <stdexcept>

namespace {
// Marked noreturn so that Next and Previous may end with this call and need no return value after
// it.
[[noreturn]] void OutOfRange() { throw std::out_of_range("infoType"); }
}  // namespace

const char* Name(InfoType type) {
    switch (type) {
        case InfoType::NONE: return "NONE";
        case InfoType::SQUADS: return "SQUADS";
        case InfoType::OBJECTIVES: return "OBJECTIVES";
        case InfoType::MAIL: return "MAIL";
        case InfoType::WEATHER: return "WEATHER";
        case InfoType::GENERAL_STATS: return "GENERAL_STATS";
        case InfoType::INCIDENTS_STATS: return "INCIDENTS_STATS";
        case InfoType::DISTRICTS: return "DISTRICTS";
        case InfoType::FACILITIES: return "FACILITIES";
    }
    // Reached only by a number cast to the enumeration that matches no enumerator.
    return "UNKNOWN";
}

const char* Name(ShopType type) {
    switch (type) {
        case ShopType::NONE: return "NONE";
        case ShopType::VEHICLES: return "VEHICLES";
        case ShopType::TEAMMEMBERS: return "TEAMMEMBERS";
        case ShopType::GEARS: return "GEARS";
        case ShopType::PREDEFINED_SQUADS: return "PREDEFINED_SQUADS";
        case ShopType::GEAR_EDITOR: return "GEAR_EDITOR";
    }
    return "UNKNOWN";
}

// Steps forward; from GENERAL_STATS (5) it jumps to DISTRICTS (7), passing over INCIDENTS_STATS
// (6).
InfoType InfoTypeEnumExtension::Next(InfoType infoType) {
    switch (infoType) {
        case InfoType::NONE: return InfoType::SQUADS;
        case InfoType::SQUADS: return InfoType::OBJECTIVES;
        case InfoType::OBJECTIVES: return InfoType::MAIL;
        case InfoType::MAIL: return InfoType::WEATHER;
        case InfoType::WEATHER: return InfoType::GENERAL_STATS;
        case InfoType::GENERAL_STATS: return InfoType::DISTRICTS;
        case InfoType::INCIDENTS_STATS: return InfoType::NONE;
        case InfoType::DISTRICTS: return InfoType::FACILITIES;
        case InfoType::FACILITIES: return InfoType::SQUADS;
    }
    OutOfRange();
}

// Undoes Next for the seven panels of the cycle only. NONE leads to SQUADS in both directions, and
// INCIDENTS_STATS goes back to DISTRICTS although its next is NONE.
InfoType InfoTypeEnumExtension::Previous(InfoType infoType) {
    switch (infoType) {
        case InfoType::NONE: return InfoType::SQUADS;
        case InfoType::SQUADS: return InfoType::FACILITIES;
        case InfoType::OBJECTIVES: return InfoType::SQUADS;
        case InfoType::MAIL: return InfoType::OBJECTIVES;
        case InfoType::WEATHER: return InfoType::MAIL;
        case InfoType::GENERAL_STATS: return InfoType::WEATHER;
        case InfoType::INCIDENTS_STATS: return InfoType::DISTRICTS;
        case InfoType::DISTRICTS: return InfoType::GENERAL_STATS;
        case InfoType::FACILITIES: return InfoType::DISTRICTS;
    }
    OutOfRange();
}
