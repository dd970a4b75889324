#pragma once
// The icon table of the weather conditions: a sprite for each of the ten
// looks and the localized name of a forecast step's condition.
#include <memory>
#include <string>
#include <vector>

#include "city/weather/WeatherDisplay.h"

namespace engine {
class Sprite;
}

struct WeatherUIInfo {
    std::shared_ptr<engine::Sprite> icon;
    std::string text;
};

class WeatherSprites {
public:
    std::shared_ptr<engine::Sprite> nightClear, nightCloudy, nightRain, nightStorm, nightSnow;
    std::shared_ptr<engine::Sprite> dayClear, dayCloudy, dayRain, dayStorm, daySnow;

    WeatherUIInfo GetWeatherUIInfo(const WeatherIcon& icon) const;
    // The localisation key of a condition's name.
    static const char* NameKey(const WeatherIcon& icon);
    // One entry per forecast step.
    std::vector<WeatherUIInfo> GetWeatherUIInfos(const std::vector<WeatherIcon>& icons) const;
};
