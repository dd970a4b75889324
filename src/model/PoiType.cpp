/*
 * Registers both enumerations with the reflection layer, giving each value the name by which data
 * can refer to it.
 */
#include "model/PoiType.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(PoiType);
CR_REGISTER(IncidentTagType);

void Describe(engine::EnumBuilder<PoiType>& e) {
    // A name's position is its number: names[7] is "FIRE_STATION", which is 7 in the enum. A new
    // kind needs its name at the matching position and a higher loop bound than 23.
    static const char* names[] = {"NONE", "BANK", "BRIDGE", "BORDER_ROAD", "BUILDING", "COASTLINE",
                                  "CONSTRUCTION", "FIRE_STATION", "HOSPITAL", "PARK", "POLICE_STATION",
                                  "RAIL_CROSSING", "RESTAURANT", "ROAD", "SCHOOL", "DAUGHTER_SCHOOL",
                                  "TALL_BUILDING", "AIRPORT", "WATER_COAST", "WATER_DEEP", "WATER_SEA", "PORT",
                                  "BEACH"};
    for (int i = 0; i < 23; ++i) e.value(names[i], static_cast<PoiType>(i));
}

void Describe(engine::EnumBuilder<IncidentTagType>& e) {
    e.value("None", IncidentTagType::None);
    e.value("Day", IncidentTagType::Day);
    e.value("Night", IncidentTagType::Night);
    e.value("Hot", IncidentTagType::Hot);
    e.value("Cold", IncidentTagType::Cold);
    e.value("Rain", IncidentTagType::Rain);
    e.value("Snow", IncidentTagType::Snow);
    e.value("Wind", IncidentTagType::Wind);
}
