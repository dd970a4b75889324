/*
 * Describes the city geometry settings to the reflection layer, so that their fields can be
 * reached by name. CityGeometryConfig holds a DistrictTypes object, and each class lists its own
 * members, which makes the thresholds a nested level and not part of the flat list. Start values
 * are not given here; they sit beside the members in the header.
 */
#include "app/config/world/CityGeometryConfig.h"

#include "engine/reflect/Reflect.h"

// The texts repeat the member spellings letter for letter, buisnessThreshold included. A lookup by
// name must match the text, whatever the C++ member is called.
void DistrictTypes::Describe(engine::ClassBuilder<DistrictTypes>& c) {
    c.field("buisnessThreshold", &DistrictTypes::buisnessThreshold);
    c.field("industrialThreshold", &DistrictTypes::industrialThreshold);
    c.field("parkThreshold", &DistrictTypes::parkThreshold);
    c.field("residentialThreshold", &DistrictTypes::residentialThreshold);
}

// All 25 members of the class are listed, the debug switches among them. Keep the list level with
// the header when a member is added, as nothing in the build compares the two.
void CityGeometryConfig::Describe(engine::ClassBuilder<CityGeometryConfig>& c) {
    c.field("isStatic", &CityGeometryConfig::isStatic);
    c.field("debugNormal", &CityGeometryConfig::debugNormal);
    c.field("noBuildingLod", &CityGeometryConfig::noBuildingLod);
    c.field("quadSize", &CityGeometryConfig::quadSize);
    c.field("tallBuildingHeight", &CityGeometryConfig::tallBuildingHeight);
    c.field("poiIconScale", &CityGeometryConfig::poiIconScale);
    c.field("poiMinDistanceScale", &CityGeometryConfig::poiMinDistanceScale);
    c.field("offsetInSearchingPoiWithDistanceFromAnotherPoi", &CityGeometryConfig::offsetInSearchingPoiWithDistanceFromAnotherPoi);
    c.field("sceneMergeEnabled", &CityGeometryConfig::sceneMergeEnabled);
    c.field("mergedScenesHeightFactor", &CityGeometryConfig::mergedScenesHeightFactor);
    c.field("maxObjectsInGroup", &CityGeometryConfig::maxObjectsInGroup);
    c.field("debugSpawn", &CityGeometryConfig::debugSpawn);
    c.field("debugSpawnBuilding", &CityGeometryConfig::debugSpawnBuilding);
    c.field("showOffroad", &CityGeometryConfig::showOffroad);
    c.field("trafficDebugging", &CityGeometryConfig::trafficDebugging);
    c.field("cellsPerTile", &CityGeometryConfig::cellsPerTile);
    c.field("generationFrameTime", &CityGeometryConfig::generationFrameTime);
    c.field("noDistrictBounds", &CityGeometryConfig::noDistrictBounds);
    c.field("scaleBuildingsHeight", &CityGeometryConfig::scaleBuildingsHeight);
    c.field("daughterPoiSeed", &CityGeometryConfig::daughterPoiSeed);
    c.field("minRoadsCount", &CityGeometryConfig::minRoadsCount);
    c.field("minPoiToCareerPointsRatio", &CityGeometryConfig::minPoiToCareerPointsRatio);
    c.field("maxSqrKmWithoutPoi", &CityGeometryConfig::maxSqrKmWithoutPoi);
    // Registers the nested object as one field; its four thresholds come from the Describe of
    // DistrictTypes above.
    c.field("districtTypes", &CityGeometryConfig::districtTypes);
    c.field("offroadCostMultiplayer", &CityGeometryConfig::offroadCostMultiplayer);
}
