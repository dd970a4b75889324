#pragma once
#include "engine/core/Seam.h"
// Weather acts on units in one way: a vehicle type may be stopped by wind,
// rain or snow at or above thresholds of its own, for as long as the current
// forecast sample reaches them.
#include <cstdint>
#include <map>
#include <vector>

#include "model/catalogue/PoiType.h"

class VehicleType;
class WeatherForecast;

// A unit as the weather sees it.
class IWeatherUnit {
public:
    virtual ~IWeatherUnit() = default;
    // The thresholds' owner; null for a unit without a vehicle type.
    virtual const VehicleType* WeatherVehicleType() const = 0;
    virtual bool IsImmobilized() const = 0;
    virtual void MakeImmobileByWeather() = 0;
    // Removes only the weather reason; other reasons keep the unit stopped.
    virtual void MakeMobileFromWeather() = 0;
};

// The duty's units; the default lists none (no units library installed).
class IWeatherUnits {
public:
    virtual ~IWeatherUnits() = default;
    virtual std::vector<IWeatherUnit*> DutyUnits() { SeamBase::DefaultReached("IWeatherUnits::DutyUnits"); return {}; }
};

namespace WeatherServices {
IWeatherUnits& Units();
// Not owned; nullptr restores the default.
void SetUnits(IWeatherUnits* units);
}  // namespace WeatherServices

namespace UnitsWeatherPenalty {

using Conditions = std::map<IncidentTagType, float>;

// Wind, and snow or rain, of sample `time`; none for a time outside the forecast.
Conditions GetConditions(const WeatherForecast& forecast, int32_t time);
void Evaluate(const std::vector<IWeatherUnit*>& units, const WeatherForecast& forecast, int32_t time);
// Against the duty controller's current forecast; false without one.
bool WillBeImmobilized(int32_t weatherTime, const VehicleType& vehicleType);
bool WillBeImmobilized(const WeatherForecast* forecast, int32_t weatherTime, const VehicleType& vehicleType);

}  // namespace UnitsWeatherPenalty
