// The flood's barrier search: how many river samples it keeps, which barrier
// serves a sample, and a city without rivers refusing the event.
#include <gtest/gtest.h>

#include <vector>

#include "story/events/disasters/FloodEvent.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Samples lie one unit apart on the x axis, so a sample's x is its index and the kept x values
// show which indices survived.
std::vector<engine::Vector3> Line(int n) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < n; ++i) points.push_back({static_cast<float>(i), 0, 0});
    return points;
}

TEST(FloodSetup, RiverSamplesBeyondTheMaximumAreThinned) {
    struct Case {
        int points, maximum;
        std::size_t kept;
    };
    // The maximum is a ceiling, not a target: with at most 20, a river of 21 keeps 20 samples but
    // one of 22 keeps 19.
    const Case cases[] = {{21, 20, 20}, {22, 20, 19}, {40, 20, 19}, {10, 4, 3}};
    for (const Case& c : cases) {
        FloodEventConfig config;
        config.maxFloodPoints = c.maximum;
        EXPECT_EQ(FloodSetup::ReduceRiverPointsNumber(Line(c.points), config).size(), c.kept)
            << c.points << " points, at most " << c.maximum;
    }
    FloodEventConfig four;
    four.maxFloodPoints = 4;
    const std::vector<engine::Vector3> kept = FloodSetup::ReduceRiverPointsNumber(Line(10), four);
    ASSERT_EQ(kept.size(), 3u);
    // The kept samples match multiples of 10 / 4 = 2.5 with the fraction dropped: 2.5 gives 2, 5
    // gives 5, 7.5 gives 7. Neither end of the line, 0 or 9, is kept.
    EXPECT_EQ(kept[0].x, 2);
    EXPECT_EQ(kept[1].x, 5);
    EXPECT_EQ(kept[2].x, 7);
}

TEST(FloodSetup, TheClosestBarrierServesASampleAndTheFirstOfEqualsWins) {
    const std::vector<engine::Vector3> candidates{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {2, 0, 2}};
    EXPECT_EQ(FloodSetup::FindClosestBarricadePoint(candidates, {3.9f, 0, 0}), (engine::Vector3{4, 0, 0}));
    // (1, 0, 0) is as far from the first two: the first is kept.
    EXPECT_EQ(FloodSetup::FindClosestBarricadePoint(candidates, {1, 0, 0}), (engine::Vector3{0, 0, 0}));
    // No candidates: the sample itself.
    EXPECT_EQ(FloodSetup::FindClosestBarricadePoint({}, {7, 0, 1}), (engine::Vector3{7, 0, 1}));
}

using FloodEventTest = StoryTest;

TEST_F(FloodEventTest, ACityWithoutRiversRefusesTheFloodAndQueuesNothing) {
    FloodEvent event(FloodEvent::kEventId);
    EXPECT_FALSE(event.floodPoints && !event.floodPoints->empty());
    // The check itself logs the refusal, so it has to run before the log is read. StartEvent is
    // then called despite the refusal and must leave the queue empty by itself.
    EXPECT_FALSE(event.CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_flood: the city has no river to flood"));
    event.StartEvent();
    EXPECT_EQ(event.QueuedActions(), 0u);
}

}  // namespace
