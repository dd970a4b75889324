// The tornado's answers: the damage that follows its size, the wait of each
// "when", the side's reference point, and a tornado with no border to enter by.
#include <gtest/gtest.h>

#include "model/story/EventParams.h"
#include "story/events/disasters/TornadoEvent.h"
#include "tests/story/StoryTestSupport.h"

namespace {

using TornadoEventTest = StoryTest;

TEST_F(TornadoEventTest, ItsSizeGivesItsDamagePaceAndReach) {
    struct Case {
        const char *size, *howdev;
        float pause, radius;
    };
    // A bigger tornado does more damage: its incidents follow each other sooner (50, 40, then 30)
    // and spawn farther out (2, 3, then 6).
    for (const Case& c : {Case{"size_small", "howdev_1", 50, 2}, Case{"size_medium", "howdev_2", 40, 3},
                          Case{"size_large", "howdev_3", 30, 6}}) {
        auto size = std::make_shared<EventParam>();
        size->name = "size";
        size->value = c.size;
        // The size is handed to the constructor and the results are read straight away, so the
        // damage, pause and reach must be settled during construction.
        TornadoEvent event(TornadoEvent::kEventId, "c_op_tornado", {size});
        EXPECT_EQ(event.planedAnswered.at("howdev"), c.howdev) << c.size;
        EXPECT_EQ(event.delayBetweenIncidents, c.pause) << c.size;
        EXPECT_EQ(event.maxDistanceToSpawnIncident, c.radius) << c.size;
    }
    // An unknown size falls back to the smallest damage and logs an error rather than stopping the
    // event.
    EXPECT_EQ(TornadoEvent::GetHowDevOption("size_huge"), "howdev_1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tornado size size_huge is not  handel in GetHowDevOption"));
}

TEST_F(TornadoEventTest, ItsWaitAndItsSidesReferencePoint) {
    EXPECT_EQ(TornadoEvent::GetDelayBeforeMovingStart("when_1"), 0);
    EXPECT_EQ(TornadoEvent::GetDelayBeforeMovingStart("when_3"), 380);
    // An unknown "when" yields no wait, the same result as when_1.
    EXPECT_EQ(TornadoEvent::GetDelayBeforeMovingStart("when_9"), 0);
    const engine::Vector2 centre{10, -5};
    // The point lies 1000 units from the centre, opposite the named side: east gives 10 - 1000 =
    // -990, south gives -5 + 1000 = 995. The centre's y becomes the world z. An unknown side gives
    // the world origin, not the centre.
    EXPECT_EQ(TornadoEvent::GetStartingPosition("w_east", centre), (engine::Vector3{-990, 0, -5}));
    EXPECT_EQ(TornadoEvent::GetStartingPosition("w_south", centre), (engine::Vector3{10, 0, 995}));
    EXPECT_EQ(TornadoEvent::GetStartingPosition("w_up", centre), (engine::Vector3{0, 0, 0}));
}

TEST_F(TornadoEventTest, WithoutABorderRoadItDoesNotStart) {
    // With no parameters and no city border road, construction leaves the starting position unset,
    // and the later check turns that into a refusal.
    TornadoEvent event(TornadoEvent::kEventId, "c_op_tornado", {});
    EXPECT_FALSE(event.startingPosition);
    EXPECT_FALSE(event.CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_tornado: no border road on the side"));
}

}  // namespace
