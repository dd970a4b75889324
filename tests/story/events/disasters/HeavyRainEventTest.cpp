/*
 * Checks the arithmetic behind the heavy rain event without a city or a running duty. A uniform
 * forecast is turned into the wind, side, thunder and start point answers, and separate cases
 * cover which forecast step is read and how many occurrences are planned. A small occurrence
 * subclass with an empty spawn lets the distance sort be checked by order alone. The tests share
 * no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/duty/WeatherForecast.h"
#include "story/events/disasters/HeavyRainEvent.h"
#include "story/events/disasters/HeavyRainSetup.h"

namespace {

// Each sample holds the same values, so the step a test reads cannot change its answers.
WeatherForecast Steady(float speed, float direction, bool storm) {
    WeatherForecast forecast;
    forecast.windSpeed.assign(WeatherForecast::kSamples, speed);
    forecast.windDir.assign(WeatherForecast::kSamples, direction);
    forecast.storm.assign(WeatherForecast::kSamples, storm);
    return forecast;
}

TEST(HeavyRainEventTest, TheForecastAtTheRainsStepGivesWindSideAndStartPoint) {
    const float w = 80, h = 60;
    struct Case {
        float speed, direction;
        const char* wind;
        const char* where;
        engine::Vector3 start;
    };
    // The cases sit on the limits. Speeds of 10 and 15 already belong to the stronger wind, while
    // 45 and 135 degrees still belong to the side before them, and 360 answers like 0. The map
    // spans x from 0 to w and z from -h to 0, and each start point is the middle of the named
    // edge.
    for (const Case& c : {Case{9.9f, 45, "wind_no", "where_s", {w / 2, 0, -h}},
                          Case{10, 45.1f, "wind_medium", "where_w", {0, 0, -h / 2}},
                          Case{14.9f, 135, "wind_medium", "where_w", {0, 0, -h / 2}},
                          Case{15, 225, "wind_strong", "where_n", {w / 2, 0, 0}},
                          Case{20, 315, "wind_strong", "where_e", {w, 0, -h / 2}},
                          Case{0, 0, "wind_no", "where_s", {w / 2, 0, -h}},
                          Case{0, 360, "wind_no", "where_s", {w / 2, 0, -h}}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " at " + std::to_string(c.direction));
        const auto answers = HeavyRainEvent::FromForecast(Steady(c.speed, c.direction, false), 3, w, h);
        EXPECT_EQ(answers.wind, c.wind);
        EXPECT_EQ(answers.where, c.where);
        EXPECT_EQ(answers.thunder, "thunder_no");
        EXPECT_EQ(answers.startPoint.x, c.start.x);
        EXPECT_EQ(answers.startPoint.z, c.start.z);
    }
    // A storm may answer with either thunder strength, so the test accepts both and rules out only
    // the others.
    const std::string thunder = HeavyRainEvent::FromForecast(Steady(0, 0, true), 0, w, h).thunder;
    EXPECT_TRUE(thunder == "thunder_medium" || thunder == "thunder_lot") << thunder;
}

TEST(HeavyRainEventTest, TheWeatherStepIsNowPlusTheRainsLengthInStepsWithinTheForecast) {
    // A 3600 s duty has 300 s steps; halves round to even.
    EXPECT_EQ(HeavyRainEvent::WeatherStep(2, 700, 3600), 4);
    // 450 / 300 = 1.5 rounds to 2, giving step 4, while 150 / 300 = 0.5 rounds to 0 and stays at
    // step 2; rounding halves up would give 3 there.
    EXPECT_EQ(HeavyRainEvent::WeatherStep(2, 450, 3600), 4);
    EXPECT_EQ(HeavyRainEvent::WeatherStep(2, 150, 3600), 2);
    // 2400 / 300 = 8 would lead to step 18, but a duty of twelve steps ends at index 11.
    EXPECT_EQ(HeavyRainEvent::WeatherStep(10, 2400, 3600), 11) << "beyond the forecast: its last step";
}

TEST(HeavyRainEventTest, TheRainPlansOneOccurrencePerPauseUntilNinetyFivePercentOfTheDuty) {
    // 700 s at one per 140 s gives 5. In the next case the rain would end at 5700 but is cut at
    // 0.95 * 3600 = 3420, and the 120 s left still give one.
    EXPECT_EQ(HeavyRainSetup::OccuranceCount(200, 700, 3600, 140), 5);
    EXPECT_EQ(HeavyRainSetup::OccuranceCount(3300, 2400, 3600, 140), 1) << "cut at 3420";
    EXPECT_LE(HeavyRainSetup::OccuranceCount(3420, 300, 3600, 140), 0) << "starting at 95 %";
    // A start past 3420 leaves a negative length and the count is not raised to zero, so a loop
    // over it must take zero or less as none.
    EXPECT_LT(HeavyRainSetup::OccuranceCount(3500, 300, 3600, 140), 0);
}

class At : public HeavyRainSetup::HeavyRainOccurance {
public:
    At(float x, int tag) : HeavyRainOccurance({x, 0, 0}), tag(tag) {}
    void Spawn() override {}
    // Records the place in the initial list, so that two occurrences at the same distance can be
    // told apart after sorting.
    int tag;
};

TEST(HeavyRainEventTest, OccurrencesNearestTheRainsSideComeFirstAndTiesKeepTheirOrder) {
    HeavyRainSetup::Occurances list{std::make_shared<At>(5, 0), std::make_shared<At>(-1, 1), std::make_shared<At>(1, 2),
                                    std::make_shared<At>(3, 3)};
    // Distances from the origin are 5, 1, 1 and 3. Tags 1 and 2 tie and must stay in that order,
    // which needs a stable sort or an equivalent tie-break.
    HeavyRainSetup::SortByDistance(list, {0, 0, 0});
    std::string order;
    for (const auto& o : list) order += std::to_string(static_cast<At&>(*o).tag);
    EXPECT_EQ(order, "1230");
}

}  // namespace
