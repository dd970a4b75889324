/*
 * Runs the forecast generator, its precipitation helper and the noise function against climates
 * simple enough to work out by hand. Most tests build one with Climate(), make a generator from it
 * and look at the twelve samples of each series in the result. Random draws go through GameRandom,
 * which is shared by the whole process. A test therefore either pins it to fixed draws through the
 * fixture or seeds the default source right before generating.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "app/config/world/WeatherConfig.h"
#include "city/weather/WeatherForecastGenerator.h"
#include "engine/core/PerlinNoise.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/story/ScriptedWeather.h"

namespace {

// Every draw at a chosen point of its range.
struct FixedRandom : IRandomSource {
    // Returned as it is by Value(), while `at` is the fraction of the way from lo to hi for float
    // ranges.
    float value = 0.5f;
    float at = 0.5f;
    float Value() override { return value; }
    // Integer draws ignore both fields. The lower bound is a valid result whether or not the upper
    // one is inclusive.
    int Range(int lo, int) override { return lo; }
    // With at = 0.5 a range of 2 to 6 gives 4; 0 gives the low end and 1 the high end.
    float Range(float lo, float hi) override { return lo + (hi - lo) * at; }
};

// Twelve equal entries, so the month a test asks for does not change the climate it gets.
std::vector<float> Months(float v) { return std::vector<float>(12, v); }

// The average and all the minimum and maximum temperatures are set to the same value, so `temp`
// alone sets the level and the daily amplitude of 4 is the only spread given. Precipitation, wind
// and amplitude are fixed; a test varies only what its outcome depends on.
CityClimate Climate(float temp, float wetDays, float clouds = 50, float frostDays = 0) {
    CityClimate c;
    c.temperature.avgMin = c.temperature.avgMax = c.temperature.avg = Months(temp);
    c.temperature.absMin = c.temperature.absMax = Months(temp);
    c.temperature.dailyAmp = Months(4);
    c.temperature.frostDays = Months(frostDays);
    c.precipitation.normP = c.precipitation.maxP = c.precipitation.minP = Months(60);
    c.precipitation.wetDays = Months(wetDays);
    c.windSpeed = Months(5);
    c.clouds = Months(clouds);
    return c;
}

class WeatherForecastGeneratorTest : public ::testing::Test {
protected:
    // The shared source points at a member of this fixture, which is destroyed after the test.
    // Without the reset, the next draw in a later test would go through a dangling pointer.
    void TearDown() override { GameRandom::SetShared(nullptr); }
    // May be called again within a test to change the draw, as the storm cases do, because the
    // installed source is the same object.
    void Fix(float value, float at = 0.5f) {
        random.value = value;
        random.at = at;
        GameRandom::SetShared(&random);
    }
    FixedRandom random;
    WeatherGeneration settings;
};

// Checks what must hold for any climate and draw. Only the wind speed is also tested for its sign,
// since temperatures below zero are valid.
void ExpectWellFormed(const WeatherForecast& f) {
    EXPECT_EQ(f.WrongSizedSeries(), "");
    for (const auto* series : {&f.temperature, &f.precipitation, &f.windSpeed, &f.windDir, &f.clouds})
        for (float v : *series) EXPECT_TRUE(std::isfinite(v));
    for (float v : f.windSpeed) EXPECT_GE(v, 0.0f);
}

TEST(PerlinNoise, StaysNearZeroToOneAndRepeats) {
    // The step of 0.37 lands mostly between whole numbers. Gradient noise has the same value at
    // each lattice point, so whole steps would test next to nothing.
    for (float x = 0; x < 50; x += 0.37f) {
        const float n = engine::Mathf::PerlinNoise(x, 123.4f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_EQ(n, engine::Mathf::PerlinNoise(x, 123.4f));
    }
    // Two points off the lattice must differ, which a constant function would fail even though it
    // passes the loop above.
    EXPECT_NE(engine::Mathf::PerlinNoise(0.3f, 0.7f), engine::Mathf::PerlinNoise(5.6f, 0.7f));
}

TEST(WeatherForecastGeneratorDays, FebruaryHasTwentyNineDaysInAnyYear) {
    const int expected[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Months count from 1, hence the shift by one into the table.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(WeatherForecastGenerator::DaysInMonth(m), expected[m - 1]) << m;
}

TEST_F(WeatherForecastGeneratorTest, SeededForecastsAreWellFormedForEveryMonthDayAndNight) {
    WeatherForecastGenerator generator(Climate(8, 12), settings);
    for (unsigned seed : {1u, 7u, 42u}) {
        // Seeded once per seed, not per forecast: the 24 forecasts of a seed draw on from one
        // sequence, so they also cover different random states.
        GameRandom::SeedDefault(seed);
        for (int month = 1; month <= 12; ++month)
            for (bool day : {true, false}) ExpectWellFormed(*generator.Generate(month, day));
    }
    // The same seed gives the same forecast.
    GameRandom::SeedDefault(5);
    auto a = generator.Generate(3, true);
    // The first forecast has used up draws, so the seed must be set again for the second to start
    // from the same state.
    GameRandom::SeedDefault(5);
    auto b = generator.Generate(3, true);
    EXPECT_EQ(a->temperature, b->temperature);
    EXPECT_EQ(a->precipitation, b->precipitation);
}

TEST(WeatherForecastGeneratorSnow, AllSamplesAtOrBelowZeroTurnRainToSnow) {
    std::vector<float> cold(12, 0.0f);
    EXPECT_TRUE(WeatherForecastGenerator::ShouldChangeRainToSnow(cold));
    cold[5] = -3;
    EXPECT_TRUE(WeatherForecastGenerator::ShouldChangeRainToSnow(cold));
    // A single sample above zero is enough to keep the rain, even next to one at -3: the rule
    // looks at each sample, not at the average.
    cold[11] = 0.1f;
    EXPECT_FALSE(WeatherForecastGenerator::ShouldChangeRainToSnow(cold));
}

TEST_F(WeatherForecastGeneratorTest, FreezingClimateSnowsAndMildOneRains) {
    Fix(0.0f);  // every month wet
    // Both climates lie far from zero compared with the daily amplitude of 4, so the swing within
    // a day does not decide the outcome.
    WeatherForecastGenerator freezing(Climate(-20, 10), settings);
    EXPECT_TRUE(freezing.Generate(1, true)->changeRainToSnow);
    WeatherForecastGenerator mild(Climate(15, 10), settings);
    EXPECT_FALSE(mild.Generate(1, true)->changeRainToSnow);
}

TEST_F(WeatherForecastGeneratorTest, WetSamplesHaveCloudsOfAtLeastFortyEvenInTheHeat) {
    Fix(0.0f, 0.0f);  // wet, lowest cloud multiplier
    // The climate's cloud value of 5 is far below 40, so a wet sample can reach 40 only through
    // the minimum for wet samples.
    WeatherForecastGenerator generator(Climate(40, 20, 5), settings);
    auto f = generator.Generate(7, true);
    // Counted so that the test cannot pass on a forecast without any wet sample, where the cloud
    // check would never run.
    int wet = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        ASSERT_GT(f->temperature[i], settings.reducingCloudsTempThreshold);
        if (f->precipitation[i] > 0) {
            ++wet;
            EXPECT_GE(f->clouds[i], 40.0f) << i;
        }
    }
    EXPECT_GT(wet, 0);
}

TEST_F(WeatherForecastGeneratorTest, StormsNeedHeatAndHeavyRainBeforeTheDraw) {
    WeatherForecastGenerator generator(Climate(10, 10), settings);
    // The cases sit on the limits. Exactly 15 degrees or exactly 2 of rain gives no storm even
    // with a draw of 0, so both limits are strict; with both exceeded, 0.74 makes a storm and 0.75
    // does not.
    struct Case {
        float temperature, precipitation, draw;
        bool storm;
    } cases[] = {
        {15.1f, 2.1f, 0.0f, true},  {15.0f, 3.0f, 0.0f, false}, {20.0f, 2.0f, 0.0f, false},
        {20.0f, 3.0f, 0.74f, true}, {20.0f, 3.0f, 0.75f, false},
    };
    for (const Case& c : cases) {
        Fix(c.draw);
        auto storm = generator.PrecipitationGenerator().GetStormOccurrence(std::vector<float>(12, c.temperature),
                                                                           std::vector<float>(12, c.precipitation));
        ASSERT_EQ(storm.size(), 12u);
        EXPECT_EQ(storm[0], c.storm) << c.temperature << " " << c.precipitation << " " << c.draw;
    }
}

TEST_F(WeatherForecastGeneratorTest, LongScriptedListOverridesTheTwelveSamplesAndWarnsOnce) {
    WeatherForecastGenerator generator(Climate(10, 10), settings);
    ScriptedWeather scripted;
    scripted.temperature = std::make_shared<std::vector<float>>();
    // Values run from -1 to -24. The first twelve, -1 to -12, are expected in the forecast and the
    // rest are dropped.
    for (int i = 0; i < 24; ++i) scripted.temperature->push_back(-1.0f - static_cast<float>(i));
    scripted.storm = std::make_shared<std::vector<bool>>(12, true);
    engine::LogCapture log;
    auto f = generator.Generate(scripted, 4, true);
    ASSERT_EQ(f->temperature.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(f->temperature[i], -1.0f - static_cast<float>(i));
    EXPECT_EQ(f->storm, std::vector<bool>(12, true));
    EXPECT_TRUE(f->changeRainToSnow);  // decided again from the scripted temperatures
    int warnings = 0;
    for (const std::string& m : log.Messages(engine::LogLevel::Warning))
        if (m == "Scripted weather data sameple mismatch on 'temperature'") ++warnings;
    EXPECT_EQ(warnings, 1);
    // The total is checked too: the storm list has the right twelve entries and must not add a
    // warning of its own.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(WeatherForecastGeneratorTest, BaseFormCopiesAndLeavesTheBaseUntouched) {
    WeatherForecastGenerator generator(Climate(10, 10), settings);
    GameRandom::SeedDefault(3);
    std::shared_ptr<WeatherForecast> base = generator.Generate(5, true);
    // A copy by value, because a second pointer to the base would change along with it and hide a
    // write.
    const WeatherForecast before = *base;
    ScriptedWeather scripted;
    scripted.precipitation = std::make_shared<std::vector<float>>(12, 9.0f);
    scripted.temperature = std::make_shared<std::vector<float>>(12, -4.0f);
    auto stormy = generator.Generate(scripted, *base);
    EXPECT_EQ(stormy->precipitation, std::vector<float>(12, 9.0f));
    EXPECT_TRUE(stormy->changeRainToSnow);
    // A series that the script leaves unset comes from the base unchanged.
    EXPECT_EQ(stormy->windSpeed, before.windSpeed);
    EXPECT_EQ(base->precipitation, before.precipitation);
    EXPECT_EQ(base->temperature, before.temperature);
    EXPECT_EQ(base->changeRainToSnow, before.changeRainToSnow);
}

TEST(WeatherForecastGeneratorChart, FitsTheChartToTheTotal) {
    struct Case {
        std::vector<float> chart;
        float total;
        std::vector<float> expected;
    } cases[] = {
        {{100, 100, 100, 100}, 40, {10, 10, 10, 10}},
        // The first entry goes negative and is zeroed in the next pass; the
        // result stays above the total by what it had gone below 0.
        {{10, 100, 100}, 30, {0, 40, 40}},
        {{0, -1, 0}, 10, {0, 0, 0}},
    };
    // Taken by non-const reference, as the fit rewrites the chart in place. In the second case the
    // sum of 210 is 180 too high, so each entry loses 60: -50, 40, 40, and the -50 becomes 0. The
    // third case shows that a chart below its total is not raised to it.
    for (Case& c : cases) {
        PrecipitationGenerator::FitChartToPrecipitation(c.chart, c.total);
        ASSERT_EQ(c.chart.size(), c.expected.size());
        for (std::size_t i = 0; i < c.chart.size(); ++i) EXPECT_NEAR(c.chart[i], c.expected[i], 1e-4f) << i;
    }
    // These add up to 1200, so each of the twelve loses 50 and the smallest, 80, still ends at 30.
    std::vector<float> noisy = {95, 103, 120, 80, 101, 99, 97, 110, 90, 100, 105, 100};
    // No entry goes negative: the chart sums to the total.
    PrecipitationGenerator::FitChartToPrecipitation(noisy, 600);
    EXPECT_NEAR(std::accumulate(noisy.begin(), noisy.end(), 0.0f), 600.0f, 1e-2f);
}

TEST_F(WeatherForecastGeneratorTest, MonthWithoutWetDaysIsDryEvenUnderADrawOfZero) {
    Fix(0.0f);
    // A draw of 0 makes months wet in the tests above, so zero wet days has to win against the
    // lowest possible draw. The climate still has its precipitation of 60.
    WeatherForecastGenerator generator(Climate(10, 0), settings);
    auto f = generator.Generate(6, true);
    EXPECT_EQ(f->precipitation, std::vector<float>(12, 0.0f));
    ExpectWellFormed(*f);
}

}  // namespace
