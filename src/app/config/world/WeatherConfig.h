/*
 * Holds the weather settings as plain members with start values. The generator's numbers are
 * nested by value, so one WeatherConfig owns a full set, while the warning thresholds form a class
 * of their own.
 */
#pragma once
// Weather warnings and the forecast generator's numbers.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

// Thresholds of the weather warnings of the management screens.
class WeatherNotifications {
public:
    static void Describe(engine::ClassBuilder<WeatherNotifications>& c);

    float hotTmpC = 30.0f;
    float coldTmpC = -10.0f;
    float windSpeedMs = 15.0f;
    float rainAmountMm = 7.0f;
};

// Noise numbers of the forecast during play.
class WeatherGameplayGeneration {
public:
    static void Describe(engine::ClassBuilder<WeatherGameplayGeneration>& c);

    float tempNoiseMultiplier = 10.0f;
    float tempNoiseDelta = 0.15f;
    float precNoiseMultiplier = 10.0f;
    float precNoiseDelta = 0.15f;
    float windSpeedNoiseMultiplier = 10.0f;
    float windSpeedNoiseDelta = 0.15f;
    float windDirNoiseMultiplier = 100.0f;
    float windDirNoiseDelta = 0.15f;
    float cloudNoiseMultiplier = 20.0f;
    float cloudNoiseDeltaMultiplier = 0.15f;
};

// Minimum and maximum multipliers come in pairs and should stay in order. Precipitation and wind
// speed run from 0.5 to 1.5, evenly around 1, but clouds run from 0.5 to 1.2, so their middle lies
// at 0.85.
class WeatherGeneration {
public:
    static void Describe(engine::ClassBuilder<WeatherGeneration>& c);

    float dayTemperatureIncrease = 0.75f;
    float tempNoiseMultiplier = 10.0f;
    float tempNoiseDelta = 0.2f;
    float tempFrostDecrease = 5.0f;
    float tempRainDecreaseRatio = 0.7f;
    float maxTempDecreasedByRain = 5.0f;
    float minPrecMultiplier = 0.5f;
    float maxPrecMultiplier = 1.5f;
    float precNoiseMultiplier = 20.0f;
    float precNoiseDelta = 0.15f;
    float minWindSpeedMultiplier = 0.5f;
    float maxWindSpeedMultiplier = 1.5f;
    float windSpeedNoiseMultiplier = 20.0f;
    float windSpeedNoiseDelta = 0.15f;
    float windDirNoiseMultiplier = 200.0f;
    float windDirNoiseDelta = 0.25f;
    float minCloudsMultiplier = 0.5f;
    float maxCloudsMultiplier = 1.2f;
    float reducingCloudsTempThreshold = 25.0f;
    float highTempCloudsReduction = 40.0f;
    float cloudNoiseMultiplier = 100.0f;
    float cloudNoiseDeltaMultiplier = 0.1f;
    float stormTempThreshold = 15.0f;
    float stormRainThreshold = 2.0f;
    float stormChance = 0.75f;
    // Repeats the ten noise names with its own values: windDirNoiseMultiplier is 200 above but 100
    // in here, and cloudNoiseMultiplier is 100 against 20.
    WeatherGameplayGeneration gameplayGeneration;
};

class WeatherConfig {
public:
    static void Describe(engine::ClassBuilder<WeatherConfig>& c);

    bool changeWeather = true;
    WeatherGeneration generationConfig;
    bool buryUnitInSnowTest = false;
    int32_t temperatureNeededToBuryUnitInSnow = -6;
    int32_t precipitationNeededToBuryUnitInSnow = 6;
    // An integer, unlike stormChance: a fraction such as 0.75 assigned here would be cut to 0.
    int32_t chanceToBuryUnitInSnow = 8;
    float buryUnitInSnowInterval = 5.0f;
};
