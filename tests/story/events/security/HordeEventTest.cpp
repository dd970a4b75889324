// The horde event: its size picks the section's record, its answers the
// direction, parameters override fields that parse, and overrides never
// reach the next horde.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "model/story/EventParams.h"
#include "story/events/security/HordeEvent.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Each test builds a HordeEvent from a list of name and value pairs, which Entries turns into
// shared parameter objects. The constructor already settles the config from the "howmany" answer,
// and InitParams then applies a second list on top and queues the actions. The config section is
// shared state, so the fixture copies its horde part before each test and puts it back afterwards.
EventParamList Entries(std::vector<std::pair<const char*, const char*>> list) {
    EventParamList out;
    for (const auto& [name, value] : list) {
        auto p = std::make_shared<EventParam>();
        p->name = name;
        p->value = value;
        out.push_back(p);
    }
    return out;
}

class HordeEventTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        saved = DevSection<EventConfig>().hordeEventConfig;
    }
    // The horde config goes back before the base class tears down, the reverse of the set-up
    // order. Without it the 99 written by a later test could leak into other tests.
    void TearDown() override {
        DevSection<EventConfig>().hordeEventConfig = saved;
        StoryTest::TearDown();
    }
    HordeEventConfig saved;
};

TEST_F(HordeEventTest, TheAnswersPickTheRecordAndTheDirection) {
    struct Case {
        const char* howMany;
        const char* direction;
        int32_t hp;
        engine::Vector3 heading;
    };
    // The last two rows are the fallbacks: an unknown size gives 20 HP, which is none of the three
    // sizes' values, and an unknown direction gives a zero heading.
    const Case cases[] = {{"howmany_1", "direction_north", 17, {0, 0, 2}},
                          {"howmany_2", "direction_south", 50, {0, 0, -2}},
                          {"howmany_3", "direction_west", 100, {-2, 0, 0}},
                          {"howmany_9", "direction_east", 20, {2, 0, 0}},
                          {"howmany_1", "direction_up", 17, {0, 0, 0}}};
    for (const Case& c : cases) {
        auto event = std::make_shared<HordeEvent>(HordeEvent::kEventId,
                                                  Entries({{"howmany", c.howMany}, {"direction", c.direction}}));
        EXPECT_EQ(event->config.baseHordeHP, c.hp) << c.howMany;
        // The empty list overrides nothing, so the heading checked next can only come from the
        // constructor's answers.
        event->InitParams({});
        EXPECT_EQ(event->direction, c.heading) << c.direction;
        EXPECT_TRUE(event->call.empty());
        EXPECT_EQ(event->QueuedActions(), 3u) << "spawn without a call, wait, horde";
    }
    auto plain = std::make_shared<HordeEvent>(HordeEvent::kEventId, EventParamList{});
    plain->StartEvent();
    EXPECT_EQ(plain->direction, (engine::Vector3{0, 0, 0})) << "started without parameters";
    EXPECT_TRUE(plain->DontSave());
}

TEST_F(HordeEventTest, ParametersSetFieldsThatParseAndNeverReachTheNextHorde) {
    DevSection<EventConfig>().hordeEventConfig.howMany1.baseHordeHP = 99;
    auto first = std::make_shared<HordeEvent>(HordeEvent::kEventId, Entries({{"howmany", "howmany_1"}}));
    EXPECT_EQ(first->config.baseHordeHP, 99) << "the configuration as read";
    first->InitParams(Entries({{"baseHordeHP", "30"},
                               {"mainDotScale", "0.5"},
                               {"scaleDots", "false"},
                               {"stopDistanceSqr", "far"},
                               {"noSuchField", "1"},
                               {"maxInfected", "4"},
                               {"call", "c_horde"}}));
    EXPECT_EQ(first->config.baseHordeHP, 30);
    EXPECT_FLOAT_EQ(first->config.mainDotScale, 0.5f);
    EXPECT_TRUE(first->config.scaleDots) << "a boolean field is not set";
    // "far" is not a number, so the field keeps the value a fresh HordeConfig has.
    EXPECT_FLOAT_EQ(first->config.stopDistanceSqr, HordeConfig().stopDistanceSqr) << "a value that does not parse";
    EXPECT_EQ(first->config.fightScene.maxInfected, 4) << "the fight scene's field";
    EXPECT_EQ(first->call, "c_horde");

    auto second = std::make_shared<HordeEvent>(HordeEvent::kEventId, Entries({{"howmany", "howmany_1"}}));
    // Neither the 99 written to the section nor the first horde's 30 shows here, so an edit to the
    // section must not be expected to outlast the first horde.
    EXPECT_EQ(second->config.baseHordeHP, 17) << "the default record";
    EXPECT_EQ(second->config.fightScene.maxInfected, HordeFightScene().maxInfected);
}

}  // namespace
