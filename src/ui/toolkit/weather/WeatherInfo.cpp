/*
 * Shows the game's forecast as value labels, charts and an alert banner. Awake subscribes to
 * forecast and step changes and takes the current forecast from the duty controller if there is
 * one; from then on each event stores its part and redraws from the stored forecast and step
 * together. The full panel's redraw runs labels, charts and banner in turn, while the small panel
 * fills only the labels. The event handlers capture `this`, so a panel must stay at its address
 * after Awake.
 */
#include "ui/toolkit/weather/WeatherInfo.h"

#include <cmath>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "city/weather/WeatherDisplay.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/toolkit/weather/WeatherUIHelper.h"

namespace {
bool Imperial() { return Config::instance().playerConfig.options.gameplay.useImperialUnitsInWeather; }

bool NightShift() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Without a game the day shift is assumed.
    return game && game->isNight;
}

template <class T>
bool Has(const std::vector<T>& series, int step) {
    // The sign is tested first, because a negative step cast to an unsigned size would become a
    // huge index.
    return step >= 0 && static_cast<std::size_t>(step) < series.size();
}

// Does no range check of its own: call Has for the same series and step first.
float At(const std::vector<float>& series, int step) { return series[static_cast<std::size_t>(step)]; }

void SetText(const std::shared_ptr<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// A localized text, or the fallback when the language has none.
std::string TextOr(const std::string& key, const std::string& fallback) {
    std::string text = LEManager::Get(key);
    return text.empty() ? fallback : text;
}

// The name serves both as the end of a localisation key and as the text shown when that key has no
// translation.
const char* Name(WeatherConditionType type) { return type == WeatherConditionType::Storm ? "Storm" : "Heat"; }
}  // namespace

void WeatherValueLabels::Fill(const WeatherForecast& forecast, int step) const {
    // Each series is checked on its own, so one that is too short leaves just its own label
    // unchanged.
    if (Has(forecast.temperature, step)) SetText(TemperatureValue, WeatherUIHelper::GetTemperature(At(forecast.temperature, step)));
    if (Has(forecast.precipitation, step))
        SetText(PrecipitationValue, WeatherUIHelper::GetPrecipitation(At(forecast.precipitation, step)));
    if (Has(forecast.windSpeed, step)) SetText(WindValue, WeatherUIHelper::GetWindSpeed(At(forecast.windSpeed, step)));
}

void WeatherInfo::Awake() {
    forecastChanged_ = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [this](const std::shared_ptr<WeatherForecast>& forecast) { UpdateWeatherForecast(forecast); });
    timeChanged_ = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t step) { UpdateWeatherTime(step); });
    // Emptying the list first keeps a repeated Awake from registering the conditions twice.
    weatherConditions.clear();
    weatherConditions.push_back(std::make_unique<StormCondition>(0.6f));
    weatherConditions.push_back(std::make_unique<HeatCondition>(0.4f));
    // With no duty controller the panel stays as it is until the first forecast event.
    if (GameManager* duty = GameManager::instance()) {
        weather = duty->Weather();
        UpdateWeatherData();
    }
}

void WeatherInfo::OnEnable() {
    // The shine is added only if the banner is already active when the panel is enabled; a banner
    // that appears later gets none from here.
    if (!alertPanel || !alertPanel->activeSelf() || !ShineTemplate) return;
    if (std::shared_ptr<engine::Widget> shine = ShineTemplate()) alertPanel->Attach(shine, 0);
}

void WeatherInfo::UpdateWeatherForecast(const std::shared_ptr<WeatherForecast>& forecast) {
    weather = forecast;
    UpdateWeatherData();
}

void WeatherInfo::UpdateWeatherTime(int step) {
    time = step;
    UpdateWeatherData();
}

std::string WeatherInfo::HourLabel(int index, bool night) {
    const int start = night ? kNightShiftStartHour : kDayShiftStartHour;
    // The hour wraps at midnight: night index 5 gives 20 + 5 = 25, shown as 01:00. Adding 24
    // before the second remainder keeps negative sums in range, so day index -21 gives -13 and
    // then 11:00.
    return fmt::format("{:02d}:00", ((start + index) % 24 + 24) % 24);
}

void WeatherInfo::UpdateWeatherData() {
    // A null forecast leaves labels, charts and banner showing what they last showed.
    if (!weather) return;
    const WeatherForecast& w = *weather;
    values.Fill(w, time);

    std::vector<std::shared_ptr<engine::Sprite>> icons;
    // The icons follow the order of the forecast steps, because the charts match icon to bar by
    // index.
    for (const WeatherUIInfo& info : weatherSprites.GetWeatherUIInfos(WeatherIcon::GetWeatherIcons(w)))
        icons.push_back(info.icon);
    const bool night = NightShift();
    const auto hour = [night](int i) { return HourLabel(i, night); };
    const bool imperial = Imperial();

    // The charts receive the forecast's own values and only the label makers convert units, so the
    // imperial option changes the texts and not the bar heights.
    if (TemperatureGraph)
        TemperatureGraph->UpdateGraph(
            w.temperature, hour,
            [imperial](float c) {
                // 20 degrees Celsius is labelled 68 in imperial units.
                const float shown = imperial ? WeatherConverter::CelsiusToFahrenheit(CelsiusValue{c}) : c;
                return fmt::format("{}", std::lround(shown));
            },
            icons);
    if (PrecipitationGraph)
        PrecipitationGraph->UpdateGraph(
            w.precipitation, hour,
            [imperial](float mm) {
                const float shown = imperial ? WeatherConverter::MillimetersPerHourToInchesPerHour(mm) : mm;
                // Rounds to two decimals, so 1.256 becomes 1.26. The cast to float keeps the
                // printed text short, and a value such as 2.5 gets no padding zeros.
                return fmt::format("{}", static_cast<float>(WeatherUIHelper::RoundHalfEven(shown * 100.0) / 100.0));
            },
            icons);
    if (WindGraph)
        WindGraph->UpdateGraph(
            w.windSpeed, hour,
            [imperial](float mps) {
                const float shown = imperial ? WeatherConverter::MetersPerSecondToMilesPerHour(mps) : mps;
                // Wind labels have at least two digits: 7 is written 07.
                return fmt::format("{:02d}", std::lround(shown));
            },
            {}, w.windDir);
    SetWeatherAlert();
}

const WeatherCondition* WeatherInfo::GetWeatherCondition() const {
    if (!weather) return nullptr;
    const WeatherCondition* best = nullptr;
    // The strict comparison keeps the earlier condition on equal weights, so the order of
    // registration in Awake matters. The result points into `weatherConditions` and is valid only
    // until that list changes.
    for (const auto& condition : weatherConditions)
        if (condition->Appear(*weather) && (!best || condition->weight > best->weight)) best = condition.get();
    return best;
}

void WeatherInfo::SetWeatherAlert() {
    const WeatherCondition* condition = GetWeatherCondition();
    if (alertPanel) alertPanel->SetActive(condition != nullptr);
    // With no alert the banner is already hidden, so its old icon and text can stay.
    if (!condition) return;
    if (alertIcon)
        alertIcon->SetSprite(condition->weatherType == WeatherConditionType::Heat ? weatherSprites.dayClear
                            : NightShift()                                     ? weatherSprites.nightStorm
                                                                               : weatherSprites.dayStorm);
    const std::string name = Name(condition->weatherType);
    std::string wind;
    // The wind line is added only when the current step has a speed above zero; a missing
    // direction counts as 0.
    if (weather && Has(weather->windSpeed, time) && At(weather->windSpeed, time) > 0) {
        const float speed = At(weather->windSpeed, time);
        const float direction = Has(weather->windDir, time) ? At(weather->windDir, time) : 0.0f;
        // The description uses the exact speed, while the figure is rounded to a whole number
        // first: 7.6 is passed on as 8. The line break puts the wind below the warning.
        wind = fmt::format("\n{} {} {}", WeatherUIHelper::GetWindDescription(speed, direction),
                           TextOr("text.descriptions.wind", "wind"),
                           WeatherUIHelper::GetWindSpeed(static_cast<float>(WeatherUIHelper::RoundHalfEven(speed))));
    }
    SetText(alertText, fmt::format("{} {} {}", TextOr("text.descriptions." + name, name),
                                   TextOr("text.descriptions.WARNING", "WARNING"), wind));
}

void WeatherInfoPanel::Awake() {
    forecastChanged_ = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [this](const std::shared_ptr<WeatherForecast>& forecast) { UpdateWeatherForecast(forecast); });
    timeChanged_ = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t step) { UpdateWeatherTime(step); });
    if (GameManager* duty = GameManager::instance()) {
        weather = duty->Weather();
        Refresh();
    }
}

void WeatherInfoPanel::UpdateWeatherForecast(const std::shared_ptr<WeatherForecast>& forecast) {
    weather = forecast;
    Refresh();
}

void WeatherInfoPanel::UpdateWeatherTime(int step) {
    time = step;
    Refresh();
}

void WeatherInfoPanel::Refresh() {
    // Without a forecast the labels keep their last texts.
    if (weather) values.Fill(*weather, time);
}
