// The game clock: its refusal rules, forced stops, and the game-time step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../DutyFixture.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameSplit.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/GameStep.h"
#include "model/duty/TimeController.h"

namespace {

using S = TimeController::TimeSpeeds;
using engine::LogCapture;

// Records the speeds announced by TimeSpeedChanged in raised, in order, so a test can tell a
// refused or ignored request from one that took effect. The subscription is kept as a member so
// that it lasts for the whole test.
class Clock : public DutyFixture {
protected:
    void SetUp() override {
        DutyFixture::SetUp();
        subscription = TimeController::TimeSpeedChanged.Subscribe([this](S s) { raised.push_back(s); });
    }
    // Forces a speed and forgets the event it raised.
    void From(S speed) {
        TimeController::Proxy().SetTimeSpeed(speed);
        raised.clear();
    }
    engine::Subscription subscription;
    std::vector<S> raised;
};

// During a call the requests refused are those for a speed other than ONE; in view-only mode even
// ONE is refused. StopGame and UnStopGame pass the view-only rule because they force the speed
// instead of requesting it. Rows with two calls check where the pair ends: FOUR, stopped and
// unstopped, is FOUR again, while a call that began at TWO ends at ONE.
TEST_F(Clock, RefusalTable) {
    struct Case {
        const char* name;
        bool inCall, viewOnly;
        S from;
        std::function<void()> request;
        S expected;
        const char* log;  // the refusal line, or none
    };
    const char* kCall = "CAN'T CHANGE TIME SPEED DURING A CALL";
    const char* kViewOnly = "cant change time speed on management viewonly mode";
    const Case cases[] = {
        {"call: pause refused", true, false, S::TWO, TimeController::PauseGame, S::TWO, kCall},
        {"call: TWO refused", true, false, S::ONE, TimeController::SetTimeSpeed2, S::ONE, kCall},
        {"call: toggle refused", true, false, S::TWO, TimeController::TogglePause, S::TWO, kCall},
        {"call: management refused", true, false, S::TWO, TimeController::SetDeploymentTimeSpeed, S::TWO, kCall},
        {"call: ONE accepted", true, false, S::TWO, TimeController::SetTimeSpeed1, S::ONE, nullptr},
        {"call start then end gives ONE", true, false, S::TWO, [] { TimeController::SetCallSpeed(); TimeController::SetPreCallSpeed(); }, S::ONE, nullptr},
        {"view only: ONE refused", false, true, S::TWO, TimeController::SetTimeSpeed1, S::TWO, kViewOnly},
        {"view only: pause refused", false, true, S::TWO, TimeController::PauseGame, S::TWO, kViewOnly},
        {"view only: StopGame works", false, true, S::TWO, TimeController::StopGame, S::PAUSE, nullptr},
        {"view only: UnStopGame works", false, true, S::FOUR, [] { TimeController::StopGame(); TimeController::UnStopGame(); }, S::FOUR, nullptr},
        {"plain request", false, false, S::ONE, TimeController::SetTimeSpeed3, S::THREE, nullptr},
        {"pause and back", false, false, S::THREE, [] { TimeController::PauseGame(); TimeController::UnPauseGame(); }, S::THREE, nullptr},
        {"toggle twice", false, false, S::FOUR, [] { TimeController::TogglePause(); TimeController::TogglePause(); }, S::FOUR, nullptr},
        {"unpause while running does nothing", false, false, S::TWO, TimeController::UnPauseGame, S::TWO, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags of the previous case are cleared before the starting speed is forced, and the
        // flags of this case are set after it. The request is then the single step that runs under
        // the rule being tested.
        fake.inCall = false;
        fake.viewOnly = false;
        From(c.from);
        fake.inCall = c.inCall;
        fake.viewOnly = c.viewOnly;
        LogCapture log;
        c.request();
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), c.expected);
        // The speed's name and its multiplier are read separately, so both must have followed the
        // request, or both must have stayed.
        EXPECT_EQ(TimeController::TimeSpeed(), TimeController::Multiplier(c.expected));
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
            EXPECT_TRUE(raised.empty()) << "a refused request raises nothing";
        } else {
            EXPECT_FALSE(log.Contains(kCall) || log.Contains(kViewOnly));
        }
    }
}

// A request is compared by multiplier, not by the name of the speed. When the numbers are equal it
// is dropped before the event and the log line.
TEST_F(Clock, TheMultiplierAlreadyInForceIsNoChange) {
    From(S::TWO);
    {
        LogCapture log;
        TimeController::SetTimeSpeed2();
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(log.Records().size(), 0u);
    }
    // Equal multipliers count as the same speed: management at x5 is TWO.
    DevSection<GameConfig>().managementSpeed = 5;
    // The changed management speed is in place before the clock is reset, and the recorder
    // subscribes again afterwards, so it listens whatever the reset does to earlier listeners.
    TimeController::Reset();
    subscription = TimeController::TimeSpeedChanged.Subscribe([this](S s) { raised.push_back(s); });
    From(S::MANAGEMENT);
    TimeController::SetTimeSpeed2();
    // The request for TWO compares 5 with 5 and is dropped, so the speed keeps the name
    // MANAGEMENT.
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), S::MANAGEMENT);
    EXPECT_TRUE(raised.empty());
    // Forcing the speed in force does both.
    From(S::PAUSE);
    LogCapture log;
    TimeController::StopGame();
    EXPECT_EQ(raised, std::vector<S>{S::PAUSE});
    EXPECT_TRUE(log.Contains("Time speed set to PAUSE"));
}

TEST_F(Clock, StopAndUnstop) {
    From(S::FOUR);
    // Starts as true, so a false afterwards proves that the listener really ran and saw the clock
    // still going.
    bool pausedDuringEvent = true;
    auto peek = TimeController::TimeSpeedChanged.Subscribe([&](S) { pausedDuringEvent = TimeController::Paused(); });
    TimeController::StopGame();
    EXPECT_FALSE(pausedDuringEvent) << "listeners see the state before the change";
    EXPECT_TRUE(TimeController::Paused());
    EXPECT_EQ(fake.lastIcon, IDutyScreens::SpeedIcon::PAUSE);
    raised.clear();
    TimeController::UnStopGame();
    EXPECT_EQ(raised, std::vector<S>{S::FOUR});
    EXPECT_FALSE(TimeController::Paused());
    EXPECT_EQ(fake.lastIcon, IDutyScreens::SpeedIcon::SPEED4);

    // Stopped while already paused: UnStopGame leaves it paused.
    From(S::TWO);
    // StopGame remembers the speed it finds. Here that is PAUSE, because the player paused first,
    // so UnStopGame returns to PAUSE and not to the earlier TWO.
    TimeController::PauseGame();
    TimeController::StopGame();
    TimeController::UnStopGame();
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), S::PAUSE);
}

TEST_F(Clock, NoActivePauseDifficultyOnlyShowsTheIcon) {
    game->dificulty = LevelData::Dificulty::EXPERT;
    // Taken by reference, so the flag set below reaches the config the controller reads. The old
    // value is put back right after the toggle, before the checks.
    DificultyConfig& record = DevSection<GameConfig>().dificultyConfig.GetDificulty(game->dificulty);
    const bool saved = record.noActivePause;
    record.noActivePause = true;
    From(S::TWO);
    TimeController::TogglePause();
    record.noActivePause = saved;
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), S::TWO);
    EXPECT_EQ(fake.lastIcon, IDutyScreens::SpeedIcon::SPEED2);
}

// With a duty of 2400 the middle lies more than 600 from both ends: 601 gone counts, and so does
// 601 left, but exactly 600 on either side does not. Past the end, 2400 - 3000 is reported as 0,
// not as -600.
TEST_F(Clock, DutyTimeFigures) {
    TimeController::SetDutyTime(2400);
    struct Case {
        float since, left;
        bool mid;
    } cases[] = {{0, 2400, false}, {600, 1800, false}, {601, 1799, true}, {1799, 601, true},
                 {1800, 600, false}, {3000, 0, false}};
    for (const Case& c : cases) {
        TimeController::SetTimeSinceDutyStart(c.since);
        EXPECT_EQ(TimeController::DutyTimeLeft(), c.left) << c.since;
        EXPECT_EQ(TimeController::IsInMidDuty(), c.mid) << c.since;
    }
}

// The game-time waits of gameplay routines run on this clock: at x5 a wait of
// 5 game seconds lasts about one real second, and a pause holds it.
TEST_F(Clock, GameplayWaitsRunOnTheClock) {
    // The clock is installed globally by pointer, and the test takes it out again at its end so
    // that later tests do not inherit it.
    Utils::SetGameplayClock(&TimeController::GameplayClock());
    StartDuty(10000);
    ASSERT_EQ(TimeController::CurrentTimeSpeed(), S::TWO);
    GameplayTimeWait wait(5.0f);
    int frames = 0;
    // The limit of 1000 frames turns a wait that never finishes into a failed frame count instead
    // of an endless loop.
    while (wait.Step() && frames < 1000) {
        RunFrames(1);
        ++frames;
    }
    // At x5 the 5 game seconds take one real second, about 60 frames. The wait is also polled
    // before the first frame, and the tolerance of one frame absorbs rounding in the summed
    // deltas.
    EXPECT_NEAR(frames, 61, 1);
    GameplayTimeWait held(1.0f);
    TimeController::PauseGame();
    // The polls happen while paused and without running a frame. None of the hundred may shorten
    // the wait, so the full second remains.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(held.Step());
    EXPECT_FLOAT_EQ(held.Remaining(), 1.0f);
    Utils::SetGameplayClock(nullptr);
}

// A frame carrying more than a game step is split into sub-frames of exactly
// one step each, the rest carried on: a fast run steps through the same game
// times as a run at speed 1 with frames one step long.
TEST_F(Clock, LongFramesAreSplitIntoEqualGameSteps) {
    using engine::Time;
    // Installed once for the whole table. The resets inside the loop have to leave it in place, or
    // the second case would run 8 engine frames instead of 40.
    engine::FrameSplit::SetSplitter(&GameStep::SplitFrame);
    struct Case {
        const char* name;
        S speed;
        float realStep;
        int presented;
        int subframes;       // engine frames run for them
        // At speed 300 a frame of 1/60 second carries 300 / 60 = 5 game seconds, which is five
        // steps, so 8 presented frames become 40 sub-frames. At speed 20 it carries a third of a
        // step and stays whole. The one-second hitch carries 300 steps and is cut at
        // kMaxSubframes, each sub-frame still one step long.
        float gameStep;      // each one's game time
    } cases[] = {
        {"speed 1, frames one step long", S::ONE, GameStep::kGameStep, 8, 8, GameStep::kGameStep},
        {"speed 300: five steps a frame", S::FIVE, 1.0f / 60, 8, 40, GameStep::kGameStep},
        {"speed 20: a third of a step, whole frames", S::FOUR, 1.0f / 60, 8, 8, 20.0f / 60},
        {"a hitch at speed 300 is cut at the most sub-frames", S::FIVE, 1.0f, 1, GameStep::kMaxSubframes,
         GameStep::kGameStep},
    };
    for (const Case& c : cases) {
        // The engine is reset so that the real time checked below starts from zero, and the clock
        // so that no remainder of a split frame passes into the next case.
        engine::Engine::Reset();
        TimeController::Reset();
        Time::SetFixedStep(c.realStep);
        From(c.speed);
        int engineFrames = 0;
        double gameTime = 0;
        for (int i = 0; i < c.presented; ++i) {
            // RunFrames(1) runs one engine frame, which may be just a part of a presented one. The
            // loop goes on until the parts are used up, so one pass of the outer loop is one
            // presented frame.
            do {
                RunFrames(1);
                ++engineFrames;
                EXPECT_FLOAT_EQ(TimeController::GameTimeDelta(), c.gameStep) << c.name;
                gameTime += TimeController::GameTimeDelta();
            } while (engine::FrameSplit::SubframesPending());
        }
        EXPECT_EQ(engineFrames, c.subframes) << c.name;
        // Sub-frames must not add real time: the 40 engine frames of the second case still amount
        // to 8 / 60 of a second.
        EXPECT_NEAR(Time::realtimeSinceStartup(), c.realStep * c.presented, 1e-4) << c.name;
        EXPECT_NEAR(gameTime, c.subframes * c.gameStep, 1e-3) << c.name;
    }
    // A pause within a split frame holds the rest of it.
    From(S::FIVE);
    // The hitch case left the step at a full second. At 1/60 the frame splits into five, so after
    // one engine frame four are still pending when the pause arrives.
    Time::SetFixedStep(1.0f / 60);
    RunFrames(1);
    ASSERT_TRUE(engine::FrameSplit::SubframesPending());
    TimeController::Proxy().SetTimeSpeed(S::PAUSE);
    RunFrames(1);
    EXPECT_EQ(TimeController::GameTimeDelta(), 0.0f);
    engine::FrameSplit::SetSplitter(nullptr);
}

}  // namespace
