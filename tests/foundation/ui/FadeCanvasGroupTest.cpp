/*
 * Tests fading at two levels: FadeProgress stepped by hand with chosen frame times, and the
 * FadeCanvasGroup routine driven by engine frames. Both reach the target on one step and report
 * the end on the following one.
 */
#include "foundation/ui/FadeCanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Widget.h"

namespace {

TEST(FadeProgress, SpeedTwoReachesTargetAtHalfASecondAndEndsAFrameLater) {
    float opacity = 0.0f;
    int endCalls = 0;
    // Each step adds frame time times speed to t, then moves the opacity by that fraction of what
    // remains: 0.25, 0.625, 0.90625, then 1 at t = 1. The fifth step returns false and calls the
    // callback.
    FadeProgress fade(1.0f, 2.0f, [&] { ++endCalls; });
    const float frame = 0.125f;  // t = 0.25, 0.5, 0.75, 1
    float previous = opacity;
    int step = 0;
    while (fade.Step(opacity, frame)) {
        ++step;
        EXPECT_GT(opacity, previous);
        previous = opacity;
        if (step < 4) {
            EXPECT_LT(opacity, 1.0f);
        }
        if (step == 4) {
            EXPECT_EQ(opacity, 1.0f);
            EXPECT_EQ(endCalls, 0);
        }
        ASSERT_LT(step, 100);
    }
    EXPECT_EQ(step + 1, 5);  // the ending step
    EXPECT_EQ(endCalls, 1);
}

TEST(FadeProgress, FirstStepMovesByTheAccumulatedFraction) {
    float opacity = 1.0f;
    FadeProgress fade(0.0f, 1.0f);
    EXPECT_TRUE(fade.Step(opacity, 0.25f));
    EXPECT_FLOAT_EQ(opacity, 0.75f);
    EXPECT_TRUE(fade.Step(opacity, 0.25f));  // t = 0.5 of the rest
    EXPECT_FLOAT_EQ(opacity, 0.375f);
    // Far past the end, the opacity still lands exactly on 0 instead of overshooting.
    EXPECT_TRUE(fade.Step(opacity, 10.0f));
    EXPECT_EQ(opacity, 0.0f);
    EXPECT_FALSE(fade.Step(opacity, 0.25f));  // no onEnd given
}

class FadeRoutineTest : public engine::testing::EngineFixture {};

TEST_F(FadeRoutineTest, FadesOnEngineFramesAndStopsWhenTheGroupGoes) {
    engine::Time::SetFixedStep(0.125f);
    auto group = std::make_shared<engine::Widget>("tips");
    group->alpha = 0.0f;
    int ended = 0;
    engine::RoutineRunnerForTests runner;
    engine::Engine::Frame();  // the first step runs at the start, in a frame of 0.125 s
    // Start already performs one step, so the three frames below bring the total to four.
    runner.Start(FadeCanvasGroup::Fade(group, 1.0f, 2.0f, [&] { ++ended; }));
    // Frame times 0.125 at speed 2: t reaches 1 at the fourth step (0.5 s).
    for (int frame = 0; frame < 3; ++frame) {
        engine::Engine::Frame();
        runner.Step();
    }
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(ended, 0);
    engine::Engine::Frame();
    runner.Step();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(runner.RunningCount(), 0u);

    auto shortLived = std::make_shared<engine::Widget>("panel");
    runner.Start(FadeCanvasGroup::Fade(shortLived, 0.0f, 0.5f, [&] { ++ended; }));
    // The routine must notice that its group is gone, finish on the next step and skip the
    // callback, which leaves ended at 1.
    shortLived.reset();
    runner.Step();
    EXPECT_EQ(runner.RunningCount(), 0u);
    EXPECT_EQ(ended, 1);
}

}  // namespace
