/*
 * Turns a weather forecast into one table of tag strengths per temperature entry and hands the
 * tables out by step. They are rebuilt whole at construction and on each new forecast, so a
 * reference from GetModifiers must not be kept across NewWeather.
 */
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
        // Static, so the returned reference stays valid after the call.
        static const Modifiers kNone;
        engine::Log::Warning("No duty conditions for weather step " + std::to_string(step) + " of " +
                             std::to_string(modifiers.size()));
        return kNone;
    }
    return modifiers[static_cast<std::size_t>(step)];
}

float DutyConditions::GetIncreasingModifier(float x, float min, float max) {
    return WeatherForecast::IncreasingStrength(x, min, max);
}

float DutyConditions::GetDecreasingModifier(float x, float min, float max) {
    return WeatherForecast::DecreasingStrength(x, min, max);
}

// With min 10 and max 20, 15 gives 0.5 and 25 gives 1.5.
float DutyConditions::GetLinearModifier(float x, float min, float max) { return (x - min) / (max - min); }

void DutyConditions::CalculateConditions() {
    modifiers.clear();
    // Without a forecast there are no tables, and GetModifiers answers each step with the empty
    // one.
    if (!weatherData) return;
    // Read once per rebuild; a missing game counts as day.
    const bool night = levelData && levelData->isNight;
    for (std::size_t i = 0; i < weatherData->temperature.size(); ++i)
        modifiers.push_back(weatherData->TagStrengths(i, night));
}
