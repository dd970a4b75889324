#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"

using namespace engine;

namespace {

class Clock : public engine::testing::EngineFixture {};

TEST_F(Clock, FixedStepAdvancesEveryClockExactly) {
    struct Case {
        float scale;
        float scaledAfter60;
    };
    for (Case c : {Case{1.0f, 1.0f}, Case{2.0f, 2.0f}, Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}}) {
        Engine::Reset();
        Time::SetFixedStep(0.25f);
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(Time::frameCount(), 0);
        RunFrames(4);
        EXPECT_EQ(Time::frameCount(), 4) << c.scale;
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
        EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
        EXPECT_FLOAT_EQ(Time::time(), c.scaledAfter60) << c.scale;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.scaledAfter60 / 4) << c.scale;
    }
}

TEST_F(Clock, ResetRestartsTheClockButKeepsTheStepMode) {
    RunFrames(10);
    Engine::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_TRUE(Time::IsFixedStep());
    Time::SetFixedStep(0);
    EXPECT_FALSE(Time::IsFixedStep());
    RunFrames(1);
    EXPECT_GE(Time::unscaledDeltaTime(), 0.0f);
}

// A headless run sets its step before the first frame, some wall-clock time
// after the clock was made (more on a loaded machine). Its real time must be
// the steps alone: an offset moves the rounding of every float reading, and a
// real-time threshold of the game is then crossed a frame sooner or later.
TEST_F(Clock, FixedStepSetBeforeTheFirstFrameStartsRealTimeAtZero) {
    Engine::Reset();
    Time::SetFixedStep(0);
    const auto made = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - made < std::chrono::microseconds(50)) {
    }
    Time::SetFixedStep(kStep);
    EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), 0.0);
    RunFrames(3);
    const double step = kStep;
    EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), step + step + step);
}

// Switched on later (a capture in a window), the fixed step carries real time
// on from the wall clock instead of jumping back to 0.
TEST_F(Clock, FixedStepSetAfterFramesKeepsRealTimeContinuous) {
    Engine::Reset();
    Time::SetFixedStep(0);
    RunFrames(1);
    const double before = Time::realtimeSinceStartupAsDouble();
    Time::SetFixedStep(kStep);
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), before);
    EXPECT_GT(Time::realtimeSinceStartupAsDouble(), 0.0);
}

}  // namespace
