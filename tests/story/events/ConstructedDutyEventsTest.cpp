// The events built from lists: a story module's calls and incidents of a
// duty, the duty's "any" calls, and the incident positions from "cell"
// parameters (outside input).
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/testing/SeamSwap.h"
#include "model/duty/TimeController.h"
#include "model/story/DutyDays.h"
#include "model/story/EventParams.h"
#include "model/story/StoryModule.h"
#include "model/story/StoryServices.h"
#include "story/actions/CallActions.h"
#include "story/events/ConstructedDutyEvents.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// A running module asks for as many calls as it lists.
class ListedModuleCalls : public IStoryServices {
public:
    int32_t CallCount(const StoryModule& module) const override {
        // A module without a list counts as asking for no calls.
        return module.callSpecification ? static_cast<int32_t>(module.callSpecification->size()) : 0;
    }
};

class ConstructedDutyEventsTest : public StoryTest {
protected:
    void TearDown() override {
        // The duty time is static and would carry over into later tests. Resetting it here also
        // works when an assertion ends a test early.
        TimeController::SetDutyTime(0);
        StoryTest::TearDown();
    }
    static std::shared_ptr<EventParams> Cells(std::vector<std::pair<float, float>> cells) {
        auto params = std::make_shared<EventParams>();
        params->data = std::make_shared<std::vector<std::shared_ptr<EventParam>>>();
        // Each pair becomes one "cell" parameter and the order is kept, which matters because the
        // first cell inside the map is the one used.
        for (auto [x, y] : cells) {
            auto param = std::make_shared<EventParam>();
            param->name = "cell";
            param->x = x;
            param->y = y;
            params->data->push_back(param);
        }
        return params;
    }
    static std::shared_ptr<DutyObjectSpecification> DutyCall(const std::string& id, float timeToStart = 0) {
        auto call = std::make_shared<DutyObjectSpecification>();
        call->id = id;
        call->timeToStart = timeToStart;
        // The call belongs to duty 0 only, which is why asking the module for duty 1 gives no
        // event.
        call->SetDutyDaysXml("0");
        return call;
    }
    // The game time (from the run) at which each call was started.
    std::vector<std::pair<std::string, float>> RunCalls(const std::shared_ptr<ScenarioEvent>& event, int frames) {
        std::vector<std::pair<std::string, float>> started;
        float time = 0;
        std::size_t seen = 0;
        event->RunScenarioEvent();
        // -1 means that no call is waiting to end.
        int endIn = -1;
        // The frame limit keeps an event that never finishes from hanging the test; the caller
        // then sees too few calls.
        for (int i = 0; i < frames && event->IsRunning(); ++i) {
            engine::Engine::Frame();
            time += clock.GameTimeDelta();
            // Only entries not yet seen are taken, each with the time of the frame in which it
            // appeared. Counting starts at 0, so entries left in calls.log from an earlier run
            // would be taken for new ones.
            for (; seen < calls.log.size(); ++seen) {
                started.emplace_back(calls.log[seen], time);
                endIn = 3;  // each call ends a few frames after its start
            }
            // A start sets the counter to 3 and this line lowers it in the same frame, so the end
            // is signalled three frames later. It then drops to -1 and the first test keeps it
            // there until another call starts.
            if (endIn >= 0 && endIn-- == 0) calls.ended.Invoke();
        }
        return started;
    }
};

TEST_F(ConstructedDutyEventsTest, TheFirstListedCallAlwaysComesFirst) {
    StoryModule module;
    module.callSpecification = std::make_shared<std::vector<std::shared_ptr<DutyObjectSpecification>>>();
    for (const char* id : {"c1", "c2", "c3"}) module.callSpecification->push_back(DutyCall(id));
    std::set<std::string> seconds;
    // The order of the later calls is random, so a new event is built each time. If both orders
    // are equally likely, 40 runs miss one of them with a chance of about 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        auto event = std::dynamic_pointer_cast<ConstructedDutyEventCalls>(CreateStoryModuleCallsEvent(module, 0));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->GetCallCount(), 3);
        // RunCalls reads the log from its beginning, so the calls of the previous round have to go
        // first.
        calls.log.clear();
        auto started = RunCalls(event, 100);
        ASSERT_EQ(started.size(), 3u);
        EXPECT_EQ(started[0].first, "try c1 1") << "scheduled through the call window";
        seconds.insert(started[1].first);
    }
    EXPECT_EQ(seconds.size(), 2u) << "c2 and c3 come in either order";
    EXPECT_FALSE(CreateStoryModuleCallsEvent(module, 1)) << "no call for that duty";
}

TEST_F(ConstructedDutyEventsTest, ATimedCallWaitsAfterThePreviousCallEndedWithoutScheduling) {
    auto event = std::make_shared<ConstructedDutyEventCalls>(
        std::vector<DutyEventEntry>{{"c_first", 0, nullptr}, {"c_timed", 60, nullptr}});
    auto started = RunCalls(event, 10000);
    ASSERT_EQ(started.size(), 2u);
    // An entry with a time of its own is logged as "start", where one without a time is logged as
    // "try".
    EXPECT_EQ(started[1].first, "start c_timed 1");
    // The times run from start to start, while the first call ends three frames after it began, so
    // the tolerance has to take in those frames as well.
    EXPECT_NEAR(started[1].second - started[0].second, 60, 0.1);
}

TEST_F(ConstructedDutyEventsTest, IncidentsWithoutATimeAreSpreadOverTheDuty) {
    TimeController::SetDutyTime(1200);
    clock.speed = 10;
    // Three incidents cut the duty into four equal parts: 1200 / (3 + 1) = 300, so they come at
    // 300, 600 and 900, with none at the very start or end.
    auto event = std::make_shared<ConstructedDutyEventIncidents>(
        std::vector<DutyEventEntry>{{"i1", 0, nullptr}, {"i2", 0, nullptr}, {"i3", 0, nullptr}});
    std::vector<float> at;
    float time = 0;
    event->RunScenarioEvent();
    for (int i = 0; i < 20000 && event->IsRunning(); ++i) {
        engine::Engine::Frame();
        time += clock.GameTimeDelta();
        if (incidents.spawns.size() > at.size()) at.push_back(time);
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 300, 1);
    EXPECT_NEAR(at[1], 600, 1);
    EXPECT_NEAR(at[2], 900, 1);
    // The entries carry no parameters, so there is no cell to take a position from.
    EXPECT_FALSE(incidents.spawns[0].at) << "the spawner places it";
}

TEST_F(ConstructedDutyEventsTest, ACellGivesItsCentreAndOutsideCellsGiveNone) {
    auto position = ConstructedDutyEventIncidents::GetIncidentPosition(Cells({{3.7f, 4.2f}}));
    ASSERT_TRUE(position);
    // Cells are 10 wide and the fraction is dropped: 3.7 becomes cell 3 with its centre at 3 * 10
    // + 5 = 35. Rows run towards negative z, so 4.2 becomes -(4 * 10 + 5) = -45.
    EXPECT_EQ(position->x, 35);
    EXPECT_EQ(position->z, -45);
    // Having no parameters is a normal case and logs no error, unlike a cell that cannot be used.
    EXPECT_FALSE(ConstructedDutyEventIncidents::GetIncidentPosition(nullptr));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Failed to set incident position"));

    // The first cell inside the map wins over those outside.
    position = ConstructedDutyEventIncidents::GetIncidentPosition(Cells({{40, 1}, {1, 2}}));
    ASSERT_TRUE(position);
    EXPECT_EQ(position->x, 15);

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // In C++ it is undefined to convert NaN, infinity or a float as large as 3e10 to a 32-bit
    // integer, so these have to be turned down while they are still floats. 40 is an ordinary
    // number that merely lies off the map.
    for (auto cell : std::vector<std::pair<float, float>>{{40, 1}, {nan, 1}, {1, inf}, {3e10f, 1}, {1, -3e10f}}) {
        SCOPED_TRACE(std::to_string(cell.first) + "," + std::to_string(cell.second));
        log.Clear();
        EXPECT_FALSE(ConstructedDutyEventIncidents::GetIncidentPosition(Cells({cell})));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to set incident position: "));
    }
}

TEST_F(ConstructedDutyEventsTest, AnyCallsFillTheLimitLeftByTheStoryModules) {
    struct Case {
        int limit, moduleCalls, anyCalls;
    };
    ListedModuleCalls listed;
    // The fake is declared before the swap, so it is destroyed after it and is still alive for as
    // long as the swap lasts.
    SeamSwap installed(StorySeams::services, &listed);
    // The any calls are the limit less the module calls, and never below 0: 8 - 3 = 5, 8 - 9 gives
    // 0 and not -1, and 4 - 0 = 4.
    for (const Case& c : std::vector<Case>{{8, 3, 5}, {8, 9, 0}, {4, 0, 4}}) {
        SCOPED_TRACE(c.moduleCalls);
        game->anyCallLimit = c.limit;
        game->storyModulesList.clear();
        if (c.moduleCalls > 0) {
            auto module = std::make_shared<StoryModule>();
            module->completionState = CompletionState::IN_PROGRESS;
            module->callSpecification = std::make_shared<std::vector<std::shared_ptr<DutyObjectSpecification>>>();
            for (int i = 0; i < c.moduleCalls; ++i) module->callSpecification->push_back(DutyCall("c" + std::to_string(i)));
            game->storyModulesList.push_back(module);
        }
        // This makes sure that the modules are counted as intended; otherwise the numbers below
        // would say nothing about the generator.
        ASSERT_EQ(game->GetCallCount(), c.moduleCalls);
        AnyCallGenerator generator;
        EXPECT_EQ(generator.GetCallCount(), c.anyCalls);
        EXPECT_EQ(generator.QueuedActions(), static_cast<std::size_t>(c.anyCalls));
    }
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
    // The last case left a limit of 4 and no modules, which gave four calls, so the 0 here comes
    // from the missing level data alone.
    AnyCallGenerator none;
    EXPECT_EQ(none.GetCallCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level data is null, any call will not be added"));
}

}  // namespace
