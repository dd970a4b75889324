/*
 * Fills the weather panel's widgets from the forecast at one step index. One event replaces the
 * forecast and its icons, the other moves the step, and both end in Refresh. They may arrive in
 * either order, because Refresh returns until there is a forecast that covers the step.
 */
#include "ui/duty/topbar/WeatherTooltip.h"

#include <cmath>

#include "app/state/LEManager.h"
#include "city/weather/WeatherDisplay.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelDataHelper.h"
#include "ui/toolkit/weather/WeatherUIHelper.h"

WeatherTooltip::WeatherTooltip() {
    forecastChanged_ = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [this](const std::shared_ptr<WeatherForecast>& forecast) { OnForecastChanged(forecast); });
    timeChanged_ = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t step) { OnTimeChanged(step); });
}

void WeatherTooltip::OnForecastChanged(const std::shared_ptr<WeatherForecast>& forecast) {
    weather = forecast;
    // Icons depend on the forecast alone, so they are looked up here once and not at each step
    // change.
    icons = forecast ? weatherSprites.GetWeatherUIInfos(WeatherIcon::GetWeatherIcons(*forecast))
                     : std::vector<WeatherUIInfo>{};
    Refresh();
}

void WeatherTooltip::OnTimeChanged(int step) {
    time = step;
    Refresh();
}

namespace {
// For a series of four values, steps 0 to 3 pass, while -1 and 4 do not.
template <class T>
bool Has(const std::vector<T>& series, int step) {
    return step >= 0 && static_cast<std::size_t>(step) < series.size();
}
void SetText(const std::shared_ptr<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}
void Show(const std::shared_ptr<engine::Widget>& widget, bool shown) {
    if (widget) widget->SetActive(shown);
}
}  // namespace

void WeatherTooltip::Refresh() {
    if (!weather) return;
    const WeatherForecast& w = *weather;
    const int t = time;
    // All four series must cover the step before any label is written; otherwise the panel would
    // mix values of two steps.
    if (!Has(w.windSpeed, t) || !Has(w.windDir, t) || !Has(w.temperature, t) || !Has(w.precipitation, t)) return;
    const float speed = w.windSpeed[static_cast<std::size_t>(t)];
    const float direction = w.windDir[static_cast<std::size_t>(t)];
    SetText(windSpeed, WeatherUIHelper::GetWindSpeed(speed));
    SetText(windDirection, WeatherUIHelper::GetWindDescription(speed, direction));
    // One result drives all three widgets, so the arrow and the windless arrow are never switched
    // on together.
    const bool windy = WeatherUIHelper::AboveZeroAtTwoDecimals(speed);
    Show(windArrow, windy);
    Show(windlessArrow, !windy);
    Show(windDirection, windy);
    if (windArrow) {
        if (windy) WeatherUIHelper::UpdateWindArrowSize(*windArrow, speed);
        windArrow->rotationDegrees = direction;
    }
    // The icon list comes from a separate lookup and is checked by itself: if it is shorter than
    // the series, picture and description stay as they were while the rest updates.
    if (Has(icons, t)) {
        if (weatherIcon) weatherIcon->SetSprite(icons[static_cast<std::size_t>(t)].icon);
        SetText(weatherDescription, icons[static_cast<std::size_t>(t)].text);
    }
    SetText(temperature, WeatherUIHelper::GetTemperature(w.temperature[static_cast<std::size_t>(t)]));
    SetText(precipitation, WeatherUIHelper::GetPrecipitation(w.precipitation[static_cast<std::size_t>(t)]));
    SetText(precipitationType,
            LEManager::Get(w.changeRainToSnow ? "text.descriptions.snow" : "text.descriptions.Rain"));
}
