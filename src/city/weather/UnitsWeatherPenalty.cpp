/*
 * Decides which vehicles the weather stops by comparing forecast samples with the thresholds in
 * each vehicle type. GetConditions turns one point in time into values by tag; Evaluate applies
 * them to units, while WillBeImmobilized answers for a vehicle type without changing anything.
 */
#include "city/weather/UnitsWeatherPenalty.h"

#include <cstddef>

#include "engine/log/Log.h"
#include "engine/core/Seam.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"

namespace {
Seam<IWeatherUnits> installedUnits{"WeatherServices::units"};

// The sign is checked before the cast, which would turn a negative time into a huge index.
bool InRange(const std::vector<float>& series, int32_t time) {
    return time >= 0 && static_cast<std::size_t>(time) < series.size();
}
}  // namespace

IWeatherUnits& WeatherServices::Units() { return installedUnits.Get(); }
void WeatherServices::SetUnits(IWeatherUnits* units) { installedUnits = units; }

UnitsWeatherPenalty::Conditions UnitsWeatherPenalty::GetConditions(const WeatherForecast& forecast, int32_t time) {
    Conditions out;
    // Saved forecasts are user files: a time without a sample gives no conditions.
    if (InRange(forecast.windSpeed, time)) out[IncidentTagType::Wind] = forecast.windSpeed[static_cast<std::size_t>(time)];
    // Precipitation is filed under snow or rain, never both, so a vehicle type with a threshold
    // for just one of them is unaffected by the other.
    if (InRange(forecast.precipitation, time))
        out[forecast.changeRainToSnow ? IncidentTagType::Snow : IncidentTagType::Rain] =
            forecast.precipitation[static_cast<std::size_t>(time)];
    return out;
}

void UnitsWeatherPenalty::Evaluate(const std::vector<IWeatherUnit*>& units, const WeatherForecast& forecast,
                                   int32_t time) {
    const Conditions conditions = GetConditions(forecast, time);
    for (IWeatherUnit* unit : units) {
        const VehicleType* type = unit ? unit->WeatherVehicleType() : nullptr;
        if (!type) continue;
        for (const auto& [tag, threshold] : type->ImmobilizedBy) {
            // A tag without a sample says nothing either way, so it neither stops nor releases the
            // unit.
            auto condition = conditions.find(tag);
            if (condition == conditions.end()) continue;
            // Reaching the threshold is enough: with a limit of 20, wind of 20 stops the unit and
            // 19.9 does not. The break keeps later, milder conditions from releasing it again.
            if (condition->second >= threshold) {
                unit->MakeImmobileByWeather();
                break;
            }
            if (unit->IsImmobilized()) unit->MakeMobileFromWeather();
        }
    }
}

// Uses the same comparison as Evaluate, and the two must stay in step or the forecast answer will
// differ from what happens to units. One condition at its threshold is enough.
bool UnitsWeatherPenalty::WillBeImmobilized(const WeatherForecast* forecast, int32_t weatherTime,
                                            const VehicleType& vehicleType) {
    if (!forecast) {
        engine::Log::Warning("Weather forecast is null");
        return false;
    }
    const Conditions conditions = GetConditions(*forecast, weatherTime);
    for (const auto& [tag, threshold] : vehicleType.ImmobilizedBy) {
        auto condition = conditions.find(tag);
        if (condition != conditions.end() && condition->second >= threshold) return true;
    }
    return false;
}

// Takes the forecast from the running game. Without a manager it passes null, which logs the
// warning and answers false.
bool UnitsWeatherPenalty::WillBeImmobilized(int32_t weatherTime, const VehicleType& vehicleType) {
    GameManager* manager = GameManager::instance();
    return WillBeImmobilized(manager ? manager->Weather().get() : nullptr, weatherTime, vehicleType);
}
