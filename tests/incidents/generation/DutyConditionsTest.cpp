// The duty's forecast as tag strengths per step, and the popularity record's
// rules of the game state.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/DutyConditions.h"
#include "incidents/generation/IncidentPopularities.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

using Modifiers = DutyConditions::Modifiers;

// The three lists run in parallel, one entry per forecast step, so a case must pass them at equal
// length. The snow flag holds for the whole forecast, not for a single step.
std::shared_ptr<WeatherForecast> Forecast(std::vector<float> temperature, std::vector<float> precipitation,
                                          std::vector<float> wind, bool snow = false) {
    auto forecast = std::make_shared<WeatherForecast>();
    forecast->temperature = std::move(temperature);
    forecast->precipitation = std::move(precipitation);
    forecast->windSpeed = std::move(wind);
    forecast->changeRainToSnow = snow;
    return forecast;
}

TEST(DutyConditions, EachForecastStepGivesTheStrengthsOfItsConditions) {
    auto day = std::make_shared<LevelData>();
    day->isNight = false;
    DutyConditions conditions(Forecast({25, 0, -5, -15, 10}, {0, 6.25f, 0, 0, 2}, {12.5f, 9, 0, 20, 0}), day);
    ASSERT_EQ(conditions.AllModifiers().size(), 5u);
    // The whole set is compared, so a condition without strength must be absent, not listed with
    // 0. Step 0 takes the first entry of each list: 25 degrees, no rain, wind 12.5.
    EXPECT_EQ(conditions.GetModifiers(0),
              (Modifiers{{IncidentTagType::Day, 1}, {IncidentTagType::Hot, 0.5f}, {IncidentTagType::Wind, 0.5f}}));
    EXPECT_EQ(conditions.GetModifiers(1), (Modifiers{{IncidentTagType::Day, 1}, {IncidentTagType::Rain, 0.5f}}))
        << "0 °C is neither hot nor cold; wind 9 is none";
    EXPECT_EQ(conditions.GetModifiers(2), (Modifiers{{IncidentTagType::Day, 1}, {IncidentTagType::Cold, 0.5f}}));
    EXPECT_EQ(conditions.GetModifiers(3),
              (Modifiers{{IncidentTagType::Day, 1}, {IncidentTagType::Cold, 1}, {IncidentTagType::Wind, 1}}));
    EXPECT_EQ(conditions.GetModifiers(4), (Modifiers{{IncidentTagType::Day, 1}})) << "2 mm is no rain yet";

    auto night = std::make_shared<LevelData>();
    night->isNight = true;
    // The level is swapped before the new forecast goes in, so the steps asked for next carry
    // Night. NewWeather replaces the old steps: five become two.
    conditions.levelData = night;
    conditions.NewWeather(Forecast({5, 5}, {1.25f, 3}, {0, 0}, true));
    ASSERT_EQ(conditions.AllModifiers().size(), 2u);
    // Snow needs less precipitation than rain: 1.25 already counts as half strength here, while 2
    // gave no rain above.
    EXPECT_EQ(conditions.GetModifiers(0), (Modifiers{{IncidentTagType::Night, 1}, {IncidentTagType::Snow, 0.5f}}));
    EXPECT_EQ(conditions.GetModifiers(1), (Modifiers{{IncidentTagType::Night, 1}, {IncidentTagType::Snow, 1}}));

    engine::LogCapture log;
    // With two steps, 2 is the first index past the end and -1 lies before the start. Each gives
    // an empty set and one warning.
    EXPECT_TRUE(conditions.GetModifiers(2).empty());
    EXPECT_TRUE(conditions.GetModifiers(-1).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << "a step outside the forecast";
}

TEST(DutyConditions, TheStrengthCurves) {
    EXPECT_EQ(DutyConditions::GetIncreasingModifier(5, 10, 20), 0);
    EXPECT_EQ(DutyConditions::GetIncreasingModifier(25, 10, 20), 1);
    // Between the bounds the strength is the share of the way covered: (12.5 - 10) / (20 - 10) =
    // 0.25. Outside them it stays at 0 or 1.
    EXPECT_FLOAT_EQ(DutyConditions::GetIncreasingModifier(12.5f, 10, 20), 0.25f);
    EXPECT_EQ(DutyConditions::GetDecreasingModifier(1, 0, -10), 0);
    EXPECT_EQ(DutyConditions::GetDecreasingModifier(-11, 0, -10), 1);
    // The falling curve takes its start first, so the bounds run downwards: (-2.5 - 0) / (-10 - 0)
    // = 0.25.
    EXPECT_FLOAT_EQ(DutyConditions::GetDecreasingModifier(-2.5f, 0, -10), 0.25f);
    // The linear curve is not cut off at 1: (30 - 10) / (20 - 10) = 2.
    EXPECT_FLOAT_EQ(DutyConditions::GetLinearModifier(30, 10, 20), 2);
}

class PopularityRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        game->stage = 2;
        game->lastDutyStage = 0;
        LevelDataHelper::levelDataProvider() = [this] { return game; };
    }
    // The provider is global and its lambda holds this fixture's pointer. Left in place, it would
    // point at a destroyed fixture in the next test.
    void TearDown() override { LevelDataHelper::levelDataProvider() = nullptr; }

    std::shared_ptr<IncidentType> Type(int64_t stage, int32_t lastDuty = 0, std::vector<std::string> kinds = {}) {
        auto type = std::make_shared<IncidentType>();
        type->stage = stage;
        type->lastDuty = lastDuty;
        type->type = std::move(kinds);
        return type;
    }
    std::shared_ptr<LevelData> game = std::make_shared<LevelData>();
};

TEST_F(PopularityRecordTest, OnlyTypesTheGameAllowsKeepTheirPopularity) {
    struct Case {
        std::shared_ptr<IncidentType> type;
        bool disableNormal;
        float expected;
    };
    // The game stands at stage 2 with lastDutyStage 0. A type's stage must lie in 1 to 2, and its
    // lastDuty must not exceed the game's. With normal incidents off, "nozombie" takes a type out.
    const Case cases[] = {
        {Type(1), false, 3},
        {Type(2), false, 3},
        {Type(0), false, 0},
        {Type(3), false, 0},
        {Type(1, 1), false, 0},
        {Type(1, 0, {"crime", "nozombie"}), true, 0},
        {Type(1, 0, {"crime", "nozombie"}), false, 3},
        {Type(1, 0, {"crime"}), true, 3},
    };
    for (const Case& c : cases) {
        // Set before the record is made, so the popularity is worked out under this case's flag.
        game->disableNormalIncidents = c.disableNormal;
        IncidentPopularities record(3, c.type);
        EXPECT_EQ(record.RecalculatedPopularity(), c.expected)
            << "stage " << c.type->stage << " lastDuty " << c.type->lastDuty << " normal off " << c.disableNormal;
    }
    // The type refused above passes once the game reaches its lastDuty. Normal incidents are still
    // off from the last case, which does not matter to a type without "nozombie".
    game->lastDutyStage = 1;
    EXPECT_EQ(IncidentPopularities(3, Type(1, 1)).RecalculatedPopularity(), 3);
}

TEST_F(PopularityRecordTest, BasesClampAtZeroExceptInTheConstructor) {
    IncidentPopularities record(3, Type(1));
    record.MultiplyBasePopularity(-1);
    EXPECT_EQ(record.BasePopularity(), 0);
    EXPECT_EQ(record.RecalculatedPopularity(), 0);
    // A new base is needed first, since multiplying the clamped 0 would stay 0. Then 2 * 1.5 gives
    // 3 for both values.
    record.SetBasePopularity(2);
    record.MultiplyBasePopularity(1.5f);
    EXPECT_EQ(record.BasePopularity(), 3);
    EXPECT_EQ(record.RecalculatedPopularity(), 3);
    record.SetRecalculatedPopularity(-4);
    EXPECT_EQ(record.RecalculatedPopularity(), 0);

    // The constructor keeps the base of -2 as given; only the recalculated value is raised to 0.
    IncidentPopularities negative(-2, Type(1));
    EXPECT_EQ(negative.BasePopularity(), -2);
    EXPECT_EQ(negative.RecalculatedPopularity(), 0);
    std::shared_ptr<IncidentPopularities> copy = record.Copy();
    // The copy takes the base of 3, although the recalculated value was just set to 0. The type
    // itself is shared: the next check compares pointers.
    EXPECT_EQ(copy->BasePopularity(), 3);
    EXPECT_EQ(copy->incidentType, record.incidentType);
}

}  // namespace
