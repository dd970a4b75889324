/*
 * Holds the city geometry settings as plain public members with start values, so a default-made
 * object is already complete. The forward header for reflection is enough here, because Describe
 * takes its builder by reference and is defined in the .cpp.
 */
#pragma once
// How the city is built from map data.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

// Thresholds by which districts are classified.
class DistrictTypes {
public:
    // Static, so the class can be described without an object of it.
    static void Describe(engine::ClassBuilder<DistrictTypes>& c);

    float buisnessThreshold = 7.0f;
    float industrialThreshold = 9.0f;
    float parkThreshold = 50.0f;
    float residentialThreshold = 25.0f;
};

class CityGeometryConfig {
public:
    static void Describe(engine::ClassBuilder<CityGeometryConfig>& c);

    bool isStatic = true;
    bool debugNormal = false;
    bool noBuildingLod = false;
    int32_t quadSize = 4;
    float tallBuildingHeight = 20.0f;
    float poiIconScale = 0.005f;
    float poiMinDistanceScale = 0.02f;
    float offsetInSearchingPoiWithDistanceFromAnotherPoi = 2.0f;
    bool sceneMergeEnabled = false;
    float mergedScenesHeightFactor = 5.0f;
    int32_t maxObjectsInGroup = 0;
    bool debugSpawn = false;
    bool debugSpawnBuilding = false;
    bool showOffroad = false;
    bool trafficDebugging = false;
    int32_t cellsPerTile = 4;
    // Real-time budget of one frame of city generation, in seconds.
    float generationFrameTime = 0.03f;
    bool noDistrictBounds = false;
    float scaleBuildingsHeight = 1.0f;
    int32_t daughterPoiSeed = 23;
    int32_t minRoadsCount = 300;
    float minPoiToCareerPointsRatio = 0.25f;
    float maxSqrKmWithoutPoi = 50.0f;
    // Held by value, so copying a CityGeometryConfig copies its own set of thresholds, starting at
    // 7, 9, 50 and 25.
    DistrictTypes districtTypes;
    float offroadCostMultiplayer = 3.0f;
};
