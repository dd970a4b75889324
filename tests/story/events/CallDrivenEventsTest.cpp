// The call-driven events: the tutorial call taken out of the duty's queue,
// the campaign's story calls in order and spacing, and the incident batch
// sized by the city's career points.
#include <gtest/gtest.h>

#include "model/duty/TimeController.h"
#include "app/config/DevSection.h"
#include "app/config/TutorialsConfig.h"
#include "model/story/EventParams.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "story/events/CallDrivenEvents.h"
#include "story/events/disasters/EarthquakeEvent.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Here x is given by hand and not parsed from value, so a parameter can hold an id as its value
// and a separate number beside it.
std::shared_ptr<EventParam> Param(const char* name, const char* value, float x = 0) {
    auto p = std::make_shared<EventParam>();
    p->name = name;
    p->value = value;
    p->x = x;
    return p;
}

using CallDrivenEventsTest = StoryTest;

TEST_F(CallDrivenEventsTest, TheTutorialCallRingsOnceAndLeavesTheDutysQueue) {
    // This is a reference into the shared settings, so assigning to it changes what the event
    // reads. The copy below is taken first to put the old ids back at the end.
    std::vector<std::string>& ids = DevSection<TutorialsConfig>().tutorialCallIds;
    const std::vector<std::string> saved = ids;
    ids = {"c_tutorial"};
    game->callGenerator =
        std::make_shared<ScenarioConversationsGenerationStrategy_AllCallsOnce>(std::vector<std::string>{"c_a", "c_tutorial", "c_b"});
    auto event = std::make_shared<TutorialCallEvent>();
    event->StartEvent();
    event->RunScenarioEvent();
    // FramesUntil counts the frames it took; a result below 0 means the condition never came true.
    ASSERT_GE(FramesUntil([&] { return !calls.log.empty(); }), 0);
    EXPECT_EQ(calls.log.front(), "try c_tutorial 1");
    const auto& queue = game->callGenerator->queue;
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "c_tutorial"), 0);
    EXPECT_EQ(queue.size(), 2u);
    ids = saved;
}

TEST_F(CallDrivenEventsTest, StoryCallsComeInOrderAThirdOfTheDutyApartForTwoPreAndOnePost) {
    const float duty = TimeController::DutyTime();
    TimeController::SetDutyTime(1000);
    clock.speed = 600;  // ten game seconds a frame
    auto event = std::make_shared<Story1Event>(Story1Event::kEventId);
    event->InitParams({Param("call_pre", "c_p1"), Param("other", "c_x"), Param("call_pre", "c_p2"),
                       Param("call_post", "c_q1")});
    // Two call_pre, the story call, its follow-up and one call_post make five. The parameter named
    // "other" adds nothing.
    EXPECT_EQ(event->QueuedActions(), 5u);
    EXPECT_EQ(event->GetCallCount(), 2);
    event->RunScenarioEvent();
    // t = 1000 / (2 + 1 + 2) = 200 game seconds: 20 frames a call.
    const int first = FramesUntil([&] { return calls.log.size() == 1; });
    // The first call waits a full interval too and does not ring at once. The bounds leave one
    // frame below the 20 and two above.
    EXPECT_GE(first, 19);
    EXPECT_LE(first, 22);
    ASSERT_GE(FramesUntil([&] { return calls.log.size() == 3; }), 0);
    // The story call waits for its end before the follow-up call.
    for (int i = 0; i < 30; ++i) engine::Engine::Frame();
    // Thirty frames are 300 game seconds, more than the 200 between calls, so a follow-up that
    // went by time alone would have shown up by now.
    EXPECT_EQ(calls.log.size(), 3u);
    calls.ended.Invoke();
    ASSERT_GE(FramesUntil([&] { return calls.log.size() == 4; }), 0);
    for (int i = 0; i < 3; ++i) engine::Engine::Frame();
    calls.ended.Invoke();
    ASSERT_GE(FramesUntil([&] { return calls.log.size() == 5; }), 0);
    // Only the follow-up is logged as "start"; the others are logged as "try".
    EXPECT_EQ(calls.log, (std::vector<std::string>{"try c_p1 1", "try c_p2 1", "try c_sm_story1 1",
                                                   "start c_sm_story1b 1", "try c_q1 1"}));
    TimeController::SetDutyTime(duty);
}

TEST_F(CallDrivenEventsTest, CareerPointsOverTheCostRoundHalvesToEven) {
    struct Case {
        int32_t careerPoints;
        float cost;
        int32_t incidents;
    };
    // 25 / 10 = 2.5 goes down to 2 while 35 / 10 = 3.5 goes up to 4, since a half goes to the even
    // neighbour. A cost of 0 gives no incidents instead of a division by zero.
    for (const Case& c : {Case{25, 10, 2}, Case{35, 10, 4}, Case{3, 8, 0}, Case{40, 8, 5}, Case{10, 0, 0}})
        EXPECT_EQ(SpawnIncidentsOnEventStart::IncidentsFor(c.careerPoints, c.cost), c.incidents)
            << c.careerPoints << " / " << c.cost;
}

TEST(EarthquakeIncidents, ThreeTenthsOfACareerPointEachInSinglePrecisionHalvesToEven) {
    struct Case {
        int32_t careerPoints, incidents;
    };
    // The product has to stay a float. 0.3f is slightly more than 0.3, so 15 * 0.3f in double is
    // about 4.50000018 and would round to 5; as a float it becomes exactly 4.5 and rounds to the
    // even 4. In the same way 55 gives 16.5 and then 16, not 17.
    for (const Case& c : {Case{100, 30}, Case{5, 2}, Case{15, 4}, Case{55, 16}, Case{0, 0}})
        EXPECT_EQ(EarthquakeEvent::IncidentsFor(c.careerPoints, 0.3f), c.incidents) << c.careerPoints;
}

TEST_F(CallDrivenEventsTest, TooFewCareerPointsStopTheEventWithAWarningAndSpawnNothing) {
    auto event = std::make_shared<SpawnIncidentsOnEventStart>(SpawnIncidentsOnEventStart::kEventId);
    event->InitParams({Param("", "event_tornado", 1)});
    // InitParams alone has to settle this, as the event is neither started nor run here: nothing
    // is queued and it does not count as running.
    EXPECT_EQ(event->QueuedActions(), 0u);
    EXPECT_FALSE(event->IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "SpawnIncidentsOnEventStart will not spawn incident, because CareerPoints is 0 and "
                             "cpIncidentCost is 8"));
    EXPECT_TRUE(incidents.spawns.empty());
}

}  // namespace
