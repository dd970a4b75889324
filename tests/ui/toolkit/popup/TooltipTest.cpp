// The tooltip window's rules: a status of "hide" or none hides the status
// line and an empty one keeps the previous text; a dog-bite gear icon never
// shows; with a minimum display time a close waits that long on the frame
// clock, and a new tooltip without one keeps the window open.
#include "ui/toolkit/popup/Tooltip.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace {

class Window : public Tooltip {
public:
    bool panel = false, statusLine = false;
    std::string statusShown;
    // A full show as a screen does it.
    void Open(const std::string& status, float minimum = 0) {
        if (!BeginShow(minimum)) return;
        ApplyContentStatus(status);
        Show();
    }

protected:
    void ShowPanel() override { panel = true; }
    void HidePanel() override { panel = false; }
    void ShowStatusLine(const std::string& text, bool shown) override {
        statusShown = text;
        statusLine = shown;
    }
};

struct FixedClock {
    FixedClock() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(0.1f);
    }
    ~FixedClock() {
        engine::Time::SetFixedStep(0);
        engine::Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Time::AdvanceFrame();
    }
};

TEST(Tooltip, TheStatusLineShowsOnlyARealText) {
    struct Step {
        const char* how;  // "show": a content's status; "set": SetStatus
        std::string status;
        bool line;
        std::string text;
    };
    const Step steps[] = {
        {"show", "Resolving", true, "Resolving"},
        {"show", "", true, "Resolving"},  // no status: the previous text stays
        {"show", "hide", false, "hide"},
        {"show", "", false, "hide"},  // and stays hidden
        {"set", "Moving", true, "Moving"},
        {"set", "hide", false, "hide"},
        {"set", "", false, ""},
    };
    Window window;
    for (const Step& s : steps) {
        if (std::string(s.how) == "show") window.Open(s.status);
        else window.SetStatus(s.status);
        EXPECT_EQ(window.statusLine, s.line) << s.how << " '" << s.status << "'";
        EXPECT_EQ(window.StatusText(), s.text) << s.how << " '" << s.status << "'";
    }
}

TEST(Tooltip, TheDogBiteGearIconAndAnEmptyBlockingTextShowNothing) {
    auto dogBite = std::make_shared<engine::Sprite>(), vest = std::make_shared<engine::Sprite>();
    dogBite->name = "e_dogbite";
    vest->name = "e_vest";
    EXPECT_FALSE(Tooltip::SecondaryIconShown(dogBite));
    EXPECT_TRUE(Tooltip::SecondaryIconShown(vest));
    EXPECT_FALSE(Tooltip::SecondaryIconShown(nullptr));
    EXPECT_FALSE(Tooltip::BlockingLineShown(""));
    EXPECT_TRUE(Tooltip::BlockingLineShown("Only between duties"));
}

TEST(Tooltip, AMinimumDisplayTimeHoldsTheCloseOnTheFrameClock) {
    FixedClock clock;
    Window window;
    EXPECT_EQ(Tooltip::CurentInstanceTooltip(), &window) << "the window made last is the scene's";
    window.Open("hide");
    window.Close();
    EXPECT_FALSE(window.IsShow()) << "without a minimum it closes at once";

    window.Open("hide", 2);
    clock.Frames(1);
    window.Close();
    EXPECT_TRUE(window.IsShow());
    clock.Frames(19);
    window.Tick();
    EXPECT_TRUE(window.panel) << "1.9 s after the close request";
    clock.Frames(1);
    window.Tick();
    EXPECT_FALSE(window.panel) << "2 s after it";
    EXPECT_FALSE(window.IsShow());

    // A new tooltip without a minimum before then keeps the window open.
    window.Open("hide", 2);
    window.Close();
    window.Open("hide", 0);
    clock.Frames(30);
    window.Tick();
    EXPECT_TRUE(window.IsShow());

    // Switched off, a show only records its minimum time.
    window.Close2();
    window.isEnable = false;
    window.Open("Resolving", 1);
    EXPECT_FALSE(window.IsShow());
    EXPECT_EQ(window.timeNoClose, 1);
}

TEST(Tooltip, ALiftedFingerClosesOnlyATouchOpenedWindow) {
    Window window;
    window.Open("hide");
    window.Tick();
    EXPECT_TRUE(window.IsShow()) << "a mouse never has a finger down";
    window.OpenedByTouch(true);
    window.Tick();
    EXPECT_FALSE(window.IsShow());
}

}  // namespace
