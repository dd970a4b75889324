/*
 * Steps a GameplayTimeWait by hand, with no engine loop, against a fake clock whose frame length,
 * speed and duty flag the tests set. The fixture registers that clock globally before each test,
 * and the wait is judged by how many Step calls it takes to return false.
 */
#include "foundation/updates/UtilsGameTime.h"

#include <gtest/gtest.h>

namespace {

class FakeClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return frameTime * speed; }
    bool IsDutyMode() const override { return duty; }
    float frameTime = 1.0f / 60.0f;
    float speed = 1.0f;
    bool duty = true;
};

class GameplayTimeWaitTest : public ::testing::Test {
protected:
    void SetUp() override { Utils::SetGameplayClock(&clock); }
    // The clock is a member of the fixture, which gtest destroys after each test, so the global
    // registration must not outlive it.
    void TearDown() override { Utils::SetGameplayClock(nullptr); }

    // Steps until the wait ends; the number of steps, capped.
    static int StepsUntilEnd(GameplayTimeWait& wait, int cap = 100000) {
        int steps = 0;
        // The cap turns a wait that never ends into a failed count instead of a hang.
        while (steps < cap) {
            ++steps;
            if (!wait.Step()) break;
        }
        return steps;
    }

    FakeClock clock;
};

TEST_F(GameplayTimeWaitTest, FiveSecondsAtSpeedFiveLastAboutOneSecondOfFrames) {
    clock.speed = 5;
    GameplayTimeWait wait(5.0f);
    int steps = StepsUntilEnd(wait);
    // 60 frames use up the time, then the step that ends the wait.
    EXPECT_NEAR(steps, 61, 1);
}

TEST_F(GameplayTimeWaitTest, EndsEarlyOutsideDutyOrWhenTheConditionFails) {
    struct Case {
        const char* name;
        bool duty;
        bool hasClock;
        int conditionTrueSteps;  // -1: no condition
        int expectedSteps;  // including the step that ends the wait
    };
    const Case cases[] = {
        {"management mode: first step plus one frame", false, true, -1, 2},
        {"no clock registered: as outside duty", true, false, -1, 2},
        {"condition false at once", true, true, 0, 2},
        {"condition false at the fourth step", true, true, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.duty = c.duty;
        Utils::SetGameplayClock(c.hasClock ? &clock : nullptr);
        int calls = 0;
        std::function<bool()> condition;
        // True for the first conditionTrueSteps calls: with 3, calls 0, 1 and 2 pass and the
        // fourth fails. At -1 the function stays empty.
        if (c.conditionTrueSteps >= 0) condition = [&] { return calls++ < c.conditionTrueSteps; };
        // At 1/60 s a step, 1000 s would take about 60000 steps, so an end after 2 or 5 cannot
        // come from the time running out.
        GameplayTimeWait wait(1000.0f, condition);
        EXPECT_EQ(StepsUntilEnd(wait), c.expectedSteps);
    }
}

TEST_F(GameplayTimeWaitTest, PauseHoldsTheWait) {
    clock.speed = 0;
    GameplayTimeWait wait(0.5f);
    for (int n = 0; n < 500; ++n) ASSERT_TRUE(wait.Step());
    EXPECT_FLOAT_EQ(wait.Remaining(), 0.5f);
    clock.speed = 1;
    // The full 0.5 s is still due: 30 frames at 1/60 s, with 31 to 33 steps accepted.
    EXPECT_NEAR(StepsUntilEnd(wait), 32, 1);
}

}  // namespace
