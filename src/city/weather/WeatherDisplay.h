#pragma once
// Turns forecast samples into icons and units for the weather displays.
#include <cstdint>
#include <string>
#include <vector>

class WeatherForecast;

class WeatherIcon {
public:
    enum class CloudsType : std::int32_t { NONE = 0, CLOUDY = 1, OVERCAST = 2 };
    enum class PrecipitationType : std::int32_t { NONE = 0, SNOW = 1, RAIN = 2, STORM = 3 };

    bool day = true;
    CloudsType clouds = CloudsType::NONE;
    PrecipitationType precipitation = PrecipitationType::NONE;

    // One icon per sample; day unless the game state is at night.
    static std::vector<WeatherIcon> GetWeatherIcons(const WeatherForecast& forecast);
    static CloudsType GetCloudsType(float clouds);
    static PrecipitationType GetPrecipitationType(bool isStorm, float precipitation, bool changeRainToSnow);
};

struct CelsiusValue {
    float Value = 0;
};

namespace WeatherConverter {
constexpr float FahrenheitMultiplier = 1.8f;
constexpr float FahrenheitConstValue = 32.0f;
constexpr float MpsMultiplierRate = 2.2369f;
constexpr float MphRate = 25.4f;

inline float CelsiusToFahrenheit(CelsiusValue value) { return value.Value * FahrenheitMultiplier + FahrenheitConstValue; }
inline float MetersPerSecondToMilesPerHour(float mps) { return mps * MpsMultiplierRate; }
inline float MillimetersPerHourToInchesPerHour(float mmh) { return mmh / MphRate; }
}  // namespace WeatherConverter

namespace WeatherStaticTranslate {
// A fixed weather label's text with imperial unit names when `imperial` is on.
std::string Translate(std::string text, bool imperial);
// The same with the player's `useImperialUnitsInWeather` option.
std::string Translate(const std::string& text);
}  // namespace WeatherStaticTranslate

