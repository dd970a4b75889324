// The main menu's panel in both orientations: a column left of the middle of
// a wide screen that follows the screen's width, the whole width of a tall
// one; the corner buttons give way to its open drawer; the windows' Back
// buttons take their tall form.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/ui/DisplaySettings.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/UiSystem.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/play/PlayMenuPanelSearch.h"
#include "ui/menu/scenarios/ScenarioList.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

namespace {

using O = engine::ScreenOrientation;

struct PlayMenuOrientationTest : engine::testing::EngineFixture {
    PlayMenu* menu = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        DeviceOrientationManager::ResetStatic();
        Resize(1280, 720);
        DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
        menu = PlayMenu::Create();
        menu->mainPanel.panelObject->SetActive(true);
        engine::UiSystem::Main().Layout();
    }
    void TearDown() override {
        engine::GameObject::Destroy(menu->gameObject());
        Resize(1280, 720);
        DeviceOrientationManager::ResetStatic();
        EngineFixture::TearDown();
    }
    static void Resize(int w, int h) {
        engine::Screen::SetSize(w, h);
        engine::UiSystem::Main().SetScreenSize({w, h});
    }
    // The second pass lays out what the first one's size watch changed.
    engine::Rect Panel() {
        engine::UiSystem::Main().Update(0);
        engine::UiSystem::Main().Update(0);
        return menu->mainPanel.panelObject->canvasRect();
    }
};

TEST_F(PlayMenuOrientationTest, TheMainPanelIsALeftColumnWhenWideAndTheWholeWidthWhenTall) {
    engine::Rect wide = Panel();
    EXPECT_NEAR(wide.xMin(), 80, 0.5f);
    EXPECT_NEAR(wide.xMax(), 0.4f * 1280, 0.5f);
    EXPECT_NEAR(wide.height, 500, 0.5f);

    Resize(600, 880);
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    const engine::Rect tall = Panel();
    EXPECT_NEAR(tall.xMin(), 0, 0.5f);
    EXPECT_NEAR(tall.xMax(), 600, 0.5f);
    EXPECT_NEAR(tall.height, 500, 0.5f);

    // Turned wide again on a wider screen: the column follows the new width.
    Resize(1600, 900);
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeRight);
    wide = Panel();
    EXPECT_NEAR(wide.xMin(), 80, 0.5f);
    EXPECT_NEAR(wide.xMax(), 0.4f * 1600, 0.5f);
}

// The drawer reaches down beside the column into the corner buttons' place:
// they show only while it is closed and not sliding.
TEST_F(PlayMenuOrientationTest, TheCornerButtonsGiveWayToTheOpenDrawer) {
    menu->mainPanel.hasSave = menu->mainPanel.hasValidSave = [] { return false; };
    menu->SetPanel(&menu->mainPanel, nullptr);
    ASSERT_TRUE(PlayMenu::CornerButtonsShown());
    ASSERT_TRUE(menu->mainPanel.drawer.Toggle());
    EXPECT_FALSE(PlayMenu::CornerButtonsShown()) << "opening";
    menu->mainPanel.drawer.Update(1);
    EXPECT_FALSE(PlayMenu::CornerButtonsShown()) << "open";
    menu->mainPanel.drawer.Toggle();
    menu->mainPanel.drawer.Update(0.1f);
    EXPECT_FALSE(PlayMenu::CornerButtonsShown()) << "still closing";
    menu->mainPanel.drawer.Update(1);
    EXPECT_TRUE(PlayMenu::CornerButtonsShown()) << "closed";
}

}  // namespace

// Every menu window's Back: the arrow with its label at the full 300 when
// wide, the arrow alone 45 wide when tall; a column's flow (which sets its
// children's widths) leaves it out and ends above it.
TEST_F(PlayMenuOrientationTest, EachWindowsBackIsTheArrowAloneWhenTallAndStandsBelowTheColumnsFlow) {
    struct Window {
        const char* name;
        PlayMenuPanel* panel;
        bool column;
    } windows[] = {
        {"extras", &menu->extrasPanel, true},
        {"campaign", &menu->campaignPanel, true},
        {"free game", menu->searchPanel.get(), true},
        {"saved games", menu->loadGamePanel.get(), false},
        {"scenarios", menu->scenariosPanel.get(), false},
    };
    auto check = [&](bool tall) {
        for (const Window& w : windows) {
            ASSERT_TRUE(w.panel && w.panel->backButton) << w.name;
            w.panel->panelObject->SetActive(true);
            engine::UiSystem::Main().Update(0);
            engine::UiSystem::Main().Update(0);
            engine::Button& back = *w.panel->backButton;
            EXPECT_NEAR(back.canvasRect().width, tall ? 45 : 300, 0.5f) << w.name;
            EXPECT_EQ(back.Find("Text")->activeSelf(), !tall) << w.name << ": the label";
            EXPECT_TRUE(back.Find("Arrow")->activeSelf()) << w.name << ": the arrow";
            if (w.column) {
                float flowBottom = 1e9f;
                for (const auto& child : w.panel->panelObject->children())
                    if (child.get() != &back && child->activeSelf() && !child->layoutElement.ignoreLayout)
                        flowBottom = std::min(flowBottom, child->canvasRect().yMin());
                EXPECT_GT(flowBottom, back.canvasRect().yMax()) << w.name << ": the flow ends above Back";
            }
            w.panel->panelObject->SetActive(false);
        }
    };
    check(false);
    Resize(600, 880);
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    check(true);
    Resize(1280, 720);
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    check(false);
}
