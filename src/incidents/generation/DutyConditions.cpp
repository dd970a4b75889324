#include "incidents/generation/DutyConditions.h"

#include <string>

#include "engine/log/Log.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"

DutyConditions::DutyConditions(std::shared_ptr<WeatherForecast> weather, std::shared_ptr<LevelData> game)
    : weatherData(std::move(weather)), levelData(std::move(game)) {
    CalculateConditions();
}

void DutyConditions::NewWeather(std::shared_ptr<WeatherForecast> forecast) {
    weatherData = std::move(forecast);
    CalculateConditions();
}

const DutyConditions::Modifiers& DutyConditions::GetModifiers(int step) const {
    if (step < 0 || static_cast<std::size_t>(step) >= modifiers.size()) {
        static const Modifiers kNone;
        engine::Log::Warning("No duty conditions for weather step " + std::to_string(step) + " of " +
                             std::to_string(modifiers.size()));
        return kNone;
    }
    return modifiers[static_cast<std::size_t>(step)];
}

float DutyConditions::GetIncreasingModifier(float x, float min, float max) {
    if (x < min) return 0;
    if (x > max) return 1;
    return (x - min) / (max - min);
}

float DutyConditions::GetDecreasingModifier(float x, float min, float max) {
    if (x > min) return 0;
    if (x < max) return 1;
    return (x - min) / (max - min);
}

float DutyConditions::GetLinearModifier(float x, float min, float max) { return (x - min) / (max - min); }

void DutyConditions::CalculateConditions() {
    modifiers.clear();
    if (!weatherData) return;
    const WeatherForecast& w = *weatherData;
    const bool night = levelData && levelData->isNight;
    const auto at = [](const std::vector<float>& series, std::size_t i) { return i < series.size() ? series[i] : 0.0f; };
    for (std::size_t i = 0; i < w.temperature.size(); ++i) {
        Modifiers table;
        table[night ? IncidentTagType::Night : IncidentTagType::Day] = 1;
        table[IncidentTagType::Wind] = GetIncreasingModifier(at(w.windSpeed, i), 10, 15);
        const float t = w.temperature[i];
        if (t > 0)
            table[IncidentTagType::Hot] = GetIncreasingModifier(t, 20, 30);
        else
            table[IncidentTagType::Cold] = GetDecreasingModifier(t, 0, -10);
        const float p = at(w.precipitation, i);
        if (w.changeRainToSnow)
            table[IncidentTagType::Snow] = GetIncreasingModifier(p, 0, 2.5f);
        else
            table[IncidentTagType::Rain] = GetIncreasingModifier(p, 2.5f, 10);
        std::erase_if(table, [](const auto& entry) { return !(entry.second > 0); });
        modifiers.push_back(std::move(table));
    }
}
