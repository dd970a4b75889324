#pragma once
// Water areas, water incidents and the water units a city starts with.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class WaterGeometry {
public:
    static void Describe(engine::ClassBuilder<WaterGeometry>& c);

    float coastPointsOffset = -0.1f;
    float deepWaterOffset = -0.3f;
    float minDeepWaterArea = 1.0f;
    float seaOffset = -1.5f;
    float minWaterArea = 5.0f;
    float polygonSimplification = 0.015f;
    float minWaterDistanceToDistricts = 0.5f;
    float beachMaxDistance = 0.2f;
    float smallWaterArea = 50.0f;
    float smallWaterIncidentsPercent = 30.0f;
};

class WaterIncidents {
public:
    static void Describe(engine::ClassBuilder<WaterIncidents>& c);

    float logarithmBase = 1.5f;
    float minNumerator = 30.0f;
    bool logInfo = false;
    int32_t constIncidentsNumber = 0;
};

// Water vehicles a city starts with when its water area is at least minArea.
class InitialWaterUnits {
public:
    static void Describe(engine::ClassBuilder<InitialWaterUnits>& c);

    int32_t minArea = 0;
    std::vector<std::string> units;

    InitialWaterUnits() = default;
    InitialWaterUnits(int32_t minArea_, std::vector<std::string> units_)
        : minArea(minArea_), units(std::move(units_)) {}
};

class WaterConfig {
public:
    static void Describe(engine::ClassBuilder<WaterConfig>& c);
    // Made in the .cpp: its start values are code that each file making one compiled again.
    WaterConfig();

    WaterGeometry waterGeometry;
    WaterIncidents waterIncidents;
    float distanceBetweenPorts = 60.0f;
    float maxDistanceFromPatrolingPoint = 16.0f;
    std::vector<InitialWaterUnits> initialWaterUnits{
        {0, {"ve_med_pontoon", "ve_pol_pontoon", "ve_fire_pontoon"}},
        {50,
         {"ve_med_boat", "ve_pol_boat", "ve_fire_boat", "ve_med_jetski", "ve_pol_jetski",
          "ve_fire_boat"}},
        {1500,
         {"ve_med_boat", "ve_pol_boat", "ve_fire_boat", "ve_med_boathuge", "ve_pol_boathuge",
          "ve_fire_boathuge"}},
    };
};
