#pragma once
// The weather drop panel: wind, condition, temperature and precipitation of
// the forecast step being shown. It follows the game state's forecast and
// step from its creation to its destruction.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/weather/WeatherSprites.h"
#include "ui/toolkit/weather/WindArrow.h"

class WeatherForecast;

class WeatherTooltip {
public:
    WeatherTooltip();

    std::shared_ptr<WindArrow> windArrow;
    std::shared_ptr<engine::Widget> windlessArrow;
    std::shared_ptr<engine::Text> windSpeed, windDirection;
    std::shared_ptr<engine::Image> weatherIcon;
    WeatherSprites weatherSprites;
    std::shared_ptr<engine::Text> temperature, weatherDescription, precipitation, precipitationType;

    int time = 0;
    std::shared_ptr<WeatherForecast> weather;
    std::vector<WeatherUIInfo> icons;

    void OnForecastChanged(const std::shared_ptr<WeatherForecast>& forecast);
    void OnTimeChanged(int step);
    // Nothing while no forecast is known or the step lies outside it.
    void Refresh();

private:
    engine::Subscription forecastChanged_, timeChanged_;
};
