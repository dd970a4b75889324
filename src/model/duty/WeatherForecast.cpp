#include "model/duty/WeatherForecast.h"

#include "engine/reflect/Reflect.h"

CR_REGISTER(WeatherForecast);

void WeatherForecast::Describe(engine::ClassBuilder<WeatherForecast>& c) {
    c.field("temperature", &WeatherForecast::temperature);
    c.field("precipitation", &WeatherForecast::precipitation);
    c.field("windSpeed", &WeatherForecast::windSpeed);
    c.field("windDir", &WeatherForecast::windDir);
    c.field("clouds", &WeatherForecast::clouds);
    c.field("storm", &WeatherForecast::storm);
    c.field("changeRainToSnow", &WeatherForecast::changeRainToSnow);
}

std::string WeatherForecast::WrongSizedSeries() const {
    const std::pair<const char*, std::size_t> series[] = {
        {"temperature", temperature.size()}, {"precipitation", precipitation.size()},
        {"windSpeed", windSpeed.size()},     {"windDir", windDir.size()},
        {"clouds", clouds.size()},           {"storm", storm.size()},
    };
    for (const auto& [name, size] : series)
        if (size != kSamples) return name;
    return {};
}
