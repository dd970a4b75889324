// Toasts one after another, each until its button or its own time on the
// frame clock, and none before the configured duty.
#include "ui/toolkit/popup/Notifications.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

class NotificationsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The level provider and the time scale are global. Without this reset, a loaded game or a
        // stopped clock from one test would carry over into the next.
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        engine::Time::SetTimeScale(1.0f);
    }
    // Frames of the interface's clock.
    void Frames(int n, float dt = 0.1f) {
        // Ticks the panel directly with the given step, so the tests decide how much time passes
        // and need no engine loop.
        for (int i = 0; i < n; ++i) panel->Tick(dt);
    }
    std::shared_ptr<Notifications> panel = Notifications::Build();
};

TEST_F(NotificationsTest, ToastsOfOneFrameAreShownInOrderNoneLost) {
    // A time of 0 means no time limit. The first toast is shown within the call itself; the other
    // two wait, as no Tick has run yet.
    panel->Show("first", NotificationType::INFO, 0);
    panel->Show("second", NotificationType::SUCCESS, 0);
    panel->Show("third", NotificationType::FAILURE, 0);
    EXPECT_EQ(panel->mainText->text, "first");
    EXPECT_TRUE(panel->mainPanel->activeSelf());
    EXPECT_EQ(panel->background->color, panel->config.Info.color);
    EXPECT_EQ(panel->icon->sprite, panel->config.Info.sprite);
    Frames(30);
    EXPECT_EQ(panel->mainText->text, "first") << "without a time it waits for its button";

    panel->acceptButton->Press();
    // Pressing the button only takes the toast away. The next one waits for the following Tick, so
    // there is a moment with nothing shown between two toasts.
    EXPECT_FALSE(panel->Showing());
    Frames(1);
    EXPECT_EQ(panel->mainText->text, "second");
    EXPECT_TRUE(panel->Showing());
    EXPECT_EQ(panel->background->color, panel->config.Success.color);
    panel->Close();
    Frames(1);
    EXPECT_EQ(panel->mainText->text, "third");
    EXPECT_EQ(panel->icon->sprite, panel->config.Failure.sprite);
    panel->Close();
    Frames(1);
    EXPECT_EQ(panel->Current(), nullptr);
    EXPECT_FALSE(panel->Showing());
    panel->Close();  // nothing shown: nothing happens
}

TEST_F(NotificationsTest, ATimedToastRunsOutOnTheFrameClockWhilePaused) {
    engine::Time::SetTimeScale(0);  // the game's clock stands still; the interface's does not
    panel->Show("timed", NotificationType::INFO, 3);
    Frames(1, 0.25f);  // counting starts one step after the toast was shown
    // Eleven steps of 0.25 make 2.75, still under 3, and the twelfth reaches it. Quarters add up
    // exactly in floating point, so the limit is met without a rounding error.
    Frames(11, 0.25f);
    EXPECT_TRUE(panel->Showing()) << "2.75 s";
    Frames(1, 0.25f);
    EXPECT_FALSE(panel->Showing()) << "3 s";
    EXPECT_EQ(panel->Current(), nullptr);
}

TEST_F(NotificationsTest, NoneBeforeTheConfiguredDutyOfALoadedGame) {
    panel->config.ShowNotificationFromDutyNumber = 2;
    auto game = std::make_shared<LevelData>();
    game->dutyNumber = 1;
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    panel->Show("early", NotificationType::INFO, 0);
    // Duty 1 is below the configured 2, so the toast is dropped and not put off: once the duty is
    // 2, "due" comes up at once with no "early" ahead of it.
    EXPECT_EQ(panel->Current(), nullptr);
    game->dutyNumber = 2;
    panel->Show("due", NotificationType::INFO, 0);
    EXPECT_EQ(panel->mainText->text, "due");
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
    panel->Close();
    Frames(1);
    panel->Show("menu", NotificationType::INFO, 0);
    EXPECT_EQ(panel->mainText->text, "menu") << "no game loaded: every toast is shown";
}

TEST_F(NotificationsTest, TheSingleInstanceGoesWithItsPanel) {
    EXPECT_EQ(Notifications::instance(), panel.get());
    // instance() gives a plain pointer that does not keep the panel alive, so it has to be cleared
    // when the panel is destroyed.
    panel.reset();
    EXPECT_EQ(Notifications::instance(), nullptr);
    engine::LogCapture log;
    NotificationConfig config = NotificationConfig::Default();
    // A value outside the known types gives null and a warning, not a default look, so a caller
    // must be ready for null.
    EXPECT_EQ(config.GetByType(static_cast<NotificationType>(7)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unsupported notification type 7"));
    ASSERT_TRUE(config.Info.sprite && config.Success.sprite && config.Failure.sprite);
    EXPECT_NE(config.Info.color, config.Failure.color);
}

}  // namespace
