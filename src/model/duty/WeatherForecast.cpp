/*
 * Turns a duty's weather samples into strengths from 0 to 1 for incident tags, and checks that
 * each series has the expected length. TagStrengths reads one step of the series, passes the
 * values through two linear ramps and drops the tags that come out at zero. Describe binds the
 * fields to reflection names, while WrongSizedSeries lets a loader refuse a malformed forecast
 * before it is used.
 */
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

float WeatherForecast::IncreasingStrength(float x, float min, float max) {
    if (x < min) return 0;
    if (x > max) return 1;
    return (x - min) / (max - min);
}

// Both differences are negative between the limits, so the quotient is positive: x = -4 with min 0
// and max -10 gives -4 / -10 = 0.4.
float WeatherForecast::DecreasingStrength(float x, float min, float max) {
    if (x > min) return 0;
    if (x < max) return 1;
    return (x - min) / (max - min);
}

std::map<IncidentTagType, float> WeatherForecast::TagStrengths(std::size_t step, bool night) const {
    std::map<IncidentTagType, float> table;
    if (step >= temperature.size()) return table;
    // Temperature decides whether there is a table; another series that is too short just reads as
    // 0 here.
    const auto at = [step](const std::vector<float>& series) { return step < series.size() ? series[step] : 0.0f; };
    table[night ? IncidentTagType::Night : IncidentTagType::Day] = 1;
    table[IncidentTagType::Wind] = IncreasingStrength(at(windSpeed), 10, 15);
    const float t = temperature[step];
    if (t > 0)
        table[IncidentTagType::Hot] = IncreasingStrength(t, 20, 30);
    else
        table[IncidentTagType::Cold] = DecreasingStrength(t, 0, -10);
    const float p = at(precipitation);
    if (changeRainToSnow)
        table[IncidentTagType::Snow] = IncreasingStrength(p, 0, 2.5f);
    else
        table[IncidentTagType::Rain] = IncreasingStrength(p, 2.5f, 10);
    // Written as "not above 0" so that a NaN strength is dropped along with zeros.
    std::erase_if(table, [](const auto& entry) { return !(entry.second > 0); });
    return table;
}
