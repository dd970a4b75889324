// Hold-to-confirm and swipes, on the frame clock.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "ui/toolkit/input/HoldableButton.h"
#include "ui/toolkit/input/SwipeManager.h"

namespace {

// Drives the hold-to-confirm button and the swipe detector with injected input and hand-counted
// time, so that nothing depends on a real clock. In the hold tests the global input state and the
// button's pointer events are fed separately, because the button is told of a press by an event
// but goes on checking what is still held while it ticks. The swipe tests inject one touch per
// frame, update the manager and compare the letters that its events append.
struct HoldFixture : ::testing::Test {
    void SetUp() override {
        engine::Input::Reset();
        button = std::make_shared<HoldableButton>();
        button->height = 60;
        button->maxWidth = 200;
        button->fillSpeed = 2;
        button->SetSizeDelta({60, button->sizeDelta.y});
        button->onClick.AddListener([this] { ++clicks; });
    }
    void TearDown() override { engine::Input::Reset(); }
    // The button state is injected before the event, so a tick that looks for a held button finds
    // one.
    void Down() {
        engine::Input::InjectMouseButton(engine::MouseButton::Left, true);
        button->OnPointerEvent(engine::PointerEventType::Down, {});
    }
    void Up() {
        engine::Input::InjectMouseButton(engine::MouseButton::Left, false);
        button->OnPointerEvent(engine::PointerEventType::Up, {});
    }
    // Rounds to the nearest number of 0.05 s ticks: 0.3 s gives 6 even if the division comes out a
    // hair below.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) button->Tick(0.05f);
    }
    std::shared_ptr<HoldableButton> button;
    int clicks = 0;
};

// 0.35 s to widen, 0.5 s to fill, 0.35 s to shrink back.
TEST_F(HoldFixture, AKeptMouseHoldFiresOnceAndTheButtonShrinksWhileHeld) {
    Down();
    // 0.3 s is still inside the 0.35 s of widening, so the width has left 60 while nothing has
    // fired yet.
    Seconds(0.3f);
    EXPECT_TRUE(button->FillingInImageCorutineOn()) << "a held mouse button keeps the hold";
    EXPECT_GT(button->sizeDelta.x, 60);
    // 2.3 s in all, well past the 1.2 s of the whole cycle, with the mouse still down: one click
    // shows that a hold does not start over by itself.
    Seconds(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->FillingInImageCorutineOn());
    EXPECT_FLOAT_EQ(button->sizeDelta.x, 60);
    EXPECT_FALSE(button->fillImage->activeSelf());
    Up();
    button->OnPointerEvent(engine::PointerEventType::Click, {});
    EXPECT_EQ(clicks, 1) << "a plain click fires nothing";
}

TEST_F(HoldFixture, AnActionThatFreesTheButtonLeavesItsTickSafely) {
    // A dismissed row takes its remove button with it.
    HoldableButton* held = button.get();
    // Drops the fixture's reference from inside the click, that is, in the middle of the button's
    // own Tick.
    button->onClick.AddListener([this] { button.reset(); });
    Down();
    // The loop tests the owner before each tick because the raw pointer dangles once the button is
    // gone; 40 ticks are 2 s, more than the 0.85 s a hold needs.
    for (int i = 0; i < 40 && button; ++i) held->Tick(0.05f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button);
}

TEST_F(HoldFixture, AShortHoldFiresNothingAndReturnsToRest) {
    Down();
    // 0.35 s of widening and about half of the 0.5 s fill, so the release comes before the action
    // is due.
    Seconds(0.6f);
    Up();
    Seconds(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(button->sizeDelta.x, 60);
    EXPECT_FALSE(button->FillingInImageCorutineOn());
}

// No mouse button is down here, so the second touch alone can carry the hold through the Up event;
// 1 s then covers the 0.85 s to the click.
TEST_F(HoldFixture, ASecondFingerKeepsTheHoldWhenTheFirstLifts) {
    engine::Input::InjectTouchDown(1, {10, 10});
    button->OnPointerEvent(engine::PointerEventType::Down, {});
    engine::Input::InjectTouchDown(2, {12, 10});
    engine::Input::InjectTouchUp(1);
    engine::Input::BeginFrame();  // the lifted finger is gone; the second stays
    button->OnPointerEvent(engine::PointerEventType::Up, {});
    Seconds(1);
    EXPECT_EQ(clicks, 1);
}

struct SwipeFixture : ::testing::Test {
    void SetUp() override {
        engine::Input::Reset();
        // The step is fixed before the clock advances, and Frame does not advance it again. Both
        // the step and the block flag below are static state that another test could have left
        // changed.
        engine::Time::SetFixedStep(1.0f / 60);
        engine::Time::AdvanceFrame();
        SwipeManager::_blockNextSwipe = false;
        subs[0] = swipes.OnSwipeLeft.Subscribe([this] { seen += "L"; });
        subs[1] = swipes.OnSwipeRight.Subscribe([this] { seen += "R"; });
        subs[2] = swipes.OnSwipeUp.Subscribe([this] { seen += "U"; });
        subs[3] = swipes.OnSwipeDown.Subscribe([this] { seen += "D"; });
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Time::SetFixedStep(0);
    }
    // A frame: the input of the frame, then the manager.
    template <class F>
    void Frame(F inject) {
        engine::Input::BeginFrame();
        inject();
        swipes.Update();
    }
    // Down, then moves of `step` for `frames` frames; the lift comes with the
    // last move, or a frame later when `rest`.
    void Drag(engine::Vector2 step, int frames, bool rest = false) {
        engine::Vector2 at{400, 400};
        Frame([&] { engine::Input::InjectTouchDown(7, at); });
        for (int i = 0; i < frames; ++i)
            Frame([&] {
                at = {at.x + step.x, at.y + step.y};
                engine::Input::InjectTouchMove(7, at);
                if (i == frames - 1 && !rest) engine::Input::InjectTouchUp(7);
            });
        if (rest) Frame([&] { engine::Input::InjectTouchUp(7); });
    }
    // Declared before the subscriptions, so it is destroyed after them and they never outlive its
    // events.
    SwipeManager swipes;
    engine::Subscription subs[4];
    std::string seen;
};

TEST_F(SwipeFixture, OnlyFastAndLongSwipesCountAndADiagonalOneIsVertical) {
    struct Case {
        const char* what;
        engine::Vector2 step;
        int frames;
        bool rest;
        const char* expect;
    };
    // At 1/60 s a frame, 150 pixels in one frame is fast but too short, and 10 pixels a frame is
    // long after 50 frames but only 600 pixels a second. The leftward case adds up to 300 pixels
    // over three frames.
    const Case cases[] = {
        {"a quick flick of 150 pixels", {150, 0}, 1, false, ""},
        {"a slow drag of 500 pixels that ends at rest", {10, 0}, 50, true, ""},
        {"a fast one to the right", {300, 0}, 1, false, "R"},
        {"to the left", {-100, 0}, 3, false, "L"},
        {"up (window y runs down)", {0, -300}, 1, false, "U"},
        {"exactly diagonal", {250, 250}, 1, false, "D"},
    };
    for (const Case& c : cases) {
        seen.clear();
        Drag(c.step, c.frames, c.rest);
        EXPECT_EQ(seen, c.expect) << c.what;
    }
}

TEST_F(SwipeFixture, ABlockedSwipeIsIgnoredOnce) {
    int sweeps = 0;
    auto sub = swipes.OnSweeping.Subscribe([&](engine::Vector2, engine::Vector2) { ++sweeps; });
    SwipeManager::BlockNextSwipe();
    // Long and fast enough to count, so only the block can silence it; the same drag below counts
    // again because the block is used up.
    Drag({0, 300}, 1);
    EXPECT_EQ(seen, "");
    Drag({0, 300}, 1);
    EXPECT_EQ(seen, "D");
    // The counter has been running since before the first drag, so the moves of all three drags
    // add to it.
    Drag({10, 0}, 3, true);
    EXPECT_GE(sweeps, 2) << "moves raise the sweeping event";
}

}  // namespace
