// Moving between the info panels and the shops: the info-panel buttons, the
// hide and reveal of both side panels, the portrait slide and the swipes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Screen.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/toolkit/input/SwipeManager.h"

namespace {

using Navigation = ManagementFixture;

TEST_F(Navigation, HidingTheSidePanelsRaisesNoneTwiceAndSlidesThemOutIn03Seconds) {
    RunSeconds(0.4f);  // the info side's slide-in of the start
    infoLog.clear();
    controller->ToggleManagementPanelsState();
    EXPECT_EQ(infoLog, std::vector<InfoType>{InfoType::NONE}) << "when the hiding starts";
    RunSeconds(0.15f);
    const float halfway = controller->leftPanel->anchoredPosition.y;
    EXPECT_GT(halfway, -21.0f);
    EXPECT_LT(halfway, ManagementScreen::kPanelHeight + 100);
    RunSeconds(0.2f);
    EXPECT_EQ(infoLog, (std::vector<InfoType>{InfoType::NONE, InfoType::NONE})) << "and when it ends";
    for (auto* panel : {controller->leftPanel.get(), controller->rightPanel.get()})
        EXPECT_FLOAT_EQ(panel->anchoredPosition.y, panel->sizeDelta.y + 100) << panel->name;
    EXPECT_FALSE(controller->CanSwipeBetweenPanel()) << "no swipes while hidden";

    controller->ToggleManagementPanelsState();
    RunSeconds(0.35f);
    for (auto* panel : {controller->leftPanel.get(), controller->rightPanel.get()})
        EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -21.0f) << panel->name;
    EXPECT_EQ(Caption(), "text.descriptions.DeployOrder");
}

TEST_F(Navigation, HidingWhileASlideRunsShortensTheSlideFirst) {
    ASSERT_TRUE(controller->leftRightMove()) << "the start's slide";
    controller->ToggleManagementPanelsState();
    RunSeconds(0.2f);
    EXPECT_FALSE(controller->leftRightMove()) << "ended after 0.1 s instead of 0.3 s";
    EXPECT_FLOAT_EQ(controller->timeToShowShop, 0.3f) << "the slide time is restored";
    RunSeconds(0.35f);
    EXPECT_FLOAT_EQ(controller->leftPanel->anchoredPosition.y, controller->leftPanel->sizeDelta.y + 100);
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
    const float shown = controller->rightPanelFake->anchoredPosition.x;
    ASSERT_LT(shown, 0.0f);
    RunSeconds(0.4f);
    ASSERT_FLOAT_EQ(controller->rightPanel->anchoredPosition.x, 0.0f) << "the info side at start";
    ManagementController::ShopToggled.Invoke(ShopType::VEHICLES);
    RunFrames(2);
    EXPECT_GT(controller->rightPanel->anchoredPosition.x, shown) << "still sliding";
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(controller->rightPanel->anchoredPosition.x, shown);
    ManagementController::ShopToggled.Invoke(ShopType::NONE);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(controller->rightPanel->anchoredPosition.x, 0.0f);
    ManagementController::ShopToggled.Invoke(ShopType::GEAR_EDITOR);
    RunFrames(2);
    EXPECT_FLOAT_EQ(controller->rightPanel->anchoredPosition.x, shown) << "the gear editor slides in at once";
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
