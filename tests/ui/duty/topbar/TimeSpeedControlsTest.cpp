// The time button's tap and hold, the time buttons' one highlight, and the
// time-left and clock texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"
#include "ui/duty/topbar/TimeSpeedControls.h"

namespace {

// Presses and ticks a SpeedButton to tell a tap from a hold, then checks the highlight passed
// between time buttons and the texts worked out from the elapsed share of the duty. The fixture
// counts pause toggles, holds and clicks through callbacks, and PressFor turns a length of time
// into a press, a run of ticks and a release. The remaining tests need no engine fixture: they
// build switchers and groups on the stack and link them by raw pointer.
class SpeedButtonTest : public engine::testing::EngineFixture {
protected:
    static constexpr float kTick = 0.01f;
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::SetFixedStep(kTick);
        engine::Engine::Frame();  // the frame time is now one tick
        button.togglePause = [this] { ++toggles; };
        holdSub = button.OnHold.Subscribe([this] { ++holds; });
        clickSub = button.OnClicked.Subscribe([this] { ++clicks; });
    }
    // Press, keep the pointer down for `seconds` of frame time (the press's
    // own frame included), release.
    void PressFor(float seconds) {
        button.PointerDown();
        button.Tick(kTick);  // the rest of the press's frame
        // One tick has already run, so 0.19 seconds takes 18 more and 0.01 takes none. The half
        // tick in the condition keeps small float errors in the running sum from adding or losing
        // a tick.
        for (float held = kTick; held + kTick / 2 < seconds; held += kTick) button.Tick(kTick);
        button.PointerUp();
    }
    SpeedButton button;
    int toggles = 0, holds = 0, clicks = 0;
    // Declared last and so destroyed first: the subscriptions end before the button and the
    // counters their callbacks write to.
    engine::Subscription holdSub, clickSub;
};

TEST_F(SpeedButtonTest, AReleaseBeforeTheHoldTimeTogglesPauseAndAfterItOpensThePanelOnly) {
    // The middle two lengths lie on either side of the hold time. A short press toggles pause and
    // counts as a click, a long one raises only the hold, and no press does both.
    const struct {
        float seconds;
        int toggles, holds, clicks;
    } kCases[] = {{0.01f, 1, 0, 1}, {0.19f, 1, 0, 1}, {0.21f, 0, 1, 0}, {0.5f, 0, 1, 0}};
    for (const auto& c : kCases) {
        // Only the counters are reset; the button is the same one throughout, so a press must
        // leave nothing behind that alters the next.
        toggles = holds = clicks = 0;
        PressFor(c.seconds);
        EXPECT_EQ(toggles, c.toggles) << c.seconds;
        EXPECT_EQ(holds, c.holds) << c.seconds;
        EXPECT_EQ(clicks, c.clicks) << c.seconds;
    }
}

TEST_F(SpeedButtonTest, AHoldThenAQuickTapTogglesOnTheSecondRelease) {
    // The hold is raised while the pointer is still down, and the release that follows adds
    // neither a toggle nor a click.
    PressFor(0.3f);
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(toggles, 0);
    PressFor(0.05f);
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(toggles, 1) << "the new press started its count afresh";
}

TEST_F(SpeedButtonTest, AReleaseWithoutAPressDoesNothing) {
    button.PointerUp();
    // The counters only go up, so a sum of 0 means that none of the three callbacks ran.
    EXPECT_EQ(toggles + holds + clicks, 0);
    PressFor(0.3f);
    button.PointerUp();
    EXPECT_EQ(toggles, 0) << "a second release after the hold does nothing either";
}

TEST_F(SpeedButtonTest, TheHoldEndsWithTheButtonsObject) {
    button.PointerDown();
    // Switching the button off drops the press, and switching it on again does not resume it.
    button.SetActive(false);
    button.SetActive(true);
    // That is 0.4 seconds of ticks, longer than the 0.21 that is enough for a hold.
    for (int i = 0; i < 40; ++i) button.Tick(kTick);
    EXPECT_EQ(holds, 0);
}

TEST(TimeButtonHighlightGroup, OneButtonIsHighlightedAndPauseRemembersTheLastSpeed) {
    TimeButtonHighlightGroup group;
    // The second argument makes this switcher a toggle; the default-built ones are plain speed
    // buttons.
    TimeSpeedGradientSwitcher pause(nullptr, true), one, three;
    group.pause = &pause;
    group.gradientsSwitcher = {&pause, &one, &three};
    // The link is needed in both directions: the group lists its switchers, and a switcher finds
    // the others through its group.
    for (auto* s : group.gradientsSwitcher) s->group = &group;
    three.GradientOn();
    EXPECT_EQ(pause.connectedGradientSwitcher, &three);
    // Pause must not record itself as the speed to return to, so the link still points at the last
    // speed button.
    pause.GradientOn();
    EXPECT_TRUE(pause.highlighted());
    EXPECT_FALSE(three.highlighted());
    EXPECT_EQ(pause.connectedGradientSwitcher, &three) << "the pause toggle keeps the speed to return to";
    one.GradientOn();
    EXPECT_FALSE(pause.highlighted());
    EXPECT_TRUE(one.highlighted());
    EXPECT_EQ(pause.connectedGradientSwitcher, &one);
}

// A fixed local date at the given hour, in the tick unit of LocalDateTime. The day does not matter
// to the tests, since the clock text has only hours and minutes.
LocalDateTime At(int hour) {
    using namespace std::chrono;
    return local_days{year{2026} / 5 / 4} + duration_cast<DateTimeTicks>(hours{hour});
}

TEST(TimeLeftDisplayer, ShowsTwelveHoursRunningDownAndTheClockRunningOnInOvertime) {
    // The value r is the elapsed share of twelve hours: 0.25 is three hours, so 09:00 is left and
    // a start at 8 reads 11:00. At 1.25, fifteen hours have passed; the time left stays at 00:00
    // while the clock goes on to 23:00. A start at 20 passes midnight and ends at 08:00.
    const struct {
        float r;
        int startHour;
        const char* timeLeft;
        const char* clock;
    } kCases[] = {
        {0.0f, 8, "12:00", "08:00"},  {0.5f, 8, "06:00", "14:00"},  {1.0f, 8, "00:00", "20:00"},
        {1.25f, 8, "00:00", "23:00"}, {0.25f, 8, "09:00", "11:00"}, {0.0f, 20, "12:00", "20:00"},
        {1.0f, 20, "00:00", "08:00"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(TimeLeftDisplayer::TimeLeftText(c.r), c.timeLeft) << c.r;
        EXPECT_EQ(TimeLeftDisplayer::ClockText(c.r, At(c.startHour)), c.clock) << c.r << " from " << c.startHour;
    }
}

TEST(TimeSpeedGradientSwitcher, DuringACallOnlyTheX1ButtonKeepsItsStateAndAfterItEveryButtonIsUsable) {
    // A running call makes the faster buttons unusable and leaves x1 as it was, whether usable or
    // not. Without a call, a button that was unusable becomes usable again.
    struct Case {
        float speed;
        bool startsUsable, callRunning, usable;
    } cases[] = {
        {5, true, true, false}, {20, true, true, false}, {1, true, true, true},
        {1, false, true, false},  // x1 is left as it stood
        {5, false, false, true},   {1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x" << c.speed << (c.callRunning ? " in a call" : " no call"));
        TimeSpeedGradientSwitcher switcher;
        switcher.button = std::make_shared<engine::Button>("Speed");
        switcher.button->interactable = c.startsUsable;
        switcher.speed = c.speed;
        switcher.Tick(c.callRunning);
        EXPECT_EQ(switcher.button->interactable, c.usable);
    }
}

TEST(TimeSpeedGradientSwitcher, ATogglesSecondPressHandsTheHighlightToItsConnectedButton) {
    TimeSpeedGradientSwitcher pause(nullptr, true), speed;
    // No group is set here, so the highlight can only pass along this direct link.
    pause.connectedGradientSwitcher = &speed;
    EXPECT_TRUE(pause.nonHighlightedGraphicOn) << "not highlighted at construction";
    pause.GradientOnOff();
    EXPECT_TRUE(pause.highlighted());
    pause.GradientOnOff();
    EXPECT_FALSE(pause.highlighted());
    EXPECT_TRUE(speed.highlighted());
    // Pressed while already highlighted, it stays on, where the toggle above went off.
    speed.GradientOnOff();
    EXPECT_TRUE(speed.highlighted()) << "a speed button is no toggle";
}

// The caption reads on the button's colour, highlighted or not.
TEST(TimeSpeedGradientSwitcher, TheCaptionReadsOnTheButtonHighlightedOrNot) {
    TimeSpeedGradientSwitcher speed(std::make_shared<engine::Image>("Speed4Button"));
    speed.caption = std::make_shared<engine::Text>("Multiplier");
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "highlighted" : "not highlighted");
        if (on) speed.GradientOn();
        else speed.GradientOff();
        // Both colours are read after the switch, so the pair is compared as it stands in that
        // state.
        EXPECT_GE(engine::ContrastRatio(speed.caption->color, speed.image->color), 4.5f);
    }
}

}  // namespace
