// The frame-rate figures: lowest and average over every frame, the mid-duty
// average only over frames in the middle half of a duty.
#include <gtest/gtest.h>

#include "devtools/fps/FpsDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/DutyDiagnostics.h"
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

// The figures cover the whole run: a duty's end logs them and starts none
// afresh, so a slow first duty stays the run's lowest rate.
TEST_F(FpsDisplayTest, ADutysEndKeepsTheRunsFigures) {
    FpsDisplay::InstallDiagnostics();
    auto* fps = engine::GameObject::Create("fps")->AddComponent<FpsDisplay>();
    fps->CountFrame(1.0f / 10);
    engine::LogCapture log;
    DutyDiagnostics::LogAll();
    DutyDiagnostics::ResetAll();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "frameCountMin =10"));
    fps->CountFrame(1.0f / 30);
    EXPECT_FLOAT_EQ(FpsDisplay::frameCountMin, 10);
    EXPECT_FLOAT_EQ(FpsDisplay::frameAvarage, 20);
    DutyDiagnostics::Remove("fps");
}

// The text stands on a canvas of its own: switching the display off hides
// it, and on again shows it as the setting asks.
TEST_F(FpsDisplayTest, TheToggleHidesTheTextAndShowsItAgain) {
    const bool wanted = DevSection<DevConfig>().fpsCounter;
    DevSection<DevConfig>().fpsCounter = true;
    FpsDisplay* fps = FpsDisplay::Build();
    RunFrames(1);
    std::shared_ptr<engine::Canvas> canvas;
    for (const auto& c : engine::UiSystem::Main().canvases())
        if (c->name == FpsDisplay::kCanvasName) canvas = c;
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->activeSelf());
    FpsDisplay::ToggleFpsDisplay();
    EXPECT_FALSE(fps->gameObject()->activeSelf());
    EXPECT_FALSE(canvas->activeSelf());
    FpsDisplay::ToggleFpsDisplay();
    EXPECT_TRUE(canvas->activeSelf());
    DevSection<DevConfig>().fpsCounter = wanted;
    engine::Destroy(fps->gameObject());
}
