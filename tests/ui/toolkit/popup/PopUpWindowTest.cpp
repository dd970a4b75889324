// The modal dialog: one at a time, captions, Escape, the main text's height
// and the controls-type chooser.
#include "engine/core/testing/SeamSwap.h"
#include "ui/toolkit/popup/PopUpWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/toolkit/popup/PopUpDialogService.h"
#include "ui/toolkit/services/ToolkitServices.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

namespace {

// Keeps the ids in the order they came, so a test can check both which tutorials were skipped and
// that nothing else was.
struct FakeTutorials : IToolkitTutorials {
    std::vector<std::string> skipped;
    void StaticAddTutorialToSkip(const std::string& id) override { skipped.push_back(id); }
};
// Joins the four fields with slashes, so one string states a whole event, such as "Controls
// Type/Selected/Classic/0".
struct FakeAnalytics : IToolkitAnalytics {
    std::vector<std::string> events;
    void Event(const std::string& category, const std::string& action, const std::string& label, int64_t value) override {
        events.push_back(category + "/" + action + "/" + label + "/" + std::to_string(value));
    }
};

class PopUpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
        canvas = std::make_shared<engine::Canvas>();
        // The services get plain pointers to the fixture's own fakes, which are valid only as long
        // as the fixture is.
        ToolkitServices::tutorials = &tutorials;
        ToolkitServices::analytics = &analytics;
        engine::Input::Reset();
    }
    void TearDown() override {
        // The shown dialog is static state and would outlive the test. It is closed here, while
        // the canvas still exists and before the templates are cleared.
        if (PopUpWindow::IsPopUpWindowActive()) PopUpWindow::Hide();
        UiTemplateDatabase::Main().Clear();
        engine::Input::Reset();
    }
    SeamSwap<decltype(ToolkitServices::tutorials)> keptTutorials_{ToolkitServices::tutorials};
    SeamSwap<decltype(ToolkitServices::analytics)> keptAnalytics_{ToolkitServices::analytics};
    // Plays one frame with the key down: a new input frame, the key, then the dialog's update,
    // which nothing else calls here. The key is let go at the end so that the next call counts as
    // a fresh press.
    void PressEscape() {
        engine::Input::BeginFrame();
        engine::Input::InjectKey(engine::Input::KeyFromName("Escape"), true);
        PopUpWindow::PsedoUpdate();
        engine::Input::InjectKey(engine::Input::KeyFromName("Escape"), false);
    }
    // Counts by template name among the canvas's direct children, so a replaced dialog that was
    // only hidden would still be counted.
    int Dialogs() const {
        int n = 0;
        for (auto& c : canvas->children()) n += c->name == PopUpWindow::kTemplate ? 1 : 0;
        return n;
    }

    std::shared_ptr<engine::Canvas> canvas;
    FakeTutorials tutorials;
    FakeAnalytics analytics;
};

TEST_F(PopUpWindowTest, ASecondDialogReplacesTheFirst) {
    // Capturing starts before the first dialog, because the errors are logged while the second one
    // is being created.
    engine::LogCapture log;
    PopUpWindow::CreatePopUpWindow(canvas.get(), "first", {});
    PopUpWindow::CreatePopUpWindow(canvas.get(), "second", {});
    EXPECT_EQ(Dialogs(), 1);
    ASSERT_TRUE(PopUpWindow::Variables());
    EXPECT_EQ(PopUpWindow::Variables()->text->text, "second");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "element listCreateBy=CreatePopUpWindow first"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "another is shown; the shown one is closed first"));
    // The first dialog's record went with it, leaving the second one's. Hide must then empty the
    // list.
    EXPECT_EQ(PopUpWindow::CreationRecords().size(), 1u);
    PopUpWindow::Hide();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
    EXPECT_TRUE(PopUpWindow::CreationRecords().empty());
}

TEST_F(PopUpWindowTest, ButtonsRunTheirActionThenClose) {
    std::vector<std::string> ran;
    // The action notes whether the dialog is still up when it runs. "yes while shown" proves the
    // order: action first, then close, so an action can still read the dialog's state.
    PopUpWindow::CreatePopUpWindow(canvas.get(), "q", [&] { ran.push_back(PopUpWindow::IsPopUpWindowActive() ? "yes while shown" : "yes after"); },
                                   [&] { ran.push_back("no"); }, {}, "Yes", "No", "Later");
    // The reference belongs to this one dialog and is not used after its button closes it; the
    // next dialog is read through Variables() again.
    PopUpWindowVariables& v = *PopUpWindow::Variables();
    // "Yes" comes out as the translated text of its key, while "Later" and "Understood" are shown
    // as they were given.
    EXPECT_EQ(v.confirmationText->text, LEManager::Get("text.descriptions.Yes"));
    EXPECT_TRUE(v.cancelButton->activeSelf());
    EXPECT_TRUE(v.optionalButton->activeSelf());
    EXPECT_EQ(v.optionalButtonText->text, "Later");
    v.confirmationButton->Press();
    EXPECT_THAT(ran, ::testing::ElementsAre("yes while shown"));
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());

    // An empty cancel caption takes the cancel button away, and the optional button stays hidden
    // when its caption is left out. This is what makes a dialog a notice.
    PopUpWindow::CreatePopUpWindow(canvas.get(), "notice", {}, {}, {}, "Understood", "");
    EXPECT_EQ(PopUpWindow::Variables()->confirmationText->text, "Understood");
    EXPECT_FALSE(PopUpWindow::Variables()->cancelButton->activeSelf());
    EXPECT_FALSE(PopUpWindow::Variables()->optionalButton->activeSelf());
    PopUpWindow::Variables()->confirmationButton->Press();
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive()) << "a button without an action only closes";
}

TEST_F(PopUpWindowTest, EscapeCancelsAQuestionButNotANotice) {
    int cancels = 0;
    PopUpWindow::CreatePopUpWindow(canvas.get(), "leave?", {}, [&] { ++cancels; });
    PressEscape();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
    // The flag is static, so if it outlasted its dialog, Escape would act on the next one too.
    EXPECT_FALSE(PopUpWindow::EscapeInvokesCancel()) << "cleared with the dialog";

    PopUpWindow::CreatePopUpWindow(canvas.get(), "notice", {}, {}, {}, "OK", "");
    // With no cancel button there is no answer Escape could stand for, so the notice stays until
    // its own button is pressed.
    PressEscape();
    EXPECT_TRUE(PopUpWindow::IsPopUpWindowActive());

    // A vertical dialog after a question: Escape finds no cancel action of the old one.
    PopUpWindow::CreatePopUpWindow(canvas.get(), "leave?", {}, [&] { ++cancels; });
    PopUpWindow::CreateVerticalPopUp(canvas.get(), "pick", {"one", "", {}}, {"two", "", {}});
    PressEscape();
    // The count is still the 1 from the first question. Had the replaced question left its cancel
    // action behind, this Escape would have made it 2 and closed the vertical dialog.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(PopUpWindow::IsPopUpWindowActive());
}

TEST_F(PopUpWindowTest, MainTextHeightFollowsTheFurtherTexts) {
    struct Case {
        const char* second;
        const char* third;
        float height;
    };
    // Either further text alone is enough to bring the main text's minimum height from 200 down to
    // 70, whichever of the two it is.
    for (const Case& c : {Case{"", "", 200}, Case{"more", "", 70}, Case{"", "more", 70}}) {
        PopUpWindow::CreatePopUpWindow(canvas.get(), "t", {}, {}, {}, "Yes", "No", "", c.second, c.third);
        EXPECT_FLOAT_EQ(PopUpWindow::Variables()->mainTextLayout->layoutElement.minHeight, c.height)
            << c.second << "|" << c.third;
        PopUpWindow::Hide();
    }
}

TEST_F(PopUpWindowTest, TheControlsChooserStoresSavesAndSkipsTutorials) {
    Config& config = Config::instance();
    // The saved player document, found under the store's folder.
    auto saved = [&]() -> std::filesystem::file_time_type {
        const std::string name = std::filesystem::path(config.playerConfigPath).filename().string();
        for (const auto& e : std::filesystem::recursive_directory_iterator(Config::Environment().userDataFolder()))
            if (e.path().filename() == name) return e.last_write_time();
        return {};
    };
    const auto before = saved();
    int confirmed = 0, cancelled = 0;
    // The two callbacks stand for the two options, not for yes and no: option one stores Modern
    // and runs the first, option two stores Classic and runs the second. A caller must not take
    // the second for a dialog closed without a choice.
    PopUpWindow::CreateControlsSelectPopUp(canvas.get(), [&] { ++confirmed; }, [&] { ++cancelled; });
    PopUpWindowVariables& v = *PopUpWindow::Variables();
    // One template carries both the classic and the vertical window, and the chooser must switch
    // the one on and the other off.
    EXPECT_FALSE(v.classicPopUpWindow->activeSelf());
    EXPECT_TRUE(v.verticalPopUpWindow->activeSelf());
    v.verticalPopUpWindowVariables.popUpOptionTwo->button->Press();
    EXPECT_EQ(config.playerConfig.preferredControlsType, MobileControlsType::Classic);
    EXPECT_TRUE(config.playerConfig.preferredControlsTypeChosen);
    EXPECT_GT(saved(), before) << "saved at once";
    EXPECT_EQ(cancelled, 1);
    // ElementsAre checks the exact list, so a third id or another order would fail as well.
    EXPECT_THAT(tutorials.skipped, ::testing::ElementsAre("tutorial_v2_new_incident", "tutorial_v2_unit_selected"));
    EXPECT_THAT(analytics.events, ::testing::ElementsAre("Controls Type/Selected/Classic/0"));
    EXPECT_TRUE(PopUpWindow::IsPopUpWindowActive()) << "an option does not close the dialog itself";

    // The dialog is still open, so v is still valid and the other option can be pressed. Choosing
    // Modern changes the stored type but skips no tutorials: the list stays at two.
    v.verticalPopUpWindowVariables.popUpOptionOne->button->Press();
    EXPECT_EQ(config.playerConfig.preferredControlsType, MobileControlsType::Modern);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(tutorials.skipped.size(), 2u);
}

TEST_F(PopUpWindowTest, TheDontShowAgainToggleStoresItsStateAtOnce) {
    Config& config = Config::instance();
    PopUpWindow::CreatePopUpWindow(canvas.get(), "city?", {});
    // Called after the dialog is created, since it switches on a part of the one being shown.
    PopUpWindow::ShowToggle();
    engine::Toggle& toggle = *PopUpWindow::Variables()->dontShowAgainToggle;
    EXPECT_TRUE(toggle.parent()->activeSelf());
    // Setting the toggle alone must reach the config, with no button pressed and the dialog still
    // open. It is tried both ways because switching it off has to be stored too.
    toggle.SetIsOn(true);
    EXPECT_TRUE(config.playerConfig.options.gameplay.dontShowSuggestedCityPopUp);
    toggle.SetIsOn(false);
    EXPECT_FALSE(config.playerConfig.options.gameplay.dontShowSuggestedCityPopUp);
}

// A dialog destroyed with its canvas leaves no registration behind.
TEST_F(PopUpWindowTest, ADialogGoneWithItsCanvasIsNotShownAnyMore) {
    // The empty cancel action is there on purpose: it gives the dialog something for Escape to
    // call, which must be gone along with the canvas.
    PopUpWindow::CreatePopUpWindow(canvas.get(), "q", {}, [] {});
    canvas.reset();
    EXPECT_FALSE(PopUpWindow::IsPopUpWindowActive());
    EXPECT_EQ(PopUpWindow::Variables(), nullptr);
    // No check follows because reaching the end is the test: Escape must cope with a dialog that
    // was destroyed without Hide.
    PressEscape();
}

TEST(PopUpWindowText, RemoveEmptyLines) {
    // Lines with only blanks are dropped, and the carriage return after "a" and the tab and space
    // after "b" are cut. No newline is left at the end, so the six pieces come down to "a\nb".
    EXPECT_EQ(PopUpWindow::RemoveEmptyLines("a\r\n  \n\nb\t \n \n"), "a\nb");
    EXPECT_EQ(PopUpWindow::RemoveEmptyLines("one line"), "one line");
}

// A phone held upright gives the dialog its whole width; a wide screen keeps
// it in the middle, and a turn while it is shown moves it.
TEST_F(PopUpWindowTest, TheWindowTakesTheWholeWidthOnlyInPortrait) {
    // The canvas keeps its 1280 by 720 for both rows, so the difference in width can come only
    // from the orientation set, not from the canvas's own shape.
    canvas->SetSizeDelta({1280, 720});
    engine::LayoutWidget(*canvas, {0, 0, 1280, 720});
    struct Case {
        ScreenOrientation orientation;
        float left, width;
    } cases[] = {{ScreenOrientation::LandscapeLeft, 270, 740}, {ScreenOrientation::Portrait, 0, 1280}};
    // In landscape the window is 740 wide, which leaves (1280 - 740) / 2 = 270 on the left. In
    // portrait it starts at 0 and takes the full 1280. The height is 360 either way.
    for (const Case& c : cases) {
        SCOPED_TRACE(DeviceOrientationManager::Name(c.orientation));
        DeviceOrientationManager::SetCurrentOrientation(c.orientation);
        PopUpWindow::CreatePopUpWindow(canvas.get(), "a question", {});
        ASSERT_TRUE(PopUpWindow::Variables());
        auto window = PopUpWindow::Variables()->classicPopUpWindow->parent();
        ASSERT_TRUE(window);
        // The new dialog came after the first layout pass, so a second one is needed before its
        // canvasRect can be read.
        engine::LayoutWidget(*canvas, {0, 0, 1280, 720});
        EXPECT_FLOAT_EQ(window->canvasRect().x, c.left);
        EXPECT_FLOAT_EQ(window->canvasRect().width, c.width);
        EXPECT_FLOAT_EQ(window->canvasRect().height, 360);
        PopUpWindow::Hide();
    }
    // The last row left the orientation at portrait, so this dialog opens at the full width.
    // Turning to landscape must bring the open window to 740 at the next layout pass, without
    // creating it again.
    PopUpWindow::CreatePopUpWindow(canvas.get(), "turned while shown", {});
    DeviceOrientationManager::SetCurrentOrientation(ScreenOrientation::LandscapeLeft);
    engine::LayoutWidget(*canvas, {0, 0, 1280, 720});
    EXPECT_FLOAT_EQ(PopUpWindow::Variables()->classicPopUpWindow->parent()->canvasRect().width, 740);
    PopUpWindow::Hide();
    // The orientation is static and would otherwise stay at landscape for the tests that follow.
    DeviceOrientationManager::ResetStatic();
}

}  // namespace
