/*
 * Holds the fire settings as plain public members, each with a start value, and hands them to the
 * reflection builder through one static method. A default-constructed object is therefore a
 * complete configuration, and the members do no range checks of their own.
 */
#pragma once
// The large-area fire simulation and its effects on incidents and opinion.
#include <cstdint>
#include <string>

#include "engine/reflect/ReflectFwd.h"

class BigFireConfig {
public:
    static void Describe(engine::ClassBuilder<BigFireConfig>& c);

    bool spawnDebugGrid = false;
    // The three rates were single-precision values widened to double; the
    // document carries the widened digits.
    double transmissionPerSec = static_cast<double>(0.8f);
    // Widening 0.09f gives about 0.0900000036, which is not the double nearest to 0.09. A plain
    // 0.09 here would change the start value and no longer match the digits in the document.
    double energyEmissionFactor = static_cast<double>(0.09f);
    double slowdownCap = static_cast<double>(1.2f);
    double energyPerFuelUnit = 40.0;
    double propagationThreshold = 100.0;
    bool burnIncidents = true;
    bool burnUnits = true;
    float spawnChance = 0.1f;
    bool unitMoveToNextFire = true;
    float startAreaFireThreshold = 2500.0f;
    float minPercentageValueOfFireThreshold = 10.0f;
    float maxPercentageValueOfFireThreshold = 80.0f;
    int32_t opinionOnBurned = -20;
    bool considerMaxFireSize = false;
    float maxFireSize = 36.0f;
    float burnedOutThreshold = 0.5f;
    float extinctionThreshold = 0.001f;
    float sceneSplitDistance = 2.5f;
    float sceneMergeDistance = 1.0f;
    bool affectRoadGraph = true;
    int32_t amountOfGridToCheckPotential = 10;
    int32_t rangeOfMarkBigFire = 3;
    int32_t bigFireBasicOpinion = 20;
    int32_t sourceOfBigFire = 1;
    int32_t extraSourceBigFireOpinion = 10;
    std::string evacuationIncidentId = "rep_evacfire";
    float minOpinion = -40.0f;
    float maxOpinion = 20.0f;
};
