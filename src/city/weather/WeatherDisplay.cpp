/*
 * Turns forecast samples into display icons and swaps the metric unit tags in label texts for
 * imperial ones. The clouds series sets how many icons there are; storm and precipitation only add
 * detail to them. Label texts change in their unit tags alone: the numbers are converted by the
 * functions in WeatherConverter.
 */
#include "city/weather/WeatherDisplay.h"

#include <cstddef>

#include "app/config/Config.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains `from` is not
    // matched again. `from` must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

WeatherIcon::CloudsType WeatherIcon::GetCloudsType(float clouds) {
    // A bound belongs to the class above it: 33 is CLOUDY and 66 is OVERCAST.
    if (clouds < 33.0f) return CloudsType::NONE;
    if (clouds < 66.0f) return CloudsType::CLOUDY;
    return CloudsType::OVERCAST;
}

WeatherIcon::PrecipitationType WeatherIcon::GetPrecipitationType(bool isStorm, float precipitation,
                                                                 bool changeRainToSnow) {
    if (isStorm) return PrecipitationType::STORM;
    if (precipitation > 0.0f) return changeRainToSnow ? PrecipitationType::SNOW : PrecipitationType::RAIN;
    return PrecipitationType::NONE;
}

std::vector<WeatherIcon> WeatherIcon::GetWeatherIcons(const WeatherForecast& forecast) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const bool day = !(game && game->isNight);
    std::vector<WeatherIcon> icons;
    for (std::size_t i = 0; i < forecast.clouds.size(); ++i) {
        WeatherIcon icon;
        icon.day = day;
        icon.clouds = GetCloudsType(forecast.clouds[i]);
        // A storm or precipitation series shorter than clouds reads as no storm and 0 beyond its
        // end.
        icon.precipitation = GetPrecipitationType(i < forecast.storm.size() && forecast.storm[i],
                                                  i < forecast.precipitation.size() ? forecast.precipitation[i] : 0.0f,
                                                  forecast.changeRainToSnow);
        icons.push_back(icon);
    }
    return icons;
}

std::string WeatherStaticTranslate::Translate(std::string text, bool imperial) {
    if (!imperial) return text;
    ReplaceAll(text, "[°C]", "[°F]");
    ReplaceAll(text, "[m/s]", "[mph]");
    ReplaceAll(text, "[mm/h]", "[in/h]");
    return text;
}

std::string WeatherStaticTranslate::Translate(const std::string& text) {
    return Translate(text, Config::instance().playerConfig.options.gameplay.useImperialUnitsInWeather);
}

