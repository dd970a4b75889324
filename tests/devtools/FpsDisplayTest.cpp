// The frame-rate figures: lowest and average over every frame, the mid-duty
// average only over frames in the middle half of a duty.
#include <gtest/gtest.h>

#include "devtools/fps/FpsDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "model/duty/TimeController.h"

namespace {

class FpsDisplayTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FpsDisplay::ResetFigures();
    }
    void TearDown() override {
        TimeController::SetTimeSinceDutyStart(0);
        TimeController::SetDutyTime(0);
        SetUp();
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(FpsDisplayTest, FramesOfThirtyAndSixtyGiveTheAverageAndTheLowest) {
    auto* fps = engine::GameObject::Create("fps")->AddComponent<FpsDisplay>();
    fps->CountFrame(1.0f / 30);
    fps->CountFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FpsDisplay::frameAvarage, 45);
    EXPECT_FLOAT_EQ(FpsDisplay::frameCountMin, 30);
    // Without a duty length no frame is in the middle of a duty; a frame of
    // no length has no rate and changes nothing.
    fps->CountFrame(0);
    EXPECT_FLOAT_EQ(FpsDisplay::frameAvarage, 45);
    EXPECT_EQ(FpsDisplay::frameAvarageInMidDuty, 0);
}

TEST_F(FpsDisplayTest, OnlyFramesInTheMiddleHalfOfADutyCountForTheMidDutyAverage) {
    auto* fps = engine::GameObject::Create("fps")->AddComponent<FpsDisplay>();
    TimeController::SetDutyTime(100);
    const struct {
        float sinceStart, frameSeconds;
    } frames[] = {{25, 1.0f / 10}, {26, 1.0f / 20}, {74, 1.0f / 40}, {75, 1.0f / 10}};
    for (const auto& f : frames) {
        TimeController::SetTimeSinceDutyStart(f.sinceStart);
        fps->CountFrame(f.frameSeconds);
    }
    EXPECT_FLOAT_EQ(FpsDisplay::frameAvarageInMidDuty, 30);
    EXPECT_FLOAT_EQ(FpsDisplay::frameAvarage, 20);
}

// Each duty's figures start afresh: the lowest rate of a slow duty does not
// stay the next duty's lowest, and no earlier frame weighs in its average.
TEST_F(FpsDisplayTest, TheResetStartsTheNextDutysFiguresAfresh) {
    auto* fps = engine::GameObject::Create("fps")->AddComponent<FpsDisplay>();
    fps->CountFrame(1.0f / 10);
    FpsDisplay::ResetFigures();
    fps->CountFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(FpsDisplay::frameCountMin, 60);
    EXPECT_FLOAT_EQ(FpsDisplay::frameAvarage, 60);
}
