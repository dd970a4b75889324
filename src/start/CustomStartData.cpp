/*
 * Registers CustomStartData for reflection and binds its members to names. A new member needs a
 * line here to be known to reflection, and a renamed key no longer matches data stored under the
 * old one.
 */
#include "start/CustomStartData.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(CustomStartData);

void CustomStartData::Describe(engine::ClassBuilder<CustomStartData>& c) {
    c.field("cityName", &CustomStartData::cityName);
    c.field("cityDistricts", &CustomStartData::cityDistricts);
    c.field("storyModule", &CustomStartData::storyModule);
    c.field("money", &CustomStartData::money);
    c.field("progressData", &CustomStartData::progressData);
    c.field("unlockedVehicles", &CustomStartData::unlockedVehicles);
    c.field("startingVehicles", &CustomStartData::startingVehicles);
}
