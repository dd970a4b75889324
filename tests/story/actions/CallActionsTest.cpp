// The call actions against a fake call window and scheduler.
#include "story/actions/CallActions.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "story/actions/FlowActions.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Tests run an action in one of two ways: executed directly, or queued in a FixtureEvent that runs
// it. They then pass frames and read what the fake window wrote to calls.log. Call ends do not
// come by themselves here; a test raises them through calls.ended.
class CallActionsTest : public StoryTest {
protected:
    // Builds an action with no planned answers and no delay. The fixed "1" comes back as the last
    // word of log entries such as "try anyone 1", which is how the tests see that it was passed
    // on.
    static std::shared_ptr<StartCallEventAction> Start(const std::string& id, bool waitForEnd, bool scheduling,
                                                       std::function<void()> onEnd = nullptr) {
        return std::make_shared<StartCallEventAction>(id, std::nullopt, "1", ActionDelay(), waitForEnd, scheduling,
                                                      std::move(onEnd));
    }
};

TEST_F(CallActionsTest, AnyInEveryCaseTakesTheRandomCallOtherIdsAreStartedAsGiven) {
    struct Case {
        const char* id;
        bool scheduling;
        const char* started;
    };
    // Only the whole word counts as "any", in whatever case: "Any_x" and "anyone" merely begin
    // with it and are started under their own id. For those the scheduling flag picks "try" or
    // "start"; for the random call it changes nothing, as "ANY" without scheduling shows.
    const std::vector<Case> cases = {
        {"any", true, "random"},      {"ANY", false, "random"},        {"Any", true, "random"},
        {"Any_x", true, "try Any_x 1"}, {"Any_x", false, "start Any_x 1"}, {"anyone", true, "try anyone 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The log is shared by all cases, so without this the size check of one entry would fail
        // from the second case on.
        calls.log.clear();
        auto action = Start(c.id, false, c.scheduling);
        action->Execute();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string("Scheduling call '") + c.id + "'"));
        ASSERT_EQ(calls.log.size(), 1u);
        EXPECT_EQ(calls.log[0], c.started);
        EXPECT_EQ(action->GetCallCount(), 1);
    }
}

TEST_F(CallActionsTest, CallsOffOrNotAnsweredStartNothingButStillCount) {
    // Just one switch is off in each pass: first generateCalls is false while answerCalls is true,
    // then the reverse. Either one alone must be enough to keep the call from starting.
    for (int off = 0; off < 2; ++off) {
        SCOPED_TRACE(off == 0 ? "calls off in the developer configuration" : "calls not answered");
        DevSection<IncidentsConfig>().generateCalls = off != 0;
        game->answerCalls = off == 0;
        auto event = std::make_shared<FixtureEvent>();
        // The action is told to wait for a call end that never comes here. If it waited although
        // no call was started, the event would still be running after the five frames.
        event->EnqueueEvent(Start("any", true, true));
        EXPECT_EQ(event->GetCallCount(), 1);
        event->RunScenarioEvent();
        EXPECT_GE(FramesUntil([&] { return !event->IsRunning(); }, 5), 0) << "the queue goes on";
        EXPECT_TRUE(calls.log.empty());
    }
}

TEST_F(CallActionsTest, AWaitingActionEndsAtTheFirstCallEndAfterItsCallStarted) {
    int ends = 0;
    auto action = Start("c_event", true, true, [&] { ++ends; });
    calls.ended.Invoke();  // a call ending before the action runs is not its end
    action->Execute();
    RunFrames(3);
    EXPECT_TRUE(action->ActionRoutine.IsRunning());
    EXPECT_EQ(ends, 0);
    calls.ended.Invoke();  // whichever call ends
    // No frame passes between the call end and this check, so the callback runs inside Invoke
    // itself. The routine notices afterwards and may take up to two frames to finish.
    EXPECT_EQ(ends, 1);
    EXPECT_GE(FramesUntil([&] { return !action->ActionRoutine.IsRunning(); }, 2), 0);
    calls.ended.Invoke();
    EXPECT_EQ(ends, 1) << "the handler is gone after the wait";
}

TEST_F(CallActionsTest, TheCallEndHandlerIsReleasedWhenStoppedUnhookedOrDestroyed) {
    // Gives back an action that is already waiting for a call end. Its callback keeps a reference
    // to the caller's counter, so the counter has to be declared before the action and outlive it.
    auto waiting = [&](int& ends) {
        auto action = Start("c_event", true, false, [&ends] { ++ends; });
        action->Execute();
        RunFrames(2);
        return action;
    };
    {
        // Here the event outlives the call end, so the silence must come from the stop itself and
        // not from the action's destruction.
        int ends = 0;
        auto event = std::make_shared<FixtureEvent>();
        event->EnqueueEvent(Start("c_event", true, false, [&ends] { ++ends; }));
        event->RunScenarioEvent();
        RunFrames(3);
        event->StopScenarioEvent();
        calls.ended.Invoke();
        EXPECT_EQ(ends, 0) << "stopped";
    }
    {
        int ends = 0;
        auto action = waiting(ends);
        action->UnhookStaticEvent();
        calls.ended.Invoke();
        EXPECT_EQ(ends, 0) << "unhooked";
    }
    {
        int ends = 0;
        // A weak pointer lets the test see the action die without keeping it alive. The inner
        // scope drops the event, and one more frame passes before the watch is read. The static
        // cast holds because the queue was given nothing but a StartCallEventAction.
        std::weak_ptr<StartCallEventAction> watch;
        {
            auto event = std::make_shared<FixtureEvent>();
            event->EnqueueEvent(Start("c_event", true, false, [&ends] { ++ends; }));
            event->RunScenarioEvent();
            RunFrames(3);
            watch = std::static_pointer_cast<StartCallEventAction>(event->actionToRun);
            event->StopScenarioEvent();
        }
        RunFrames(1);
        EXPECT_TRUE(watch.expired());
        calls.ended.Invoke();  // would reach a destroyed action
        EXPECT_EQ(ends, 0) << "destroyed";
    }
}

TEST_F(CallActionsTest, TheCallerIncidentIsHandedBackOnceTheCallHasOne) {
    std::shared_ptr<IncidentHolder> holder;
    auto action = std::make_shared<StartCallEventAction>("c_event", holder, PlannedAnswers{{"where", "w_east"}}, "1",
                                                         ActionDelay(), false, true, nullptr, nullptr, true);
    // The holder goes in null and the constructor fills it in, so the caller shares it with the
    // action before anything has run. Later steps of a story can keep it and read the incident
    // once it is there.
    ASSERT_EQ(holder, action->incident);
    action->Execute();
    RunFrames(3);
    EXPECT_EQ(calls.planned.at("where"), "w_east");
    EXPECT_FALSE(holder->HasValue());
    calls.callerIncident = MakeIncident();
    EXPECT_GE(FramesUntil([&] { return !action->ActionRoutine.IsRunning(); }, 3), 0);
    EXPECT_EQ(holder->responseObject, calls.callerIncident);
}

TEST_F(CallActionsTest, CallsNotAnsweredSetLocationPlacesTheIncidentWithoutAWindow) {
    std::shared_ptr<IncidentHolder> holder;
    auto event = std::make_shared<FixtureEvent>();
    event->EnqueueEvent(std::make_shared<SetLocationForCall>(nullptr, holder, ActionDelay()));
    bool afterPlaced = false;
    // The function reads the holder at the moment its turn comes. Had the queue moved on before
    // the incident was placed, afterPlaced would stay false although the holder is filled later.
    event->EnqueueEvent(std::make_shared<RunFunctionEventAction>([&] { afterPlaced = holder->HasValue(); }));
    event->RunScenarioEvent();
    EXPECT_GE(FramesUntil([&] { return !event->IsRunning(); }), 0);
    EXPECT_EQ(calls.locations, 1);
    EXPECT_TRUE(afterPlaced) << "the next action runs only once the incident is on the map";
    EXPECT_TRUE(calls.log.empty()) << "no call was started";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Used SetLocationEventAction for incident"));
}

TEST_F(CallActionsTest, AWaitForACallSceneAlreadyThereRunsItsCallbackAtOnce) {
    calls.current = "c_event";
    calls.scene = true;
    int callbacks = 0;
    auto wait = std::make_shared<WaitForCallSceneEventAction>("c_event", [&] { ++callbacks; }, false, ActionDelay(), true);
    wait->Execute();
    // No frame has run yet, so the callback came from within Execute. The routine itself still
    // needs one frame to end.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(FramesUntil([&] { return !wait->ActionRoutine.IsRunning(); }), 1);

    // Another call in the window, or the incident not yet spawned, holds it.
    calls.current = "c_other";
    // The third argument makes the wait ask for the window's incident too. Once current is
    // "c_event" again the call and its scene both match, yet the count stays at 1 until
    // windowIncident is set, and then becomes 2.
    auto forIncident =
        std::make_shared<WaitForCallSceneEventAction>("c_event", [&] { ++callbacks; }, true, ActionDelay(), true);
    forIncident->Execute();
    RunFrames(3);
    calls.current = "c_event";
    RunFrames(3);
    EXPECT_EQ(callbacks, 1);
    calls.windowIncident = MakeIncident();
    EXPECT_GE(FramesUntil([&] { return callbacks == 2; }, 3), 0);
}

}  // namespace
