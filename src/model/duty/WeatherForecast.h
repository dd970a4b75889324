#pragma once
// One duty's weather: twelve samples of each series, spread evenly over the
// duty and indexed by the weather time. The city makes forecasts; the game
// state stores the current one.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/catalogue/PoiType.h"

class WeatherForecast {
public:
    static void Describe(engine::ClassBuilder<WeatherForecast>& c);
    static constexpr std::size_t kSamples = 12;

    std::vector<float> temperature;    // degrees C
    std::vector<float> precipitation;  // mm per hour; 0 = dry
    std::vector<float> windSpeed;      // metres per second
    std::vector<float> windDir;        // degrees, not wrapped
    std::vector<float> clouds;         // percent
    std::vector<bool> storm;
    bool changeRainToSnow = false;

    // The first series whose sample count is not kSamples (its name), or empty
    // when every series has twelve samples.
    std::string WrongSizedSeries() const;

    // The strength (0 to 1) of each incident tag's condition at one step, on
    // a day or a night shift: wind from 10 to 15 m/s, heat from 20 to 30
    // degrees, cold from 0 to -10, rain from 2.5 to 10 mm/h, snow from 0 to
    // 2.5; a tag without strength is left out, and a step past the
    // temperature series has no table. The incidents' popularities and the
    // story modules' weather draws read this one table.
    std::map<IncidentTagType, float> TagStrengths(std::size_t step, bool night) const;

    // 0 below min, 1 above max, linear between.
    static float IncreasingStrength(float x, float min, float max);
    // For min above max: 0 above min, 1 below max, linear between.
    static float DecreasingStrength(float x, float min, float max);
};
