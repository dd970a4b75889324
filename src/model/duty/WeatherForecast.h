#pragma once
// One duty's weather: twelve samples of each series, spread evenly over the
// duty and indexed by the weather time. The city makes forecasts; the game
// state stores the current one.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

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
};
