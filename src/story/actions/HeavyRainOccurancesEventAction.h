#pragma once
// Plays a heavy rain: once its start time has come the forecast turns to a
// storm, the rain's occurrences spawn one after another, and the forecast
// in force before comes back after the last.
#include <memory>

#include "story/actions/EventAction.h"
#include "story/events/disasters/HeavyRainSetup.h"

class WeatherForecast;

class HeavyRainOccurancesEventAction : public IEventAction {
public:
    // Builds the storm forecast from the one in force now.
    explicit HeavyRainOccurancesEventAction(HeavyRainSetup setup);
    void Execute() override;

    // The storm over a forecast: full clouds and storm in every step, each
    // step's precipitation raised by the same amount.
    static std::shared_ptr<WeatherForecast> StormOver(const WeatherForecast& basic, float extraPrecipitation);

    HeavyRainSetup setup;
    std::shared_ptr<WeatherForecast> basicWeather;
    std::shared_ptr<WeatherForecast> stormWeather;

private:
    static engine::Routine Run(std::shared_ptr<HeavyRainOccurancesEventAction> self);
};
