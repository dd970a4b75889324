#pragma once
// Weather values as the duty screen shows them: metric or imperial (the
// player's weather-units option, read at every call) and the wind's compass
// sector and direction name.
#include <cstdint>
#include <string>

namespace engine {
class Widget;
}

class WeatherUIHelper {
public:
    enum class WindDirection : int32_t {
        N = 0,
        NNE = 1,
        NE = 2,
        ENE = 3,
        E = 4,
        ESE = 5,
        SE = 6,
        SSE = 7,
        S = 8,
        SSW = 9,
        SW = 10,
        WSW = 11,
        W = 12,
        WNW = 13,
        NW = 14,
        NNW = 15,
        UNKNOWN = 16,
    };

    static std::string GetWindSpeed(float metersPerSecond);
    // The "Strong" prefix above 10 m/s, then the point the wind blows towards.
    static std::string GetWindDescription(float metersPerSecond, float directionDegrees);
    // Rounded to a whole degree, halves to the even neighbour.
    static std::string GetTemperature(float celsius);
    static std::string GetPrecipitation(float millimetersPerHour);
    // Sixteen sectors of 22.5 degrees centred on the compass points; every
    // value outside 11.25..348.75 is N, only a value that is not a number
    // is UNKNOWN.
    static WindDirection GetWindDirection(float degrees);
    // The sector's short name (NNE) of a direction in degrees.
    static std::string GetWindDirectionDescription(float degrees);
    static const char* Name(WindDirection direction);
    // The localisation key of the point opposite the sector; empty for UNKNOWN.
    static const char* TowardsKey(WindDirection direction);
    // 9 up to 5 m/s, 12 up to 10 m/s, 15 above; the height is kept.
    static void UpdateWindArrowSize(engine::Widget& arrow, float metersPerSecond);
    // Rounded to two decimals (halves to even) the value is above 0: some
    // wind or some precipitation to show.
    static bool AboveZeroAtTwoDecimals(float value);
    // To the nearest whole number, halves to the even neighbour, whatever
    // rounding mode another part of the process left set.
    static double RoundHalfEven(double value);
};
