/*
 * Steps a fade by hand with fixed frame times and checks the opacity after each step. Step returns
 * true while the fade runs, including the step that lands on the target; the call after that
 * returns false and runs the end callback, if one was given.
 */
#include "foundation/FadeCanvasGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(FadeProgress, SpeedTwoReachesTargetAtHalfASecondAndEndsAFrameLater) {
    float opacity = 0.0f;
    int endCalls = 0;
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
    // An oversized frame lands exactly on the target instead of overshooting, and still counts as
    // a running step.
    EXPECT_TRUE(fade.Step(opacity, 10.0f));
    EXPECT_EQ(opacity, 0.0f);
    EXPECT_FALSE(fade.Step(opacity, 0.25f));  // no onEnd given
}

}  // namespace
