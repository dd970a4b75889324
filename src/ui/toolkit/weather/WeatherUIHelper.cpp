/*
 * Turns metric weather readings into the strings, names and arrow widths shown on screen. The text
 * formatters take metres per second, Celsius or millimetres per hour and convert just before
 * printing, so callers pass metric values whatever the option says. Wind direction takes one path:
 * GetWindDirection turns degrees into a sector, and the sector then selects a short name or a
 * localisation key. Nothing is cached between calls.
 */
#include "ui/toolkit/weather/WeatherUIHelper.h"

#include <cfenv>
#include <cmath>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "city/weather/WeatherDisplay.h"
#include "engine/ui/Widget.h"

namespace {
bool Imperial() { return Config::instance().playerConfig.options.gameplay.useImperialUnitsInWeather; }
}  // namespace

// std::nearbyint follows the current rounding mode, so the mode is set first and the caller's mode
// put back afterwards. 2.5 gives 2 and 3.5 gives 4.
double WeatherUIHelper::RoundHalfEven(double value) {
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return rounded;
}

std::string WeatherUIHelper::GetWindSpeed(float metersPerSecond) {
    if (Imperial()) return fmt::format("{:.1f} Mph", WeatherConverter::MetersPerSecondToMilesPerHour(metersPerSecond));
    return fmt::format("{:.1f} m/s", metersPerSecond);
}

// The prefix needs more than 10 m/s, so exactly 10 gets none. An UNKNOWN direction has an empty
// key, which skips the lookup and leaves at most the prefix.
std::string WeatherUIHelper::GetWindDescription(float metersPerSecond, float directionDegrees) {
    std::string text = metersPerSecond > 10.0f ? LEManager::Get("text.descriptions.Strong") : std::string();
    const char* key = TowardsKey(GetWindDirection(directionDegrees));
    if (*key) text += LEManager::Get(key);
    return text;
}

std::string WeatherUIHelper::GetTemperature(float celsius) {
    if (Imperial()) {
        const float fahrenheit = WeatherConverter::CelsiusToFahrenheit(CelsiusValue{celsius});
        // The integer cast also drops a negative zero: -0.4 rounds to -0.0, which would otherwise
        // print with its minus sign.
        return fmt::format("{}°F", static_cast<long long>(RoundHalfEven(fahrenheit)));
    }
    return fmt::format("{}°C", static_cast<long long>(RoundHalfEven(celsius)));
}

std::string WeatherUIHelper::GetPrecipitation(float millimetersPerHour) {
    if (Imperial())
        return fmt::format("{:.1f} in/h", WeatherConverter::MillimetersPerHourToInchesPerHour(millimetersPerHour));
    return fmt::format("{:.1f} mm/h", millimetersPerHour);
}

WeatherUIHelper::WindDirection WeatherUIHelper::GetWindDirection(float degrees) {
    if (std::isnan(degrees)) return WindDirection::UNKNOWN;
    if (degrees >= 348.75f || degrees < 11.25f) return WindDirection::N;
    // N wraps around 0 and is handled above, so this counts from the start of NNE. For 90 degrees,
    // (90 - 11.25) / 22.5 is 3.5, floored to 3, plus 1 gives 4, which is E. The cast relies on the
    // enum running clockwise from N = 0.
    const int sector = 1 + static_cast<int>(std::floor((degrees - 11.25f) / 22.5f));
    return static_cast<WindDirection>(sector);
}

std::string WeatherUIHelper::GetWindDirectionDescription(float degrees) { return Name(GetWindDirection(degrees)); }

const char* WeatherUIHelper::Name(WindDirection direction) {
    static constexpr const char* kNames[] = {"N",   "NNE", "NE",  "ENE", "E",   "ESE", "SE",  "SSE",    "S",
                                             "SSW", "SW",  "WSW", "W",   "WNW", "NW",  "NNW", "UNKNOWN"};
    const auto i = static_cast<int>(direction);
    // The table follows the enum's numbering; the range check covers integers cast to the enum
    // from outside it.
    return i >= 0 && i <= 16 ? kNames[i] : "UNKNOWN";
}

const char* WeatherUIHelper::TowardsKey(WindDirection direction) {
    switch (direction) {
        case WindDirection::N: return "text.descriptions.South";
        case WindDirection::NNE: return "text.descriptions.South-Southwest";
        case WindDirection::NE: return "text.descriptions.Southwest";
        case WindDirection::ENE: return "text.descriptions.West-Southwest";
        case WindDirection::E: return "text.descriptions.West";
        case WindDirection::ESE: return "text.descriptions.West-Northwest";
        case WindDirection::SE: return "text.descriptions.Northwest";
        case WindDirection::SSE: return "text.descriptions.North-Northwest";
        case WindDirection::S: return "text.descriptions.North";
        case WindDirection::SSW: return "text.descriptions.North-Northeast";
        case WindDirection::SW: return "text.descriptions.Northeast";
        case WindDirection::WSW: return "text.descriptions.East-Northeast";
        case WindDirection::W: return "text.descriptions.East";
        case WindDirection::WNW: return "text.descriptions.East-Southeast";
        case WindDirection::NW: return "text.descriptions.Southeast";
        case WindDirection::NNW: return "text.descriptions.South-Southeast";
        case WindDirection::UNKNOWN: break;
    }
    return "";
}

void WeatherUIHelper::UpdateWindArrowSize(engine::Widget& arrow, float metersPerSecond) {
    const float width = metersPerSecond <= 5.0f ? 9.0f : metersPerSecond <= 10.0f ? 12.0f : 15.0f;
    arrow.SetSizeDelta({width, arrow.sizeDelta.y});
}

bool WeatherUIHelper::AboveZeroAtTwoDecimals(float value) {
    // 0.004 becomes 0.4 and rounds to 0, so it counts as nothing; 0.006 becomes 0.6, rounds to 1
    // and counts.
    return RoundHalfEven(static_cast<double>(value) * 100.0) > 0;
}
