#pragma once
// Makes a duty's weather forecast from the city's monthly climate: random
// draws from the shared game random source and smooth noise, so no two
// duties look alike; story content may override whole series.
#include <memory>
#include <string>
#include <vector>

#include "app/config/world/WeatherConfig.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/WeatherForecast.h"

class ScriptedWeather;

// Twelve noise samples of about 0..1 along a line through a random point.
std::vector<float> GetPerlinNoiseArray(int length, float step);
// Moves entry i by (0.5 - noise i) * multiplier.
void ApplyNoise(std::vector<float>& array, float multiplier, float step);

class TemperatureGenereator {
public:
    TemperatureGenereator(const CityClimate& climate, const WeatherGeneration& settings);
    std::vector<float> Generate(int monthIndex, int days, bool isDay, const std::vector<float>& precipitation) const;

private:
    const CityClimate& climate_;
    WeatherGeneration settings_;
};

class PrecipitationGenerator {
public:
    PrecipitationGenerator(const CityClimate& climate, const WeatherGeneration& settings);
    std::vector<float> Generate(int monthIndex, int days) const;
    std::vector<bool> GetStormOccurrence(const std::vector<float>& temperature,
                                         const std::vector<float>& precipitation) const;
    // Shifts the positive entries until the chart sums to about `total`;
    // entries that go negative are zeroed in the next pass.
    static void FitChartToPrecipitation(std::vector<float>& chart, float total);

private:
    const CityClimate& climate_;
    WeatherGeneration settings_;
};

class WindGenerator {
public:
    WindGenerator(const CityClimate& climate, const WeatherGeneration& settings);
    std::vector<float> GetWindSpeed(int monthIndex) const;
    std::vector<float> GetWindDirection() const;

private:
    const CityClimate& climate_;
    WeatherGeneration settings_;
};

class CloudsGenerator {
public:
    CloudsGenerator(const CityClimate& climate, const WeatherGeneration& settings);
    std::vector<float> Generate(int monthIndex, const std::vector<float>& windSpeed,
                                const std::vector<float>& temperature, const std::vector<float>& precipitation) const;

private:
    const CityClimate& climate_;
    WeatherGeneration settings_;
};

class WeatherForecastGenerator {
public:
    // settings: the generation settings of the configuration when left out.
    explicit WeatherForecastGenerator(CityClimate climate);
    WeatherForecastGenerator(CityClimate climate, const WeatherGeneration& settings);

    std::shared_ptr<WeatherForecast> Generate(int month, bool isDay) const;
    std::shared_ptr<WeatherForecast> Generate(const ScriptedWeather& scripted, int month, bool isDay) const;
    // A copy of base with the scripted series over it; base is left as it is.
    std::shared_ptr<WeatherForecast> Generate(const ScriptedWeather& scripted, const WeatherForecast& base) const;

    static std::vector<float> CreateAndFill(int size, float value);
    template <typename T>
    static void BoundedCopy(const std::vector<T>* from, std::vector<T>& to, const std::string& name);
    static bool ShouldChangeRainToSnow(const std::vector<float>& temperature);
    // Days of the month in a leap year: February always has 29.
    static int DaysInMonth(int month);

    const ::PrecipitationGenerator& PrecipitationGenerator() const { return precipitation_; }
    const ::CloudsGenerator& CloudsGenerator() const { return clouds_; }

private:
    static void ApplyScripted(const ScriptedWeather& scripted, WeatherForecast& forecast);

    // Held first: the sub-generators keep a reference to it.
    std::unique_ptr<CityClimate> climate_;
    TemperatureGenereator temperature_;
    ::PrecipitationGenerator precipitation_;
    WindGenerator wind_;
    ::CloudsGenerator clouds_;
};
