#pragma once
// A weather alert a forecast may call for: each kind has a weight, and the
// heaviest kind that appears in a forecast is the one announced.
#include <algorithm>
#include <cstdint>

#include "model/duty/WeatherForecast.h"

enum class WeatherConditionType : std::int32_t { Storm = 0, Heat = 1 };

class WeatherCondition {
public:
    WeatherCondition(float weight, WeatherConditionType type) : weight(weight), weatherType(type) {}
    virtual ~WeatherCondition() = default;
    float weight;
    WeatherConditionType weatherType;
    virtual bool Appear(const WeatherForecast& forecast) const = 0;
};

// Some sample of the forecast has the storm flag.
class StormCondition : public WeatherCondition {
public:
    explicit StormCondition(float weight) : WeatherCondition(weight, WeatherConditionType::Storm) {}
    bool Appear(const WeatherForecast& forecast) const override {
        return std::find(forecast.storm.begin(), forecast.storm.end(), true) != forecast.storm.end();
    }
};

// Some sample of the forecast is hotter than 30 degrees C.
class HeatCondition : public WeatherCondition {
public:
    explicit HeatCondition(float weight) : WeatherCondition(weight, WeatherConditionType::Heat) {}
    bool Appear(const WeatherForecast& forecast) const override {
        return std::any_of(forecast.temperature.begin(), forecast.temperature.end(), [](float t) { return t > 30.0f; });
    }
};
