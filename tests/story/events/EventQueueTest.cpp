// The event's queue: when each action runs, how delays and waits hold the
// queue, how stopping ends it, and that running routines keep their event.
#include "story/actions/FlowActions.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// The tests compare the engine frames they count with the frame numbers their actions write down.
// `frame` and `executed` are handed to a RecordingAction when it is made, and it reads the counter
// as it stands when it runs, so both fields must outlive the event that holds the action.
class EventQueueTest : public StoryTest {
protected:
    // Each `co_yield nullptr` gives up one frame, so the routine lasts n frames; with an n of 0 it
    // ends without yielding.
    static engine::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_yield nullptr;
    }
    // Runs frames, counting them in `frame`, until the event's loop has ended.
    int RunEvent(const std::shared_ptr<ScenarioEvent>& event, int maxFrames = 5000) {
        // The run is started before the counter is reset, so the frames counted are those the
        // queue takes after its start.
        event->RunScenarioEvent();
        frame = 0;
        // The limit ends the loop for an event that keeps running; the result is then maxFrames
        // and not the event's own length.
        while (event->IsRunning() && frame < maxFrames) {
            // Raised before the frame is played, so an action that runs in the first frame records
            // 1 and not 0.
            ++frame;
            engine::Engine::Frame();
        }
        return frame;
    }
    int frame = 0;
    std::vector<int> executed;
};

TEST_F(EventQueueTest, AnEmptyQueueEndsOneFrameAfterTheRun) {
    auto event = std::make_shared<FixtureEvent>();
    EXPECT_EQ(RunEvent(event), 1);
}

TEST_F(EventQueueTest, OneFrameActionsTakeSuccessiveFramesAndNoWaitGoesOnInTheSameFrame) {
    auto event = std::make_shared<FixtureEvent>();
    for (int i = 0; i < 3; ++i) event->EnqueueEvent(std::make_shared<RecordingAction>(executed, frame));
    RunEvent(event);
    EXPECT_EQ(executed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(event->QueuedActions(), 0u) << "taken actions are not run again";

    // A routine not waited for does not hold the next action.
    executed.clear();
    auto unwaited = std::make_shared<FixtureEvent>();
    // This action starts a 30-frame routine with waitForFinish false. Were the queue to wait for
    // it, the next action would record a frame past 30 instead of 2.
    unwaited->EnqueueEvent(std::make_shared<RecordingAction>(executed, frame, ActionDelay(), false, 30));
    unwaited->EnqueueEvent(std::make_shared<RecordingAction>(executed, frame));
    RunEvent(unwaited);
    EXPECT_EQ(executed, (std::vector<int>{1, 2}));
}

// How long the queue waits before and after an action, at 60 frames a second.
TEST_F(EventQueueTest, DelaysAndWaitsForFinishHoldTheQueue) {
    struct Case {
        const char* name;
        float speed;
        // A function and not a ready delay, so that a case makes its delay, and the routine it may
        // carry, only when its action is queued.
        std::function<ActionDelay()> delay;
        bool waitForFinish;
        int routineFrames;  // -1: Execute starts none
        // Two of the values traced: 5 game seconds at speed 5 are 1 real second, which is 60
        // frames, and the next action follows one frame later, in 61. A 10-frame routine waited
        // for starts in frame 1, lasts 10 frames, and the queue needs 2 more to see its end and go
        // on: 1 + 10 + 2 = 13.
        int nextAt;         // frame in which the action after it runs
    };
    // The action after the one of the case has no delay: it runs one frame
    // after the queue is free.
    const std::vector<Case> cases = {
        {"no delay, no wait", 1, [] { return ActionDelay(); }, false, -1, 2},
        {"a number 0 waits one frame", 1, [] { return ActionDelay(0.0f); }, false, -1, 2},
        {"5 game s at speed 5 last 60 frames", 5, [] { return ActionDelay(5.0f); }, false, -1, 61},
        {"a routine delay lasts until it ends", 1, [] { return ActionDelay(Frames(10)); }, false, -1, 11},
        {"waiting for no routine lasts one frame", 1, [] { return ActionDelay(); }, true, -1, 3},
        {"waiting for a 10-frame routine", 1, [] { return ActionDelay(); }, true, 10, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        executed.clear();
        // Set anew for each case, so the speed 5 of one case does not carry over into the next.
        clock.speed = c.speed;
        auto event = std::make_shared<FixtureEvent>();
        event->EnqueueEvent(std::make_shared<RecordingAction>(executed, frame, c.delay(), c.waitForFinish, c.routineFrames));
        event->EnqueueEvent(std::make_shared<RecordingAction>(executed, frame));
        RunEvent(event);
        // An assertion that ends the test, because the line after it reads executed[1].
        ASSERT_EQ(executed.size(), 2u);
        EXPECT_EQ(executed[1], c.nextAt);
    }
}

TEST_F(EventQueueTest, AGameTimeRoutineWaitedForHoldsTheQueueLongerWhilePaused) {
    // Returns the frame in which the recording action runs when the first pausedFrames frames of
    // the run are paused.
    auto lasting = [&](int pausedFrames) {
        executed.clear();
        auto event = std::make_shared<FixtureEvent>();
        event->EnqueueEvent(std::make_shared<WaitForSecondEventAction>(5.0f, ActionDelay(), true));
        event->EnqueueEvent(std::make_shared<RecordingAction>(executed, frame));
        event->RunScenarioEvent();
        frame = 0;
        while (event->IsRunning()) {
            // Read before the counter is raised: with 120 paused frames, frames 1 to 120 stand
            // still and 121 is the first in which game time passes.
            clock.paused = frame < pausedFrames;
            ++frame;
            engine::Engine::Frame();
        }
        clock.paused = false;
        return executed.at(0);
    };
    const int running = lasting(0);
    // Executed in frame 1, 300 frames of game time, the queue sees the end a
    // frame later and the next action runs one frame after that.
    EXPECT_EQ(running, 1 + 300 + 2);
    // Paused frames add nothing to the 5 game seconds, so the 303 frames of the unpaused run
    // become 423.
    EXPECT_EQ(lasting(120), running + 120);
}

TEST_F(EventQueueTest, AQueuedStopEndsTheQueueAndTheRoutinesOfEarlierActions) {
    auto event = std::make_shared<FixtureEvent>();
    // Kept in a variable so that its routine can be looked at after the run. It would last 1000
    // frames, far beyond the 10 the run may take, so only the stop can have ended it.
    auto earlier = std::make_shared<RecordingAction>(executed, frame, ActionDelay(), false, 1000);
    event->EnqueueEvent(earlier);
    event->EnqueueEvent(std::make_shared<StopScenarioEvent>(event, ActionDelay()));
    event->EnqueueEvent(std::make_shared<RecordingAction>(executed, frame));
    EXPECT_LT(RunEvent(event), 10);
    EXPECT_EQ(executed, (std::vector<int>{1})) << "the action after the stop never runs";
    EXPECT_FALSE(earlier->ActionRoutine.IsRunning());
    EXPECT_EQ(event->stops, 1);
    EXPECT_EQ(event->QueuedActions(), 1u) << "queued actions stay";
    // Has to come before the direct stop below, which logs this same message.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "has no running routine"));

    // Stopping an event that does not run says so.
    event->StopScenarioEvent();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no running routine"));
}

TEST_F(EventQueueTest, AnEventForgottenWhileItsRoutinesRunLivesUntilTheyEnd) {
    bool ended = false;
    std::weak_ptr<ScenarioEvent> watch;
    {
        // The test's only owning pointer. It goes at the end of the block, while the one-second
        // wait is still running.
        auto event = std::make_shared<FixtureEvent>();
        watch = event;
        // The end action captures a raw pointer: a shared one would itself keep the event alive,
        // and the test would show nothing about the routine.
        event->EnqueueEvent(std::make_shared<WaitForSecondEventAction>(1.0f, ActionDelay(), false, nullptr,
                                                                       [&ended, raw = event.get()] {
                                                                           ended = raw->stops == 0;
                                                                       }));
        event->RunScenarioEvent();
    }
    engine::Engine::Frame();
    EXPECT_FALSE(watch.expired()) << "the action's routine holds its event";
    EXPECT_GE(FramesUntil([&] { return ended; }), 0) << "the end action ran on a live event";
    // Once the wait is over, its last holder has five frames to let go of the event; an event and
    // a routine that kept each other alive would show here.
    EXPECT_TRUE(FramesUntil([&] { return watch.expired(); }, 5) >= 0);
}

// ---- flow actions -------------------------------------------------------------

TEST_F(EventQueueTest, ZeroSecondsLastOneFrameAlsoOutsideTheDutyAndRunTheEndAction) {
    for (bool duty : {true, false}) {
        SCOPED_TRACE(duty ? "in the duty" : "outside the duty");
        clock.duty = duty;
        int started = 0, ended = 0;
        auto wait = std::make_shared<WaitForSecondEventAction>(0.0f, ActionDelay(), true, [&] { ++started; },
                                                               [&] { ++ended; });
        // Executed directly and not through an event, so the frames counted are those of the wait
        // alone. The start action has already run when Execute returns.
        wait->Execute();
        EXPECT_EQ(started, 1);
        EXPECT_EQ(FramesUntil([&] { return !wait->ActionRoutine.IsRunning(); }), 1);
        EXPECT_EQ(ended, 1);
    }
    // Outside the duty a long wait is cut short the same way.
    clock.duty = false;
    // Within the duty, 100 seconds at 60 frames a second would take 6000 frames.
    auto wait = std::make_shared<WaitForSecondEventAction>(100.0f, ActionDelay(), true);
    wait->Execute();
    EXPECT_EQ(FramesUntil([&] { return !wait->ActionRoutine.IsRunning(); }), 1);
}

TEST_F(EventQueueTest, WaitsThatHoldAtOnceEndInTheirFirstFrames) {
    int ends = 0;
    auto until = std::make_shared<WaitUntilEventAction>([] { return true; }, [&] { ++ends; }, true);
    until->Execute();
    EXPECT_EQ(ends, 1) << "the end action runs in the frame the routine starts";
    // The end action has run by now, yet the routine still counts as running until the next frame.
    // The filled holder below does not need even that frame.
    EXPECT_EQ(FramesUntil([&] { return !until->ActionRoutine.IsRunning(); }), 1);

    auto holder = std::make_shared<IncidentHolder>();
    holder->Set(MakeIncident());
    auto filled = std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(holder, ActionDelay(), true);
    filled->Execute();
    EXPECT_FALSE(filled->ActionRoutine.IsRunning()) << "a filled holder ends the wait in its first frame";

    bool holds = true;
    auto whileHolds = std::make_shared<WaitWhileEventAction>([&] { return holds; }, true);
    whileHolds->Execute();
    // One frame passes with the condition still true, to show that the wait holds before it is
    // released.
    engine::Engine::Frame();
    EXPECT_TRUE(whileHolds->ActionRoutine.IsRunning());
    holds = false;
    EXPECT_EQ(FramesUntil([&] { return !whileHolds->ActionRoutine.IsRunning(); }), 1);
}

TEST_F(EventQueueTest, AnEndActionQueuesMoreActionsThatRunAfterThoseQueued) {
    auto event = std::make_shared<FixtureEvent>();
    std::vector<std::string> order;
    // The condition is true at once, so the end action runs while "queued" is still waiting its
    // turn, and the action it adds goes in behind that one.
    event->EnqueueEvent(std::make_shared<WaitUntilEventAction>(
        [] { return true; },
        [&] { event->EnqueueEvent(std::make_shared<RunFunctionEventAction>([&] { order.push_back("added"); })); },
        true));
    event->EnqueueEvent(std::make_shared<RunFunctionEventAction>([&] { order.push_back("queued"); }));
    RunEvent(event);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "added"}));
}

}  // namespace
