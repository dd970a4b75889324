// The pointer relays and the hover watcher that closes lists and panels.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "ui/toolkit/input/OnPointerHandler.h"

namespace {

// Pointer events go straight to a widget or through a relay or watcher, and each callback appends
// a letter, so one string shows both which callbacks ran and in what order. The first Enter here
// comes before a callback is set and must pass silently; the callbacks are set after Attach, so
// the relay has to look them up when the event arrives.
TEST(OnPointerHandler, RelaysEnterAndExitEachWhenSet) {
    std::string seen;
    OnPointerHandler relay;
    auto w = std::make_shared<engine::Panel>();
    relay.Attach(w);
    w->OnPointerEvent(engine::PointerEventType::Enter, {});
    relay.onPointerEnter = [&] { seen += "E"; };
    relay.onPointerExit = [&] { seen += "X"; };
    w->OnPointerEvent(engine::PointerEventType::Enter, {});
    w->OnPointerEvent(engine::PointerEventType::Exit, {});
    EXPECT_EQ(seen, "EX");
}

TEST(WidgetListeners, AGoneOwnerLeavesNoListenerBehind) {
    auto w = std::make_shared<engine::Panel>();
    {
        OnPointerHandler relay;
        relay.Attach(w);
        EXPECT_TRUE(w->HandlesEvent(engine::PointerEventType::Enter));
    }
    // The widget outlives the relay, whose end alone must take the listener off; otherwise a later
    // event would call into a destroyed object.
    EXPECT_FALSE(w->HandlesEvent(engine::PointerEventType::Enter));
}

// The area covers 0 to 100 on both axes and the helper sits on top of it from y 100 to 300, so
// (50, 50) is in the area, (50, 250) in the helper and (500, 500) outside both.
struct HoverWatcherTest : ::testing::Test {
    void SetUp() override {
        canvas = std::make_shared<engine::Canvas>();
        area = canvas->AddChild<engine::Panel>("Area");
        area->SetAnchors({0, 0}, {0, 0});
        area->SetPivot({0, 0});
        area->SetSizeDelta({100, 100});
        helper = canvas->AddChild<engine::Panel>("OpenedList");
        helper->SetAnchors({0, 0}, {0, 0});
        helper->SetPivot({0, 0});
        helper->SetAnchoredPosition({0, 100});
        helper->SetSizeDelta({100, 200});
        canvas->Layout({1280, 720});
        watcher.rectTransform = area;
        watcher.rectTransformHelper = helper;
        watcher.actionEnter = [this] { seen += "E"; };
        watcher.actionExit = [this] { seen += "X"; };
    }
    void At(float x, float y) { watcher.Watch({x, y}); }
    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Panel> area, helper;
    SetActiveOnHoverCondishion watcher;
    std::string seen;
};

TEST_F(HoverWatcherTest, AnArmedWatcherRunsItsExitOnceThenWaitsToBeArmedAgain) {
    watcher.SetActiveEnterExit(true);
    At(50, 50);
    At(50, 250);  // the opened list counts as inside
    At(500, 500);
    // The exit just before disarmed the watcher, so this second round in and out adds no letters.
    At(50, 50);
    At(500, 500);
    EXPECT_EQ(seen, "EX");
    EXPECT_FALSE(watcher.activeEnterExit);
}

TEST_F(HoverWatcherTest, StayingArmedRunsEveryEnterAndExit) {
    watcher.activeEnterExitNotSettingOnFalse = true;
    // SetActiveEnterExit is not called here: MyInit leaves the watcher armed, and the flag set
    // before it keeps the first exit from disarming it.
    watcher.MyInit(watcher.actionEnter, watcher.actionExit);
    for (int i = 0; i < 2; ++i) {
        At(50, 50);
        At(500, 500);
    }
    EXPECT_EQ(seen, "EXEX");
}

TEST_F(HoverWatcherTest, AnUnarmedWatcherStillTracksThePointer) {
    At(50, 50);
    EXPECT_TRUE(watcher.enter);
    // The pointer is already marked as inside, so arming now leaves just the exit to run.
    watcher.SetActiveEnterExit(true);
    At(60, 60);
    EXPECT_EQ(seen, "") << "armed while inside: no enter until the pointer comes back";
    At(500, 500);
    EXPECT_EQ(seen, "X");
    watcher.SetActiveEnterExit(true);
    // Runs the enter action without a pointer position: the letter is added, yet `enter` stays
    // false from the exit before.
    watcher.OnEnterAction();
    EXPECT_FALSE(watcher.enter) << "the direct actions leave the pointer's state alone";
    EXPECT_EQ(seen, "XE");
}

}  // namespace
