// The career-stage hint fades in, holds a second and fades out, a second
// click restarting it; the campaign progress bar shows the current game's
// progress, never under its least width, with the success look at 100.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/menu/scenarios/CareerStageWindow.h"

namespace {

// Tests two campaign widgets without their windows: the hint is driven by frames through the
// RoutineRunner made in the set-up, while the progress bar is refreshed by a direct call after the
// game and its provider are swapped. The provider is global, so the teardown replaces it.
class CampaignWidgetsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    }
    void TearDown() override {
        // The progress test's provider captures its locals by reference and would read dead
        // variables if a later test called it.
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        EngineFixture::TearDown();
    }
};

TEST_F(CampaignWidgetsTest, HintFadesInHoldsAndFadesOutAndRestartsOnASecondClick) {
    CareerStageWindow w;
    w.topInfoCanvas = std::make_shared<engine::Widget>("TopInfo");
    w.topInfoCanvas->alpha = 0;
    w.ShowWarning();
    RunFrames(5);
    const float half = w.topInfoCanvas->alpha;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    w.ShowWarning();  // restarts: the fade in goes on from where it is
    RunFrames(1);
    EXPECT_GE(w.topInfoCanvas->alpha, half);
    RunFrames(60);
    EXPECT_FLOAT_EQ(w.topInfoCanvas->alpha, 1.0f);
    RunFrames(40);
    EXPECT_FLOAT_EQ(w.topInfoCanvas->alpha, 1.0f) << "held for a second";
    // Some 190 frames after the second click, a little over three seconds, the fade in, hold and
    // fade out are all over.
    RunFrames(90);
    EXPECT_FLOAT_EQ(w.topInfoCanvas->alpha, 0.0f);
    EXPECT_EQ(w.warnings, 2);
    w.topInfoCanvas->alpha = 0.5f;
    // No frame is run after Hide, so it has to clear the hint at once.
    w.Hide();
    EXPECT_EQ(w.topInfoCanvas->alpha, 0.0f);
}

TEST_F(CampaignWidgetsTest, ProgressBarFollowsTheCurrentGame) {
    engine::Widget parent("AddDistricts");
    CampaignProgressSlider slider;
    slider.Build(parent);
    slider.min_width = 5;
    auto game = std::make_shared<LevelData>();
    // The expected texts fit (duty + 1) / 32: duty 0 gives 3%, 15 gives 50%, 31 gives 100%, and 40
    // is capped. The least width of 5 lifts only the bar, so the text still reads 0% or 3%.
    struct Case {
        bool hasGame;  // none: duty -1 of a 36-duty campaign
        int duty;
        float bar;
        const char* text;
        bool success;
    } cases[] = {{false, 0, 5, "0%", false}, {true, 0, 5, "3%", false}, {true, 15, 50, "50%", false},
                 {true, 31, 100, "100%", true}, {true, 40, 100, "100%", true}};
    for (const Case& c : cases) {
        game->dutyNumber = c.duty;
        LevelDataHelper::levelDataProvider() = [&] { return c.hasGame ? game : std::shared_ptr<LevelData>(); };
        slider.SetProgress();
        EXPECT_FLOAT_EQ(slider.progressBar->value(), c.bar) << c.duty;
        EXPECT_EQ(slider.progressText->text, c.text) << c.duty;
        EXPECT_EQ(slider.progressBarImage->color == CampaignProgressSlider::kSuccessColor, c.success) << c.duty;
    }
    EXPECT_FALSE(slider.progressLabel->text.empty());
}

}  // namespace
