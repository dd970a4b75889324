#pragma once
// The weather panels. WeatherInfo: the current values of the forecast step
// shown, three bar charts over the forecast (temperature and precipitation
// with a condition icon per step, wind with its direction arrow) and an alert
// banner for storm or heat. WeatherInfoPanel: the current values only. Both
// follow the game state's forecast and step from creation to destruction.
#include <memory>
#include <string>
#include <vector>

#include "city/weather/WeatherCondition.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/toolkit/weather/BarChart.h"
#include "ui/toolkit/weather/WeatherSprites.h"

class WeatherForecast;

// The three value labels both panels share.
struct WeatherValueLabels {
    std::shared_ptr<engine::Text> TemperatureValue, PrecipitationValue, WindValue;
    // The values of one step; nothing for a step outside the forecast.
    void Fill(const WeatherForecast& forecast, int step) const;
};

class WeatherInfo {
public:
    // The forecast step's bars are labelled by hour from this one on.
    static constexpr int kDayShiftStartHour = 8;
    static constexpr int kNightShiftStartHour = 20;

    // Nothing is subscribed or shown until Awake.
    WeatherInfo() = default;

    WeatherValueLabels values;
    std::shared_ptr<BarChart> TemperatureGraph, PrecipitationGraph, WindGraph;
    std::shared_ptr<WeatherForecast> weather;
    int time = 0;
    std::shared_ptr<engine::Widget> alertPanel;
    // Put on the banner each time the panel is shown while it warns.
    WidgetTemplateBuilder ShineTemplate;
    WeatherSprites weatherSprites;
    std::shared_ptr<engine::Image> alertIcon;
    std::shared_ptr<engine::Text> alertText;
    std::vector<std::unique_ptr<WeatherCondition>> weatherConditions;

    // Subscribes, registers the storm and heat alerts and shows the duty
    // controller's forecast when there is one.
    void Awake();
    void OnEnable();

    void UpdateWeatherForecast(const std::shared_ptr<WeatherForecast>& forecast);
    void UpdateWeatherTime(int step);
    // Nothing without a forecast.
    void UpdateWeatherData();
    void SetWeatherAlert();
    // The heaviest alert the forecast calls for (the first on a tie), or none.
    const WeatherCondition* GetWeatherCondition() const;
    // "HH:00" of a bar, counted in hours from the shift's start.
    static std::string HourLabel(int index, bool night);

private:
    engine::Subscription forecastChanged_, timeChanged_;
};

class WeatherInfoPanel {
public:
    WeatherInfoPanel() = default;
    WeatherValueLabels values;
    std::shared_ptr<WeatherForecast> weather;
    int time = 0;

    void Awake();
    void UpdateWeatherForecast(const std::shared_ptr<WeatherForecast>& forecast);
    void UpdateWeatherTime(int step);

private:
    void Refresh();
    engine::Subscription forecastChanged_, timeChanged_;
};
