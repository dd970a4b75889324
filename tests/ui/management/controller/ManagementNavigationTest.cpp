// Moving between the info panels and the shops: the info-panel buttons, the
// hide and reveal of both side panels, the portrait slide and the swipes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"
#include "ui/toolkit/input/SwipeManager.h"

namespace {

// The fixture's frames lay nothing out; the slides measure the laid-out
// panels, so these tests lay the screen out as the game's frame does.
struct Navigation : ManagementFixture {
    void SetUp() override {
        ManagementFixture::SetUp();
        engine::UiSystem::Main().Update(0);
    }
    void RunLaidOutFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::UiSystem::Main().Update(0);
            RunFrames(1);
        }
    }
};

// A hidden side panel's slider rises by the panel's top inset in it, its
// height and 100 more: the left one's.
constexpr float kHiddenRise = 21 + ManagementScreen::kPanelHeight + 100;

TEST_F(Navigation, HidingTheSidePanelsRaisesNoneTwiceAndSlidesThemOutIn03Seconds) {
    RunSeconds(0.4f);  // the info side's slide-in of the start
    infoLog.clear();
    controller->ToggleManagementPanelsState();
    EXPECT_EQ(infoLog, std::vector<InfoType>{InfoType::NONE}) << "when the hiding starts";
    RunSeconds(0.15f);
    const float halfway = controller->leftPanelSlider->anchoredPosition.y;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, kHiddenRise);
    RunSeconds(0.2f);
    EXPECT_EQ(infoLog, (std::vector<InfoType>{InfoType::NONE, InfoType::NONE})) << "and when it ends";
    EXPECT_FLOAT_EQ(controller->leftPanelSlider->anchoredPosition.y, kHiddenRise);
    // The shops' band starts a unit below the canvas's top, the panel 20 into it.
    EXPECT_FLOAT_EQ(controller->rightPanelSlider->anchoredPosition.y, kHiddenRise - 1);
    EXPECT_FALSE(controller->CanSwipeBetweenPanel()) << "no swipes while hidden";

    controller->ToggleManagementPanelsState();
    RunSeconds(0.35f);
    for (auto* slider : {controller->leftPanelSlider.get(), controller->rightPanelSlider.get()})
        EXPECT_FLOAT_EQ(slider->anchoredPosition.y, 0.0f) << slider->name;
    EXPECT_EQ(Caption(), "text.descriptions.DeployOrder");
}

TEST_F(Navigation, HidingWhileASlideRunsShortensTheSlideFirst) {
    ASSERT_TRUE(controller->leftRightMove()) << "the start's slide";
    controller->ToggleManagementPanelsState();
    RunSeconds(0.2f);
    EXPECT_FALSE(controller->leftRightMove()) << "ended after 0.1 s instead of 0.3 s";
    EXPECT_FLOAT_EQ(controller->timeToShowShop, 0.3f) << "the slide time is restored";
    RunSeconds(0.35f);
    EXPECT_FLOAT_EQ(controller->leftPanelSlider->anchoredPosition.y, kHiddenRise);
}

TEST_F(Navigation, TheButtonOfTheShownPanelHidesAndRevealsBothSidePanels) {
    controller->InfoPanelButtonAction(controller->mailPanelButton.get(), InfoType::MAIL);
    EXPECT_EQ(controller->lastInfoType, InfoType::MAIL);
    EXPECT_FALSE(controller->ArePanelsHidden());
    EXPECT_EQ(controller->mailPanelButton->GetChild(0)->name, "Shine") << "a shine behind the pressed button";
    controller->InfoPanelButtonAction(controller->mailPanelButton.get(), InfoType::MAIL);
    EXPECT_TRUE(controller->ArePanelsHidden());
    RunSeconds(0.4f);
    // The hidden panels' end announced NONE; the next press of any button
    // shows that panel and reveals the panels.
    controller->InfoPanelButtonAction(controller->mailPanelButton.get(), InfoType::MAIL);
    EXPECT_FALSE(controller->ArePanelsHidden());
    EXPECT_EQ(ui->CurrentInfo, InfoType::MAIL);
}

TEST_F(Navigation, TheShopSideSlidesInOver03SecondsAndTheGearEditorAtOnce) {
    RunSeconds(0.4f);
    const float& x = controller->rightPanelSlider->anchoredPosition.x;
    const float hidden = x;
    ASSERT_GT(hidden, 0.0f) << "the info side at start: the shops are out to the right";
    ManagementController::ShopToggled.Invoke(ShopType::VEHICLES);
    RunFrames(2);
    EXPECT_LT(x, hidden) << "sliding";
    EXPECT_GT(x, 0.0f) << "still sliding";
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    ManagementController::ShopToggled.Invoke(ShopType::NONE);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(x, hidden);
    ManagementController::ShopToggled.Invoke(ShopType::GEAR_EDITOR);
    RunFrames(2);
    EXPECT_FLOAT_EQ(x, 0.0f) << "the gear editor slides in at once";
}

// The side panels' rectangles on the canvas once a turn of the window has
// settled: a wide screen keeps the 300 x 520 panels beside the map (the left
// one always shown), a tall one gives the shown side the whole width and
// takes the other out of sight, below the top rows; each turn keeps the side
// the player was on.
TEST_F(Navigation, TheSidePanelsStandBesideTheMapWhenWideAndTakeTheWholeWidthWhenTall) {
    RunSeconds(0.4f);  // the start's slide
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const ScreenOrientation before = DeviceOrientationManager::CurrentOrientation();
    auto resize = [](int w, int h) {
        engine::Screen::SetSize(w, h);
        engine::UiSystem::Main().SetScreenSize({w, h});
    };
    auto turn = [this, &resize](bool portrait) {
        resize(portrait ? 600 : 1280, portrait ? 880 : 720);
        DeviceOrientationManager::SetCurrentOrientation(portrait ? ScreenOrientation::Portrait
                                                                 : ScreenOrientation::LandscapeLeft);
        RunLaidOutFrames(6);
    };
    const float tallHeight = 880.0f * 1280 / 600;
    struct Step {
        const char* what;
        bool portrait, infoSide;
        bool leftShown, rightShown;
        float shownLeft, shownWidth, shownTop, canvasHeight;
    } kSteps[] = {
        {"wide, info side", false, true, true, false, 8, 300, 21, 720},
        {"wide, shop side", false, false, true, true, 972, 300, 21, 720},
        {"turned tall on the shop side", true, false, false, true, 8, 1264, 120, tallHeight},
        {"tall, info side", true, true, true, false, 8, 1264, 120, tallHeight},
        {"turned wide on the info side", false, true, true, false, 8, 300, 21, 720},
    };
    for (const Step& step : kSteps) {
        if (DeviceOrientationManager::IsCurrentOrientationPortrait() != step.portrait) turn(step.portrait);
        if (controller->CurrentLeftPanel() != step.infoSide) {
            if (step.infoSide) controller->LeftOnClick(true);
            else controller->RightOnClick(true);
            RunLaidOutFrames(3);
        }
        engine::UiSystem::Main().Update(0);
        const engine::Rect left = controller->leftPanel->canvasRect(), right = controller->rightPanel->canvasRect();
        const float canvasWidth = 1280;
        EXPECT_EQ(left.xMax() > 0, step.leftShown) << step.what << ": left panel from " << left.x;
        EXPECT_EQ(right.x < canvasWidth, step.rightShown) << step.what << ": right panel from " << right.x;
        const engine::Rect& shown = step.infoSide ? left : right;
        EXPECT_NEAR(shown.x, step.shownLeft, 0.01f) << step.what;
        EXPECT_NEAR(shown.width, step.shownWidth, 0.01f) << step.what;
        EXPECT_NEAR(step.canvasHeight - shown.yMax(), step.shownTop, 0.01f) << step.what;
        if (!step.portrait) {
            EXPECT_NEAR(shown.height, ManagementScreen::kPanelHeight, 0.01f) << step.what;
        }
    }
    resize(width, height);
    DeviceOrientationManager::SetCurrentOrientation(before);
}

TEST_F(Navigation, SwipesStepThroughTheCycleOnlyInPortraitBeforeAnyShop) {
    ASSERT_TRUE(ManagementController::swipeDetector == nullptr);
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const struct {
        const char* name;
        bool portrait;
        InfoType from;
        bool swipeRight;
        InfoType expected;
    } kCases[] = {
        {"landscape right", false, InfoType::SQUADS, true, InfoType::SQUADS},
        {"landscape left", false, InfoType::MAIL, false, InfoType::MAIL},
        {"portrait right on squads", true, InfoType::SQUADS, true, InfoType::FACILITIES},
        {"portrait left on facilities", true, InfoType::FACILITIES, false, InfoType::SQUADS},
        {"portrait left on incident stats", true, InfoType::INCIDENTS_STATS, false, InfoType::INCIDENTS_STATS},
        {"portrait right on incident stats", true, InfoType::INCIDENTS_STATS, true, InfoType::DISTRICTS},
    };
    for (const auto& c : kCases) {
        engine::Screen::SetSize(c.portrait ? 720 : 1280, c.portrait ? 1280 : 720);
        ManagementController::InfoToggled.Invoke(c.from);
        controller->canSwipeBetweenPanel = true;
        if (c.swipeRight) controller->TogglePreviousInfoPanel();
        else controller->ToggleNextInfoPanel();
        EXPECT_EQ(controller->lastInfoType, c.expected) << c.name;
    }
    // Any shop forbids swiping until an info panel is toggled again.
    ManagementController::InfoToggled.Invoke(InfoType::SQUADS);
    ManagementController::ShopToggled.Invoke(ShopType::GEARS);
    controller->ToggleNextInfoPanel();
    EXPECT_EQ(controller->lastInfoType, InfoType::SQUADS);
    engine::Screen::SetSize(width, height);
}

TEST_F(Navigation, ASwipeDetectorPresentAtStartDrivesTheCycle) {
    // A second screen, started with a detector, follows its swipes.
    engine::Destroy(controller->gameObject());
    RunFrames(1);
    SwipeManager swipes;
    ManagementController::swipeDetector = &swipes;
    ManagementScreen::Build(engine::SceneManager::GetActiveScene());
    RunFrames(1);
    ManagementController* second = ManagementController::instance();
    ASSERT_TRUE(second);
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetSize(720, 1280);
    swipes.OnSwipeLeft.Invoke();
    EXPECT_EQ(second->lastInfoType, InfoType::OBJECTIVES);
    swipes.OnSwipeRight.Invoke();
    EXPECT_EQ(second->lastInfoType, InfoType::SQUADS);
    engine::Screen::SetSize(width, height);
    engine::Destroy(second->gameObject());
    RunFrames(1);
    ManagementController::swipeDetector = nullptr;
    EXPECT_EQ(swipes.OnSwipeLeft.SubscriberCount(), 0u) << "the detector outlives the screen";
}

}  // namespace
