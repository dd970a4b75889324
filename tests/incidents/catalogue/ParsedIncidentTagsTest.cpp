// Condition tags of incident types and the popularity they give under the
// duty's conditions.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

using Conditions = std::map<IncidentTagType, float>;

// Each test builds a type, has its tags parsed by the constructor of ParsedIncidentTags, and lets
// RecalculatePopularity write the result into an IncidentPopularities record. The duty and the
// types given a stage share stage 1, so no expected popularity mixes in a difference of stages.
class ParsedIncidentTagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_shared<LevelData>();
        game->stage = 1;
        // The lambda reads the member through this at each call, so it must not outlive the test
        // object. TearDown therefore empties the provider.
        LevelDataHelper::levelDataProvider() = [this] { return game; };
    }
    void TearDown() override { LevelDataHelper::levelDataProvider() = nullptr; }

    // The popularity a type of these tags gets under the conditions, from base 1.
    float Popularity(const std::vector<std::string>& tags, const Conditions& conditions, float base = 1) {
        auto type = std::make_shared<IncidentType>();
        type->stage = 1;
        type->tag = tags;
        ParsedIncidentTags parsed(*type);
        // The record carries the base and receives the result. The parsed tags are passed the
        // record at each recalculation.
        IncidentPopularities record(base, type);
        parsed.RecalculatePopularity(conditions, record);
        return record.RecalculatedPopularity();
    }

    std::shared_ptr<LevelData> game;
};

TEST_F(ParsedIncidentTagsTest, TagsAddTheirValueScaledByTheirConditionsAveragedOverTheApplied) {
    struct Case {
        std::vector<std::string> tags;
        Conditions conditions;
        float expected;
    };
    // The third row traces the rule: rain gives 0.4 * 1, wind gives -0.2 * 0.5, and the sum 0.3
    // over two applied tags adds 0.15 to the base. Without a wind condition the divisor is one,
    // hence 1.4. The row with rain{0} ends at 0 although wind alone would add 5, while rain{0.0}
    // under a full condition counts as an applied tag adding nothing: (0 + 1) / 2 gives 1.5.
    const Case cases[] = {
        {{}, {{IncidentTagType::Rain, 1}}, 1},
        {{"snow{2}"}, {{IncidentTagType::Rain, 1}}, 1},
        {{"rain{0.4}", "wind{-0.2}"}, {{IncidentTagType::Rain, 1}, {IncidentTagType::Wind, 0.5f}}, 1.15f},
        {{"rain{0.4}", "wind{-0.2}"}, {{IncidentTagType::Rain, 1}}, 1.4f},
        {{"rain{ 0.4 }", "wind{-2}"}, {{IncidentTagType::Rain, 0}, {IncidentTagType::Wind, 1}}, 0},
        {{"rain{0}", "wind{5}"}, {{IncidentTagType::Rain, 0}, {IncidentTagType::Wind, 1}}, 0},
        {{"rain{0.0}", "wind{1}"}, {{IncidentTagType::Rain, 1}, {IncidentTagType::Wind, 1}}, 1.5f},
        {{"rain{1e-1}trailing"}, {{IncidentTagType::Rain, 1}}, 1.1f},
        {{"_night{2}"}, {{IncidentTagType::Night, 1}}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Popularity(c.tags, c.conditions), c.expected) << ::testing::PrintToString(c.tags);
    }
}

TEST_F(ParsedIncidentTagsTest, ACombinedTagStandsInForItsSingleTagsOnlyWhileItApplies) {
    auto type = std::make_shared<IncidentType>();
    type->stage = 1;
    type->tag = {"night_cold{1}", "night{-1}", "cold{4}"};
    ParsedIncidentTags parsed(*type);
    ASSERT_EQ(parsed.concatModifiers.size(), 1u);
    EXPECT_EQ(parsed.concatModifiers[0].first, static_cast<IncidentTagType>(2 | 8));
    IncidentPopularities record(1, type);

    // The combination adds 1 * (1 + 0.5) / 2. Had the single tags counted too, their -1 and 4 *
    // 0.5 would have changed the average.
    parsed.RecalculatePopularity({{IncidentTagType::Night, 1}, {IncidentTagType::Cold, 0.5f}}, record);
    EXPECT_FLOAT_EQ(record.RecalculatedPopularity(), 1.75f) << "the average 0.75 of its conditions, singles blocked";

    // A later step without cold: the combination does not apply and the
    // single night tag applies again.
    parsed.RecalculatePopularity({{IncidentTagType::Night, 1}}, record);
    EXPECT_FLOAT_EQ(record.RecalculatedPopularity(), 0);
    // Cold alone adds 4 * 0.5 to the base 1. The previous result of 0 leaves no trace, because
    // each recalculation of the same record starts from its base.
    parsed.RecalculatePopularity({{IncidentTagType::Cold, 0.5f}}, record);
    EXPECT_FLOAT_EQ(record.RecalculatedPopularity(), 3);
}

TEST_F(ParsedIncidentTagsTest, OneErrorPerBadTagAndTheOthersStillCount) {
    // The capture has to exist before the parse, since the constructor of ParsedIncidentTags logs
    // the errors.
    engine::LogCapture log;
    auto type = std::make_shared<IncidentType>();
    type->tag = {"rain{1}", "rain", "wind{", "fog{1}", "rain{2}", "wind{1{2}", "rain_fog{1}", "wind{x}",
                 "_{1}", "event_blackout_1", "", "hot{2}"};
    ParsedIncidentTags parsed(*type);
    // Of the twelve tags two become modifiers and ten are left out, but only eight errors are
    // logged, so being left out does not always mean an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 8u);
    EXPECT_TRUE(log.Contains("Cannot parse incident tag - 'fog{1}' - error: '"));
    EXPECT_TRUE(log.Contains("Cannot parse incident tag - '_{1}' - error: 'Unable to parse tags'"));
    ASSERT_EQ(parsed.singleModifiers.size(), 2u);
    EXPECT_EQ(parsed.singleModifiers[0].first, IncidentTagType::Rain);
    // The first rain tag wins: its value stays 1 and the later rain{2} neither replaces it nor
    // adds a second entry.
    EXPECT_EQ(parsed.singleModifiers[0].second.addValue, 1);
    EXPECT_EQ(parsed.singleModifiers[1].first, IncidentTagType::Hot);
    EXPECT_TRUE(parsed.concatModifiers.empty());
}

TEST_F(ParsedIncidentTagsTest, TheTextHelpers) {
    EXPECT_EQ(ParsedIncidentTags::GetTagWithoutValue("event_blackout{2}"), "event_blackout");
    EXPECT_EQ(ParsedIncidentTags::GetTagWithoutValue("event_x"), "event_x");
    EXPECT_FLOAT_EQ(ParsedIncidentTags::GetValueOutOfTag("event_blackout{ 2.5 }"), 2.5f);
    EXPECT_THROW(ParsedIncidentTags::GetValueOutOfTag("event_x"), std::exception);
    // The flags come back split in ascending bit order, 2 then 16 then 64.
    EXPECT_EQ(ParsedIncidentTags::GetFlags(static_cast<IncidentTagType>(2 | 16 | 64)),
              (std::vector<IncidentTagType>{IncidentTagType::Night, IncidentTagType::Rain, IncidentTagType::Wind}));
    // Empty parts between underscores and spaces around a name are skipped, so this text gives the
    // same flags as night_cold.
    EXPECT_EQ(ParsedIncidentTags::ParseConcatTypes("night__ cold "), static_cast<IncidentTagType>(2 | 8));
}

}  // namespace
