// The smallest widgets: the language button, Escape as a back button, the
// exclusive toggle, the tutorial replay and the whole-pixel nudge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "engine/core/Input.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/services/ToolkitServices.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/toolkit/text/LanguageButton.h"

namespace {

// The key is set before Start, which connects the button, and the click is made only after the log
// capture has begun.
TEST(LanguageButton, AClickLogsAndSwitchesTheLanguage) {
    LanguageButton language;
    language.button = std::make_shared<engine::Button>();
    language.key = "pl-PL";
    language.Start();
    engine::LogCapture log;
    // The click changes the language for the whole program, so the old one is kept here and put
    // back at the end.
    const std::string before = LEManager::CurrentLocSet();
    language.button->Press();
    EXPECT_TRUE(log.Contains("CHANGING LANGUAGE TO pl-PL"));
    LEManager::SetCurrentLocSet(before);
}

TEST(EscapeToPrivieWindow, EscapeClicksTheBackButtonUnlessADialogIsOpen) {
    // The dialog is built from a registered template, so it is added before CreatePopUpWindow is
    // called and cleared again at the end.
    UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
    auto canvas = std::make_shared<engine::Canvas>();
    int clicks = 0;
    EscapeToPrivieWindow escape;
    escape.b = std::make_shared<engine::Button>();
    escape.b->onClick.AddListener([&] { ++clicks; });
    const engine::KeyCode key = engine::Input::KeyFromName("Escape");
    // Plays one frame. The key goes down after BeginFrame and before Update, so Update sees a new
    // press, and it is released afterwards so that the next frame's press counts as new too.
    auto frame = [&](bool press) {
        engine::Input::BeginFrame();
        if (press) engine::Input::InjectKey(key, true);
        escape.Update();
        if (press) engine::Input::InjectKey(key, false);
    };
    // Key state is shared by all tests, so it is cleared before the first frame and again at the
    // end.
    engine::Input::Reset();
    frame(false);
    EXPECT_EQ(clicks, 0);
    frame(true);
    EXPECT_EQ(clicks, 1);
    PopUpWindow::CreatePopUpWindow(canvas.get(), "Question", {});
    // Without an open dialog the next check would test nothing, so the test stops here if it is
    // not there.
    ASSERT_TRUE(PopUpWindow::IsPopUpWindowActive());
    frame(true);
    EXPECT_EQ(clicks, 1) << "the dialog takes Escape first";
    PopUpWindow::Hide();
    UiTemplateDatabase::Main().Clear();
    engine::Input::Reset();
}

// Awake only begins to listen and does not apply the toggle's current state, so both objects stay
// visible until the first change. From then on exactly one of them is active.
TEST(ExclusiveToggle, ShowsOneOfTwoObjectsFromTheFirstChangeOn) {
    auto toggle = std::make_shared<engine::Toggle>();
    ExclusiveToggle exclusive;
    exclusive.activeWhenOn = std::make_shared<engine::Panel>();
    exclusive.activeWhenOff = std::make_shared<engine::Panel>();
    exclusive.Awake(toggle);
    EXPECT_TRUE(exclusive.activeWhenOn->activeSelf()) << "the state at creation waits for a change";
    EXPECT_TRUE(exclusive.activeWhenOff->activeSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(exclusive.activeWhenOn->activeSelf());
    EXPECT_FALSE(exclusive.activeWhenOff->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_FALSE(exclusive.activeWhenOn->activeSelf());
    EXPECT_TRUE(exclusive.activeWhenOff->activeSelf());
}

// Records the ids it is asked to start, so that a click can be checked without running a tutorial.
struct FakeTutorials : IToolkitTutorials {
    std::vector<std::string> started;
    void StartTutorialFromConsole(const std::string& id) override { started.push_back(id); }
};

TEST(ReplayTutorialButton, AClickStartsItsTutorial) {
    FakeTutorials tutorials;
    // The fake must stay installed until the press, and the swap ends with the test's scope.
    SeamSwap installed(ToolkitServices::tutorials, &tutorials);
    ReplayTutorialButton replay;
    replay.button = std::make_shared<engine::Button>();
    replay.TutorialToRun = "tutorial_v2_mgmt_mails";
    replay.Start();
    replay.button->Press();
    EXPECT_EQ(tutorials.started, std::vector<std::string>{"tutorial_v2_mgmt_mails"});
}

// Each trial sets the anchored x itself and does not add to the old one: with the edge at 3.45, x
// = -0.4 gives 3.05, which is near enough to a whole unit. With the edge at 3.0 no trial is needed
// and x stays 5. The height is left alone.
TEST(OnePixelImageReparator, FindsTheFirstShiftOntoAWholeUnitOrPutsTheImageBack) {
    struct Case {
        const char* what;
        float edge;  // the left edge at anchored x = 0
        bool done;
        float x;
    } cases[] = {
        {"already whole", 3.0f, true, 5.0f},
        {"the first shift that fits", 3.45f, true, -0.4f},
    };
    for (const Case& c : cases) {
        auto image = std::make_shared<engine::Image>();
        image->SetAnchoredPosition({5, 7});
        OnePixelImageReparator fix(image);
        // The edge moves with the trials' positions.
        auto edge = [&] { return c.edge + (image->anchoredPosition.x == 5 ? 0 : image->anchoredPosition.x); };
        EXPECT_EQ(fix.Repair(edge), c.done) << c.what;
        EXPECT_NEAR(image->anchoredPosition.x, c.x, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(image->anchoredPosition.y, 7) << c.what;
    }
    auto image = std::make_shared<engine::Image>();
    image->SetAnchoredPosition({5, 7});
    OnePixelImageReparator never(image);
    engine::LogCapture log;
    // This edge stays at 0.5 wherever the image is moved, so every trial fails. Repair then
    // restores the position, logs a warning and returns false.
    EXPECT_FALSE(never.Repair([] { return 0.5f; }));
    EXPECT_FLOAT_EQ(image->anchoredPosition.x, 5) << "put back where it was";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OnePixelImageReparator notDone"));
}

}  // namespace
