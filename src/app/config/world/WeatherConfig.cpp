/*
 * Describes the weather settings to the reflection layer. They nest three levels deep:
 * WeatherConfig holds a WeatherGeneration, which in turn holds a WeatherGameplayGeneration.
 * WeatherNotifications stands apart and is not a field of the others. Each Describe lists only its
 * own level, so a nested number is reached through the field that holds its object.
 */
#include "app/config/world/WeatherConfig.h"

#include "engine/reflect/Reflect.h"

// The unit is part of each registered name, such as C for the two temperatures and Mm for the
// rain. The stored values are bare floats, so the name is the one place where the description
// tells the unit.
void WeatherNotifications::Describe(engine::ClassBuilder<WeatherNotifications>& c) {
    c.field("hotTmpC", &WeatherNotifications::hotTmpC);
    c.field("coldTmpC", &WeatherNotifications::coldTmpC);
    c.field("windSpeedMs", &WeatherNotifications::windSpeedMs);
    c.field("rainAmountMm", &WeatherNotifications::rainAmountMm);
}

// All ten names here are registered again by WeatherGeneration below. The two sets are separate
// members with separate start values, so a change to one does not reach the other.
void WeatherGameplayGeneration::Describe(engine::ClassBuilder<WeatherGameplayGeneration>& c) {
    c.field("tempNoiseMultiplier", &WeatherGameplayGeneration::tempNoiseMultiplier);
    c.field("tempNoiseDelta", &WeatherGameplayGeneration::tempNoiseDelta);
    c.field("precNoiseMultiplier", &WeatherGameplayGeneration::precNoiseMultiplier);
    c.field("precNoiseDelta", &WeatherGameplayGeneration::precNoiseDelta);
    c.field("windSpeedNoiseMultiplier", &WeatherGameplayGeneration::windSpeedNoiseMultiplier);
    c.field("windSpeedNoiseDelta", &WeatherGameplayGeneration::windSpeedNoiseDelta);
    c.field("windDirNoiseMultiplier", &WeatherGameplayGeneration::windDirNoiseMultiplier);
    c.field("windDirNoiseDelta", &WeatherGameplayGeneration::windDirNoiseDelta);
    c.field("cloudNoiseMultiplier", &WeatherGameplayGeneration::cloudNoiseMultiplier);
    // The name ends in DeltaMultiplier, while the other four noise pairs end in plain Delta. A
    // lookup built by adding Delta to a common stem would miss this one.
    c.field("cloudNoiseDeltaMultiplier", &WeatherGameplayGeneration::cloudNoiseDeltaMultiplier);
}

// Covers the whole generator: day and rain effects on temperature, minimum and maximum
// multipliers, noise numbers and storm limits. All 26 members are listed.
void WeatherGeneration::Describe(engine::ClassBuilder<WeatherGeneration>& c) {
    c.field("dayTemperatureIncrease", &WeatherGeneration::dayTemperatureIncrease);
    c.field("tempNoiseMultiplier", &WeatherGeneration::tempNoiseMultiplier);
    c.field("tempNoiseDelta", &WeatherGeneration::tempNoiseDelta);
    c.field("tempFrostDecrease", &WeatherGeneration::tempFrostDecrease);
    c.field("tempRainDecreaseRatio", &WeatherGeneration::tempRainDecreaseRatio);
    c.field("maxTempDecreasedByRain", &WeatherGeneration::maxTempDecreasedByRain);
    c.field("minPrecMultiplier", &WeatherGeneration::minPrecMultiplier);
    c.field("maxPrecMultiplier", &WeatherGeneration::maxPrecMultiplier);
    c.field("precNoiseMultiplier", &WeatherGeneration::precNoiseMultiplier);
    c.field("precNoiseDelta", &WeatherGeneration::precNoiseDelta);
    c.field("minWindSpeedMultiplier", &WeatherGeneration::minWindSpeedMultiplier);
    c.field("maxWindSpeedMultiplier", &WeatherGeneration::maxWindSpeedMultiplier);
    c.field("windSpeedNoiseMultiplier", &WeatherGeneration::windSpeedNoiseMultiplier);
    c.field("windSpeedNoiseDelta", &WeatherGeneration::windSpeedNoiseDelta);
    c.field("windDirNoiseMultiplier", &WeatherGeneration::windDirNoiseMultiplier);
    c.field("windDirNoiseDelta", &WeatherGeneration::windDirNoiseDelta);
    c.field("minCloudsMultiplier", &WeatherGeneration::minCloudsMultiplier);
    c.field("maxCloudsMultiplier", &WeatherGeneration::maxCloudsMultiplier);
    c.field("reducingCloudsTempThreshold", &WeatherGeneration::reducingCloudsTempThreshold);
    c.field("highTempCloudsReduction", &WeatherGeneration::highTempCloudsReduction);
    c.field("cloudNoiseMultiplier", &WeatherGeneration::cloudNoiseMultiplier);
    c.field("cloudNoiseDeltaMultiplier", &WeatherGeneration::cloudNoiseDeltaMultiplier);
    c.field("stormTempThreshold", &WeatherGeneration::stormTempThreshold);
    c.field("stormRainThreshold", &WeatherGeneration::stormRainThreshold);
    c.field("stormChance", &WeatherGeneration::stormChance);
    // Puts the play-time noise set one level below this one. From WeatherConfig,
    // tempNoiseMultiplier is found under generationConfig, and its play-time namesake under
    // generationConfig and then gameplayGeneration.
    c.field("gameplayGeneration", &WeatherGeneration::gameplayGeneration);
}

void WeatherConfig::Describe(engine::ClassBuilder<WeatherConfig>& c) {
    c.field("changeWeather", &WeatherConfig::changeWeather);
    // The member is named generationConfig although its type is WeatherGeneration; the registered
    // name follows the member.
    c.field("generationConfig", &WeatherConfig::generationConfig);
    c.field("buryUnitInSnowTest", &WeatherConfig::buryUnitInSnowTest);
    c.field("temperatureNeededToBuryUnitInSnow", &WeatherConfig::temperatureNeededToBuryUnitInSnow);
    c.field("precipitationNeededToBuryUnitInSnow", &WeatherConfig::precipitationNeededToBuryUnitInSnow);
    c.field("chanceToBuryUnitInSnow", &WeatherConfig::chanceToBuryUnitInSnow);
    c.field("buryUnitInSnowInterval", &WeatherConfig::buryUnitInSnowInterval);
}
