#pragma once
// A city's monthly climate as the map web service gives it; the city area keeps
// it for the weather without the rest of the districts data.
#include <cstddef>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

// Monthly figures, January first (12 entries in a good answer).
class ClimateTemperature {
public:
    static void Describe(engine::ClassBuilder<ClimateTemperature>& c);

    std::vector<float> absMax;
    std::vector<float> avgMax;
    std::vector<float> avg;
    std::vector<float> avgMin;
    std::vector<float> absMin;
    std::vector<float> dailyAmp;
    std::vector<float> frostDays;
};

class ClimatePrecipitation {
public:
    static void Describe(engine::ClassBuilder<ClimatePrecipitation>& c);

    std::vector<float> maxP;
    std::vector<float> normP;
    std::vector<float> minP;
    std::vector<float> wetDays;
};

class CityClimate {
public:
    static void Describe(engine::ClassBuilder<CityClimate>& c);

    static constexpr std::size_t kMonths = 12;

    ClimateTemperature temperature;
    ClimatePrecipitation precipitation;
    std::vector<float> windSpeed;
    std::vector<float> clouds;

    // Brings every monthly list to 12 finite numbers (day counts within
    // 0..31); answers how many lists had to change.
    int Repair();
};
