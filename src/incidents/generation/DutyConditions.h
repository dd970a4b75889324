#pragma once
// The duty's weather forecast and shift as strengths (0 to 1) of the incident
// tags' conditions, one table per forecast step. The generators apply the
// table of the current step to the incident types' popularities.
#include <map>
#include <memory>
#include <vector>

#include "model/catalogue/PoiType.h"

class LevelData;
class WeatherForecast;

class DutyConditions {
public:
    using Modifiers = std::map<IncidentTagType, float>;

    DutyConditions(std::shared_ptr<WeatherForecast> weatherData, std::shared_ptr<LevelData> levelData);

    // Takes a later forecast of the same game and recalculates.
    void NewWeather(std::shared_ptr<WeatherForecast> forecast);
    // The table of one forecast step. A step outside the forecast gives an
    // empty table and a warning.
    const Modifiers& GetModifiers(int step) const;
    const std::vector<Modifiers>& AllModifiers() const { return modifiers; }

    // 0 below min, 1 above max, linear between.
    static float GetIncreasingModifier(float x, float min, float max);
    // For min above max: 0 above min, 1 below max, linear between.
    static float GetDecreasingModifier(float x, float min, float max);
    // Linear and unclamped.
    static float GetLinearModifier(float x, float min, float max);

    std::shared_ptr<WeatherForecast> weatherData;
    std::shared_ptr<LevelData> levelData;

private:
    void CalculateConditions();

    std::vector<Modifiers> modifiers;
};
