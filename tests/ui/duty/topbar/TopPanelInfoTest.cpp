// The top bar's entries: a button's highlight follows its drop panel, and the
// backing under the bar grows to the opened panel's height, from 0 on every
// press.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "ui/duty/topbar/TimeSpeedControls.h"
#include "ui/duty/topbar/TopPanelInfo.h"

namespace {

using Type = TopPanel::TopInformationType;

// Builds a top bar backing with three entries, presses their openers and steps the backing to see
// its height follow the opened panel. The panels are 150, 0 and 50 high, which covers a long
// growth, an immediate one and a short one. SetUp attaches the openers before Bind, since Bind
// connects them; from then on a press, or a completed hold for the time entry, starts a growth
// that the backing's Tick carries on. The growths share the one backing height, so the order in
// which they end matters.
class TopPanelTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A press takes its first growth step with the current frame time, so a frame has to run
        // before any test presses a button.
        engine::Engine::Frame();
        backing = std::make_shared<TopPanelInfoController>();
        backing->SetSizeDelta({backing->sizeDelta.x, 0});
        // The first element is the address of the controller's own field, which lets the loop body
        // store the new entry in it.
        for (auto [entry, type, height] : {std::tuple{&backing->weatherTopInfo, Type::Weather, 150.0f},
                                           std::tuple{&backing->reputationTopInfo, Type::Reputation, 0.0f},
                                           std::tuple{&backing->timeTopInfo, Type::Time, 50.0f}}) {
            auto panel = std::make_shared<TopPanelObject>();
            panel->SetSizeDelta({panel->sizeDelta.x, height});
            // Panels start hidden, and the highlights therefore start switched off.
            panel->SetActive(false);
            *entry = std::make_shared<TopPanel>(type, panel, std::make_shared<engine::Widget>());
        }
        backing->weatherTopInfo->openPanelBtn = std::make_shared<engine::Button>();
        backing->reputationTopInfo->openPanelBtn = std::make_shared<engine::Button>();
        backing->timeTopInfo->openSpeedPanelBtn = std::make_shared<SpeedButton>();
        backing->Bind();
    }
    void Grow(int frames) {
        for (int i = 0; i < frames; ++i) backing->Tick(kStep);
    }
    std::shared_ptr<TopPanelInfoController> backing;
};

TEST_F(TopPanelTest, AButtonsHighlightIsOnExactlyWhileItsPanelIsShown) {
    TopPanel& weather = *backing->weatherTopInfo;
    EXPECT_FALSE(weather.HighlightObj()->activeSelf());
    // The highlight is never set by hand: showing or hiding the panel is enough, whoever does it.
    weather.topPanelObject->SetActive(true);
    EXPECT_TRUE(weather.HighlightObj()->activeSelf());
    weather.topPanelObject->SetActive(false);  // closed by another entry's opener
    EXPECT_FALSE(weather.HighlightObj()->activeSelf());
}

TEST_F(TopPanelTest, TheBackingGrowsFromZeroToThePanelsHeightOnEveryPress) {
    backing->animationSpeed = 1;  // 100 units a second for a panel of 100 and more
    backing->weatherTopInfo->openPanelBtn->Press();
    EXPECT_FLOAT_EQ(backing->sizeDelta.y, 100 * kStep) << "the first step runs in the frame of the press";
    // The first of these ticks adds no height, because the press has already taken that frame's
    // step. With the 59 that follow it makes 60 steps, or one second at 100 units a second.
    Grow(60);  // the rest of the press's frame, then 59 more
    EXPECT_NEAR(backing->sizeDelta.y, 100, 0.01);
    // The last 50 units need 30 steps, so 40 ticks go past the end and show that the height stops
    // at 150.
    Grow(40);
    EXPECT_EQ(backing->sizeDelta.y, 150) << "the last step sets the panel's height exactly";
    EXPECT_EQ(backing->RunningGrowths(), 0u);
    backing->weatherTopInfo->openPanelBtn->Press();
    EXPECT_FLOAT_EQ(backing->sizeDelta.y, 100 * kStep) << "a press starts from 0 again";
}

TEST_F(TopPanelTest, APanelOfHeightZeroSetsTheBackingAtOnce) {
    // A height left over from before, to show that a panel of height zero overwrites it without a
    // growth.
    backing->SetSizeDelta({backing->sizeDelta.x, 80});
    backing->reputationTopInfo->openPanelBtn->Press();
    EXPECT_EQ(backing->sizeDelta.y, 0);
    EXPECT_EQ(backing->RunningGrowths(), 0u);
}

TEST_F(TopPanelTest, OnlyACompletedHoldOfTheTimeButtonGrowsTheBacking) {
    SpeedButton& time = *backing->timeTopInfo->openSpeedPanelBtn;
    // The tap below calls togglePause, so it is given a body that does nothing.
    time.togglePause = [] {};
    time.PointerDown();
    time.Tick(kStep);
    time.PointerUp();  // a tap
    EXPECT_EQ(backing->RunningGrowths(), 0u);
    EXPECT_EQ(backing->sizeDelta.y, 0);
    time.PointerDown();
    // Twenty steps of a sixtieth of a second make a third of a second, enough to complete the
    // hold. The growth starts without a release.
    for (int i = 0; i < 20; ++i) time.Tick(kStep);
    EXPECT_EQ(backing->RunningGrowths(), 1u);
    Grow(10);
    EXPECT_EQ(backing->sizeDelta.y, 50);
}

TEST_F(TopPanelTest, GrowthsRunSideBySideAndTheLastToEndDecides) {
    backing->weatherTopInfo->openPanelBtn->Press();
    // Raises the hold directly, without the press and ticks, so both growths start in the same
    // frame.
    backing->timeTopInfo->openSpeedPanelBtn->OnHold.Invoke();
    EXPECT_EQ(backing->RunningGrowths(), 2u);
    Grow(20);
    EXPECT_EQ(backing->RunningGrowths(), 0u);
    EXPECT_EQ(backing->sizeDelta.y, 150) << "the weather growth ends after the time one";
}

TEST_F(TopPanelTest, TheBackingFoldsOnceNoPanelIsShownButStaysForThePanelThatReplacedAnother) {
    TopPanelObject& weather = *backing->weatherTopInfo->topPanelObject;
    TopPanelObject& time = *backing->timeTopInfo->topPanelObject;
    // Here the panel is really shown. The growth tests above leave their panels hidden and still
    // expect the height to stay, so folding depends on a panel that was shown and then closed.
    weather.SetActive(true);
    backing->weatherTopInfo->openPanelBtn->Press();
    Grow(100);
    ASSERT_EQ(backing->sizeDelta.y, 150);
    // The time panel replaces the weather one: the backing grows on for it.
    weather.SetActive(false);
    // No tick runs between hiding one panel and showing the other, so the backing's next step
    // already finds a panel open and does not fold.
    time.SetActive(true);
    backing->timeTopInfo->openSpeedPanelBtn->OnHold.Invoke();
    Grow(100);
    EXPECT_EQ(backing->sizeDelta.y, 50);
    // Closed another way than its button (a click on the map, the duty's
    // end): nothing is left over the map.
    time.SetActive(false);
    // One tick is enough: the fold sets the height to 0 at once instead of shrinking step by step.
    Grow(1);
    EXPECT_EQ(backing->sizeDelta.y, 0);
    EXPECT_EQ(backing->RunningGrowths(), 0u);
}

TEST_F(TopPanelTest, EntriesByTypeAndAnUnknownTypeIsRefused) {
    // Null covers both the None type and a known type whose entry is not set, so callers have to
    // check the result. Only a value outside the enum throws.
    EXPECT_EQ(backing->GetTopPanel(Type::None), nullptr);
    EXPECT_EQ(backing->GetTopPanel(Type::Weather), backing->weatherTopInfo.get());
    EXPECT_EQ(backing->GetTopPanel(Type::Radio), nullptr) << "no radio entry in this fixture";
    EXPECT_THROW(backing->GetTopPanel(static_cast<Type>(9)), std::out_of_range);
}

}  // namespace
