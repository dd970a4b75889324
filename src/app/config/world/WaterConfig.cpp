/*
 * Describes the water settings to the reflection layer and holds the constructor of WaterConfig.
 * WaterConfig gathers the other types: one geometry object, one incidents object and a list of
 * starting units, each described by its own class.
 */
#include "app/config/world/WaterConfig.h"

#include "engine/reflect/Reflect.h"

void WaterGeometry::Describe(engine::ClassBuilder<WaterGeometry>& c) {
    c.field("coastPointsOffset", &WaterGeometry::coastPointsOffset);
    c.field("deepWaterOffset", &WaterGeometry::deepWaterOffset);
    c.field("minDeepWaterArea", &WaterGeometry::minDeepWaterArea);
    c.field("seaOffset", &WaterGeometry::seaOffset);
    c.field("minWaterArea", &WaterGeometry::minWaterArea);
    c.field("polygonSimplification", &WaterGeometry::polygonSimplification);
    c.field("minWaterDistanceToDistricts", &WaterGeometry::minWaterDistanceToDistricts);
    c.field("beachMaxDistance", &WaterGeometry::beachMaxDistance);
    c.field("smallWaterArea", &WaterGeometry::smallWaterArea);
    c.field("smallWaterIncidentsPercent", &WaterGeometry::smallWaterIncidentsPercent);
}

void WaterIncidents::Describe(engine::ClassBuilder<WaterIncidents>& c) {
    c.field("logarithmBase", &WaterIncidents::logarithmBase);
    c.field("minNumerator", &WaterIncidents::minNumerator);
    c.field("logInfo", &WaterIncidents::logInfo);
    c.field("constIncidentsNumber", &WaterIncidents::constIncidentsNumber);
}

void InitialWaterUnits::Describe(engine::ClassBuilder<InitialWaterUnits>& c) {
    // The limit is a whole number, so an area step such as 0.5 cannot be stored in it.
    c.field("minArea", &InitialWaterUnits::minArea);
    c.field("units", &InitialWaterUnits::units);
}

// Defaulted here, it still applies the member initialisers written in the class. A new WaterConfig
// therefore starts with three unit entries, for minimum areas 0, 50 and 1500.
WaterConfig::WaterConfig() = default;

void WaterConfig::Describe(engine::ClassBuilder<WaterConfig>& c) {
    c.field("waterGeometry", &WaterConfig::waterGeometry);
    c.field("waterIncidents", &WaterConfig::waterIncidents);
    c.field("distanceBetweenPorts", &WaterConfig::distanceBetweenPorts);
    c.field("maxDistanceFromPatrolingPoint", &WaterConfig::maxDistanceFromPatrolingPoint);
    // A list of objects, unlike the single objects above. The start entries run in rising order of
    // minArea; an area of 60 reaches the limits 0 and 50 but not 1500.
    c.field("initialWaterUnits", &WaterConfig::initialWaterUnits);
}
