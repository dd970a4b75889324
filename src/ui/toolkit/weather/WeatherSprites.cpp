/*
 * Maps a forecast step's clouds, precipitation and time of day to a sprite and a localized name.
 * The name and the sprite are chosen by separate switches over the same values, so a new kind of
 * precipitation needs a case in both. The sprites are shared pointers set from outside, and an
 * unset one is passed on as null.
 */
#include "ui/toolkit/weather/WeatherSprites.h"

#include "app/state/LEManager.h"
#include "engine/log/Log.h"

using Clouds = WeatherIcon::CloudsType;
using Precipitation = WeatherIcon::PrecipitationType;

const char* WeatherSprites::NameKey(const WeatherIcon& icon) {
    const bool day = icon.day;
    // A cloudless sky decides the name before precipitation is looked at.
    if (icon.clouds == Clouds::NONE)
        return day ? "text.descriptions.Cloudless day" : "text.descriptions.Cloudless night";
    switch (icon.precipitation) {
        case Precipitation::NONE:
            // Overcast has a name of its own only when dry; with precipitation the name follows
            // the precipitation.
            if (icon.clouds == Clouds::OVERCAST)
                return day ? "text.descriptions.Overcast day" : "text.descriptions.Overcast night";
            return day ? "text.descriptions.Cloudy day" : "text.descriptions.Cloudy night";
        case Precipitation::SNOW: return day ? "text.descriptions.Snowy day" : "text.descriptions.Snowy night";
        case Precipitation::RAIN: return day ? "text.descriptions.Rainy day" : "text.descriptions.Rainy night";
        case Precipitation::STORM: return day ? "text.descriptions.Stormy day" : "text.descriptions.Stormy night";
    }
    return day ? "text.descriptions.Cloudy day" : "text.descriptions.Cloudy night";
}

WeatherUIInfo WeatherSprites::GetWeatherUIInfo(const WeatherIcon& icon) const {
    const bool day = icon.day;
    WeatherUIInfo info;
    info.text = LEManager::Get(NameKey(icon));
    if (icon.clouds == Clouds::NONE) {
        // The mismatch is only logged: the step still gets the clear icon, in line with the
        // cloudless name from NameKey.
        if (icon.precipitation != Precipitation::NONE)
            engine::Log::Warning("NONE-CLOUD WEATHER WITH PRECIPITATION ABOVE ZERO, THAT SHOULD NOT HAPPEN");
        info.icon = day ? dayClear : nightClear;
        return info;
    }
    switch (icon.precipitation) {
        // Overcast and cloudy share this sprite, although their names differ.
        case Precipitation::NONE: info.icon = day ? dayCloudy : nightCloudy; break;
        case Precipitation::SNOW: info.icon = day ? daySnow : nightSnow; break;
        case Precipitation::RAIN: info.icon = day ? dayRain : nightRain; break;
        case Precipitation::STORM: info.icon = day ? dayStorm : nightStorm; break;
    }
    return info;
}

std::vector<WeatherUIInfo> WeatherSprites::GetWeatherUIInfos(const std::vector<WeatherIcon>& icons) const {
    std::vector<WeatherUIInfo> out;
    out.reserve(icons.size());
    // Entry i belongs to step i, which callers that match icons by index rely on.
    for (const WeatherIcon& icon : icons) out.push_back(GetWeatherUIInfo(icon));
    return out;
}
