/*
 * Gives the values of PoiType and SearchType their names for reflection. One table serves both the
 * PoiType registration and ToString, so the two cannot disagree.
 */
#include "mapdata/poi/PoiType.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(PoiType);
CR_REGISTER(SearchType);

namespace {
// An entry's position is its enum value: BORDER_ROAD stands at index 3 and names value 3. A kind
// inserted into the enum needs its name at the same place here, or the later names shift.
constexpr std::string_view kNames[kPoiTypeCount] = {
    "NONE",          "BANK",           "BRIDGE",          "BORDER_ROAD", "BUILDING",   "COASTLINE",
    "CONSTRUCTION",  "FIRE_STATION",   "HOSPITAL",        "PARK",        "POLICE_STATION",
    "RAIL_CROSSING", "RESTAURANT",     "ROAD",            "SCHOOL",      "DAUGHTER_SCHOOL",
    "TALL_BUILDING", "AIRPORT",        "WATER_COAST",     "WATER_DEEP",  "WATER_SEA",  "PORT",
    "BEACH"};
}  // namespace

void Describe(engine::EnumBuilder<PoiType>& e) {
    for (int i = 0; i < kPoiTypeCount; ++i) e.value(std::string(kNames[i]), static_cast<PoiType>(i));
}

std::string_view ToString(PoiType type) {
    const auto i = static_cast<int>(type);
    // Both ends are checked because a cast integer can hold anything; -1 and 23 give UNKNOWN.
    return i >= 0 && i < kPoiTypeCount ? kNames[i] : std::string_view("UNKNOWN");
}

void Describe(engine::EnumBuilder<SearchType>& e) {
    e.value("BY_ROADS_AND_DISTANCE", SearchType::BY_ROADS_AND_DISTANCE);
    e.value("ONLY_BY_ROADS", SearchType::ONLY_BY_ROADS);
    e.value("ONLY_BY_DISTANCE", SearchType::ONLY_BY_DISTANCE);
}
