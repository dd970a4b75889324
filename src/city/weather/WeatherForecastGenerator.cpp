/*
 * Builds each weather series from a flat monthly base, moves it with Perlin noise and then
 * corrects it. The series depend on one another: precipitation is made first and cools the
 * temperature, while clouds and storms read the finished series. Random values come from the
 * shared game source, so adding, dropping or reordering a draw changes the later results for the
 * same state of that source. Scripted series are laid over a finished forecast, after which only
 * the snow flag is worked out again.
 */
#include "city/weather/WeatherForecastGenerator.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/world/WeatherConfig.h"
#include "engine/core/Math.h"
#include "engine/core/PerlinNoise.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/story/ScriptedWeather.h"

namespace {

constexpr int kSamples = static_cast<int>(WeatherForecast::kSamples);

// A monthly figure; a short list reads as 0 rather than past its end.
float At(const std::vector<float>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : 0.0f;
}

}  // namespace

// The two draws pick a line through the noise field, and neighbouring entries lie `step` apart on
// it, so a small step gives a smooth series. Both draws are taken even when the length is 0 or
// less and the result is empty.
std::vector<float> GetPerlinNoiseArray(int length, float step) {
    IRandomSource& random = GameRandom::Shared();
    const float x0 = random.Range(0.0f, 1000.0f);
    const float y0 = random.Range(0.0f, 1000.0f);
    std::vector<float> out(static_cast<std::size_t>(std::max(length, 0)));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = engine::Mathf::PerlinNoise(x0 + static_cast<float>(i) * step, y0);
    return out;
}

void ApplyNoise(std::vector<float>& array, float multiplier, float step) {
    const std::vector<float> noise = GetPerlinNoiseArray(static_cast<int>(array.size()), step);
    // Noise above 0.5 lowers the entry: with a multiplier of 10, noise 0.8 moves it by -3 and
    // noise 0.5 leaves it alone.
    for (std::size_t i = 0; i < array.size(); ++i) array[i] += (0.5f - noise[i]) * multiplier;
}

// ---- temperature -------------------------------------------------------------

TemperatureGenereator::TemperatureGenereator(const CityClimate& climate, const WeatherGeneration& settings)
    : climate_(climate), settings_(settings) {}

std::vector<float> TemperatureGenereator::Generate(int monthIndex, int days, bool isDay,
                                                   const std::vector<float>& precipitation) const {
    IRandomSource& random = GameRandom::Shared();
    const ClimateTemperature& t = climate_.temperature;
    std::vector<float> out = WeatherForecastGenerator::CreateAndFill(
        kSamples, random.Range(At(t.avgMin, monthIndex), At(t.avgMax, monthIndex)));
    const float amp = At(t.dailyAmp, monthIndex);
    for (int i = 0; i < kSamples; ++i) {
        // d runs from -1 at sample 0 to +1 at sample 11, so the curve is 0 at both ends and
        // strongest in the middle. The setting splits the daily amplitude between day and night:
        // with 0.6 and an amplitude of 10, sample 5 gains about 5.95 by day and loses about 4 by
        // night.
        const float d = static_cast<float>(i) / 5.5f - 1.0f;
        const float u = d * d;
        out[static_cast<std::size_t>(i)] += isDay ? (1.0f - u) * settings_.dayTemperatureIncrease * amp
                                                  : (u * u - 1.0f) * (1.0f - settings_.dayTemperatureIncrease) * amp;
    }
    ApplyNoise(out, settings_.tempNoiseMultiplier, settings_.tempNoiseDelta);
    // One draw decides for the whole series: 6 frost days in a 30-day month give a chance of 0.2.
    if (random.Value() < At(t.frostDays, monthIndex) / static_cast<float>(days))
        for (float& v : out) v -= settings_.tempFrostDecrease;
    // Rain only ever cools, and by no more than the cap. With a ratio of 2 and a cap of 5,
    // precipitation of 1 takes off 2 degrees and 4 takes off 5, not 8. The cap must not be
    // negative, as std::clamp needs its bounds in order.
    for (std::size_t i = 0; i < out.size() && i < precipitation.size(); ++i)
        out[i] -= std::clamp(precipitation[i] * settings_.tempRainDecreaseRatio, 0.0f, settings_.maxTempDecreasedByRain);
    return out;
}

// ---- precipitation -----------------------------------------------------------

PrecipitationGenerator::PrecipitationGenerator(const CityClimate& climate, const WeatherGeneration& settings)
    : climate_(climate), settings_(settings) {}

std::vector<float> PrecipitationGenerator::Generate(int monthIndex, int days) const {
    IRandomSource& random = GameRandom::Shared();
    const float wetDays = At(climate_.precipitation.wetDays, monthIndex);
    const float draw = random.Value();
    // A month without wet days is dry: a draw of 0 would otherwise pass the
    // test below and divide the total by zero.
    if (wetDays <= 0.0f || draw > wetDays / static_cast<float>(days))
        return WeatherForecastGenerator::CreateAndFill(kSamples, 0.0f);
    // Dividing by the share of wet days makes up for the dry results returned above: a normP of 2
    // with 10 wet days in 30 gives 6, before the random multiplier.
    const float total = At(climate_.precipitation.normP, monthIndex) * static_cast<float>(days) / wetDays *
                        random.Range(settings_.minPrecMultiplier, settings_.maxPrecMultiplier);
    // The 100 is only a level for the noise to act on. The fit below shifts the entries down or up
    // to the total, so the noise decides which samples stay wet.
    std::vector<float> chart = WeatherForecastGenerator::CreateAndFill(kSamples, 100.0f);
    ApplyNoise(chart, settings_.precNoiseMultiplier, settings_.precNoiseDelta);
    FitChartToPrecipitation(chart, total);
    return chart;
}

void PrecipitationGenerator::FitChartToPrecipitation(std::vector<float>& chart, float total) {
    // A pass repeats only after a positive entry has gone negative. Zeroed entries are never
    // raised again, so each repeat starts with fewer positive entries and the loop ends.
    for (bool again = true; again;) {
        again = false;
        float sum = 0.0f;
        int positive = 0;
        for (float v : chart) {
            sum += v;
            if (v > 0.0f) ++positive;
        }
        // Without this exit the share below would be divided by zero.
        if (positive == 0) {
            std::fill(chart.begin(), chart.end(), 0.0f);
            return;
        }
        const float share = (sum - total) / static_cast<float>(positive);
        for (float& v : chart) {
            if (v > 0.0f) {
                v -= share;
                if (v < 0.0f) again = true;
            } else {
                v = 0.0f;
            }
        }
    }
}

std::vector<bool> PrecipitationGenerator::GetStormOccurrence(const std::vector<float>& temperature,
                                                             const std::vector<float>& precipitation) const {
    std::vector<bool> out(static_cast<std::size_t>(kSamples), false);
    // Both thresholds must be exceeded, not just reached. Only samples that pass take a random
    // draw, so the number of draws varies with the weather.
    for (std::size_t i = 0; i < out.size() && i < temperature.size() && i < precipitation.size(); ++i)
        if (temperature[i] > settings_.stormTempThreshold && precipitation[i] > settings_.stormRainThreshold)
            out[i] = GameRandom::Shared().Value() < settings_.stormChance;
    return out;
}

// ---- wind and clouds ---------------------------------------------------------

WindGenerator::WindGenerator(const CityClimate& climate, const WeatherGeneration& settings)
    : climate_(climate), settings_(settings) {}

std::vector<float> WindGenerator::GetWindSpeed(int monthIndex) const {
    std::vector<float> out = WeatherForecastGenerator::CreateAndFill(
        kSamples, At(climate_.windSpeed, monthIndex) *
                      GameRandom::Shared().Range(settings_.minWindSpeedMultiplier, settings_.maxWindSpeedMultiplier));
    ApplyNoise(out, settings_.windSpeedNoiseMultiplier, settings_.windSpeedNoiseDelta);
    // Noise can push a weak wind below zero: a base of 1 with multiplier 6 and noise 0.9 gives
    // -1.4, which becomes 0.
    for (float& v : out) v = std::max(v, 0.0f);
    return out;
}

std::vector<float> WindGenerator::GetWindDirection() const {
    std::vector<float> out =
        WeatherForecastGenerator::CreateAndFill(kSamples, static_cast<float>(GameRandom::Shared().Range(0, 360)));
    // The angle is not wrapped after the noise, so a start of 355 moved by 10 is stored as 365.
    ApplyNoise(out, settings_.windDirNoiseMultiplier, settings_.windDirNoiseDelta);
    return out;
}

CloudsGenerator::CloudsGenerator(const CityClimate& climate, const WeatherGeneration& settings)
    : climate_(climate), settings_(settings) {}

std::vector<float> CloudsGenerator::Generate(int monthIndex, const std::vector<float>& windSpeed,
                                             const std::vector<float>& temperature,
                                             const std::vector<float>& precipitation) const {
    IRandomSource& random = GameRandom::Shared();
    std::vector<float> out = WeatherForecastGenerator::CreateAndFill(
        kSamples,
        At(climate_.clouds, monthIndex) * random.Range(settings_.minCloudsMultiplier, settings_.maxCloudsMultiplier));
    // ApplyNoise does not fit here because it uses one fixed step, while this step depends on the
    // wind of each sample.
    const float x0 = random.Range(0.0f, 1000.0f);
    const float y0 = random.Range(0.0f, 1000.0f);
    for (int i = 0; i < kSamples; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Stronger wind moves the noise faster.
        const float x = x0 + static_cast<float>(i) * settings_.cloudNoiseDeltaMultiplier * At(windSpeed, i);
        out[k] += (0.5f - engine::Mathf::PerlinNoise(x, y0)) * settings_.cloudNoiseMultiplier;
        if (At(temperature, i) > settings_.reducingCloudsTempThreshold) out[k] -= settings_.highTempCloudsReduction;
        // This comes after the heat reduction so that a wet sample keeps at least 40, which
        // WeatherIcon shows as CLOUDY or more. Dry samples have no lower bound and may go below 0.
        if (At(precipitation, i) > 0.0f) out[k] = std::max(out[k], 40.0f);
    }
    return out;
}

// ---- forecast ----------------------------------------------------------------

WeatherForecastGenerator::WeatherForecastGenerator(CityClimate climate)
    : WeatherForecastGenerator(std::move(climate), DevSection<WeatherConfig>().generationConfig) {}

// climate_ has to be initialized before the generators that take a reference to it. As it lives on
// the heap, its address stays the same when this object is moved, and those references stay valid.
WeatherForecastGenerator::WeatherForecastGenerator(CityClimate climate, const WeatherGeneration& settings)
    : climate_(std::make_unique<CityClimate>(std::move(climate))),
      temperature_(*climate_, settings),
      precipitation_(*climate_, settings),
      wind_(*climate_, settings),
      clouds_(*climate_, settings) {}

int WeatherForecastGenerator::DaysInMonth(int month) {
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The fallback of 30 keeps the result above zero for callers that divide by it.
    return month >= 1 && month <= 12 ? kDays[month - 1] : 30;
}

std::shared_ptr<WeatherForecast> WeatherForecastGenerator::Generate(int month, bool isDay) const {
    // Keeps monthIndex within 0..11: month 0 counts as January and 15 as December.
    month = std::clamp(month, 1, 12);
    const int monthIndex = month - 1;
    const int days = DaysInMonth(month);
    auto forecast = std::make_shared<WeatherForecast>();
    forecast->precipitation = precipitation_.Generate(monthIndex, days);
    forecast->temperature = temperature_.Generate(monthIndex, days, isDay, forecast->precipitation);
    forecast->changeRainToSnow = ShouldChangeRainToSnow(forecast->temperature);
    forecast->windSpeed = wind_.GetWindSpeed(monthIndex);
    forecast->windDir = wind_.GetWindDirection();
    forecast->clouds = clouds_.Generate(monthIndex, forecast->windSpeed, forecast->temperature, forecast->precipitation);
    forecast->storm = precipitation_.GetStormOccurrence(forecast->temperature, forecast->precipitation);
    return forecast;
}

std::shared_ptr<WeatherForecast> WeatherForecastGenerator::Generate(const ScriptedWeather& scripted, int month,
                                                                    bool isDay) const {
    // The full random forecast comes first, so a series the script leaves out keeps its generated
    // values.
    std::shared_ptr<WeatherForecast> forecast = Generate(month, isDay);
    ApplyScripted(scripted, *forecast);
    return forecast;
}

std::shared_ptr<WeatherForecast> WeatherForecastGenerator::Generate(const ScriptedWeather& scripted,
                                                                    const WeatherForecast& base) const {
    auto forecast = std::make_shared<WeatherForecast>(base);
    ApplyScripted(scripted, *forecast);
    return forecast;
}

void WeatherForecastGenerator::ApplyScripted(const ScriptedWeather& scripted, WeatherForecast& forecast) {
    BoundedCopy(scripted.clouds.get(), forecast.clouds, "clouds");
    BoundedCopy(scripted.precipitation.get(), forecast.precipitation, "precipitation");
    BoundedCopy(scripted.storm.get(), forecast.storm, "storm");
    BoundedCopy(scripted.temperature.get(), forecast.temperature, "temperature");
    BoundedCopy(scripted.windDirection.get(), forecast.windDir, "windDirection");
    BoundedCopy(scripted.windSpeed.get(), forecast.windSpeed, "windSpeed");
    // The flag depends on temperature, which the script may just have replaced. Clouds and storms
    // are not derived again from scripted values.
    forecast.changeRainToSnow = ShouldChangeRainToSnow(forecast.temperature);
}

std::vector<float> WeatherForecastGenerator::CreateAndFill(int size, float value) {
    return std::vector<float>(static_cast<std::size_t>(std::max(size, 0)), value);
}

// A null or empty source leaves the target untouched, and the target never changes size. Eight
// scripted values over twelve samples replace the first eight and keep the last four, with a
// warning.
template <typename T>
void WeatherForecastGenerator::BoundedCopy(const std::vector<T>* from, std::vector<T>& to, const std::string& name) {
    if (!from || from->empty()) return;
    if (from->size() != to.size())
        engine::Log::Warning(fmt::format("Scripted weather data sameple mismatch on '{0}'", name));
    const std::size_t n = std::min(from->size(), to.size());
    for (std::size_t i = 0; i < n; ++i) to[i] = (*from)[i];
}

// The template's body is in this source file, so other files can link only the types instantiated
// here. A series of another type needs its own line.
template void WeatherForecastGenerator::BoundedCopy<float>(const std::vector<float>*, std::vector<float>&,
                                                           const std::string&);
template void WeatherForecastGenerator::BoundedCopy<bool>(const std::vector<bool>*, std::vector<bool>&,
                                                          const std::string&);

// One sample above 0 keeps rain for the whole forecast. An empty series returns true, as all_of
// does on an empty range.
bool WeatherForecastGenerator::ShouldChangeRainToSnow(const std::vector<float>& temperature) {
    return std::all_of(temperature.begin(), temperature.end(), [](float t) { return t <= 0.0f; });
}
