// The main menu's panel in both orientations: a column left of the middle of
// a wide screen that follows the screen's width, the whole width of a tall
// one; the corner buttons give way to its open drawer; the windows' Back
// buttons take their tall form.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "foundation/ui/DisplaySettings.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/play/PlayMenuPanelSearch.h"
#include "ui/menu/scenarios/ScenarioList.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

namespace {

using O = engine::ScreenOrientation;

struct PlayMenuOrientationTest : engine::testing::EngineFixture {
    PlayMenu* menu = nullptr;
    engine::testing::TemporaryFolder user{"play-menu-orientation"};
    void SetUp() override {
        EngineFixture::SetUp();
        // The packaged pictures, as the game reads them (the menu's title).
        ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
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
        engine::Paths::Reset();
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

// The district view and the scenario's view span the canvas: 20 in from each
// side of a wide window, the whole width of a tall one; turned back wide they
// take their margins again. Their top and bottom stay 20 in either way.
TEST_F(PlayMenuOrientationTest, TheDistrictViewsKeepSideMarginsWhenWideAndTheWholeWidthWhenTall) {
    struct Case {
        const char* what;
        int width, height;
        O orientation;
        float left, right;
    } cases[] = {
        {"wide", 1280, 720, O::LandscapeLeft, 20, 1260},
        {"tall", 600, 880, O::Portrait, 0, 600},
        {"wide again", 1600, 900, O::LandscapeRight, 20, 1580},
    };
    for (const Case& c : cases) {
        Resize(c.width, c.height);
        DeviceOrientationManager::SetCurrentOrientation(c.orientation);
        for (const auto& [name, view] : {std::pair{"district view", menu->districtsViewPanel.panelObject},
                                         std::pair{"scenario view", menu->districtsViewPanel.scenarioPanelObject}}) {
            ASSERT_TRUE(view) << name;
            view->SetActive(true);
            engine::UiSystem::Main().Update(0);
            const engine::Rect r = view->canvasRect();
            EXPECT_NEAR(r.xMin(), c.left, 0.5f) << c.what << ": " << name;
            EXPECT_NEAR(r.xMax(), c.right, 0.5f) << c.what << ": " << name;
            EXPECT_NEAR(r.yMin(), 20, 0.5f) << c.what << ": " << name;
            EXPECT_NEAR(r.yMax(), c.height - 20.0f, 0.5f) << c.what << ": " << name;
            view->SetActive(false);
        }
    }
}

// A district's price in the district view's side: in a tall window's narrow
// side it wraps, and its box grows to hold every line (English and Polish);
// a text of one line, or none, keeps the one line's height.
TEST_F(PlayMenuOrientationTest, TheDistrictsPriceKeepsItsLinesInsideItsBoxInEitherShape) {
    ASSERT_TRUE(menu->districtsViewPanel.districtsView);
    engine::Text& price = *menu->districtsViewPanel.districtsView->psedoTooltipText4;
    engine::Widget& view = *menu->districtsViewPanel.panelObject;
    view.SetActive(true);
    struct Case {
        const char* what;
        int width, height;
        O orientation;
    } shapes[] = {{"wide", 1280, 720, O::LandscapeLeft}, {"tall", 600, 880, O::Portrait}};
    const char* texts[] = {"Price: 2 career points", "Cena: 2 pkt kariery", "", "Price: 12 career points"};
    const float oneLine = 16 * 1.6f;
    for (const Case& c : shapes) {
        Resize(c.width, c.height);
        DeviceOrientationManager::SetCurrentOrientation(c.orientation);
        for (const char* text : texts) {
            price.SetText(text);
            engine::UiSystem::Main().Update(0);
            engine::UiSystem::Main().Update(0);
            const engine::Rect box = price.canvasRect();
            EXPECT_GE(box.height + 0.5f, price.preferredHeight()) << c.what << ": " << text;
            EXPECT_GE(box.height + 0.5f, oneLine) << c.what << ": " << text;
            if (price.preferredHeight() <= oneLine) {
                EXPECT_NEAR(box.height, oneLine, 0.5f) << c.what << ": " << text;
            }
        }
    }
    view.SetActive(false);
}

// The title over the main panel: a tall window's stacked picture at full size
// on its band (the amber rule along its foot) in place of the panel's heading;
// a wide window's single line at half size over the heading, the band turned
// a half turn. Either way it sits on the panel's top and inside the window.
TEST_F(PlayMenuOrientationTest, TheTitleIsStackedWhenTallAndASingleLineAtHalfSizeWhenWide) {
    engine::Widget& main = *menu->mainPanel.panelObject;
    ASSERT_TRUE(menu->titleBanner) << "the packaged title pictures";
    auto* picture = dynamic_cast<engine::Image*>(menu->titleBanner->Find("Picture"));
    auto* plate = dynamic_cast<engine::Image*>(menu->titleBanner->Find("Plate"));
    ASSERT_TRUE(picture && plate);
    struct Case {
        const char* what;
        int width, height;
        O orientation;
        engine::Vector2 size;
        engine::Vector2Int pictureSize;
        bool ruleAtFoot, heading;
    } cases[] = {
        {"wide", 1280, 720, O::LandscapeLeft, {180, 48}, {600, 100}, false, true},
        {"tall", 600, 880, O::Portrait, {360, 96}, {300, 220}, true, false},
        {"wide again", 1600, 900, O::LandscapeRight, {180, 48}, {600, 100}, false, true},
    };
    for (const Case& c : cases) {
        Resize(c.width, c.height);
        DeviceOrientationManager::SetCurrentOrientation(c.orientation);
        const engine::Rect panel = Panel();
        const engine::Rect banner = menu->titleBanner->canvasRect();
        EXPECT_NEAR(banner.width, c.size.x, 0.5f) << c.what;
        EXPECT_NEAR(banner.height, c.size.y, 0.5f) << c.what;
        EXPECT_NEAR(banner.yMin(), panel.yMax(), 0.5f) << c.what << ": on the panel's top";
        EXPECT_LE(banner.yMax(), c.height + 0.5f) << c.what << ": inside the window";
        EXPECT_NEAR(banner.center().x, panel.center().x, 0.5f) << c.what;
        ASSERT_TRUE(picture->sprite && picture->sprite->texture) << c.what;
        EXPECT_EQ(picture->sprite->texture->width(), c.pictureSize.x) << c.what;
        EXPECT_EQ(picture->sprite->texture->height(), c.pictureSize.y) << c.what;
        // The band's bottom and top rows (pixel rows run upwards).
        ASSERT_TRUE(plate->sprite) << c.what;
        auto* band = static_cast<engine::Texture2D*>(plate->sprite->texture.get());
        const engine::Color32 foot = band->GetPixel(10, 0), top = band->GetPixel(10, band->height() - 1);
        const engine::Color32 amber{240, 200, 60, 255};
        EXPECT_EQ(foot == amber, c.ruleAtFoot) << c.what;
        EXPECT_EQ(top == amber, !c.ruleAtFoot) << c.what;
        EXPECT_EQ(main.Find("Title")->activeSelf(), c.heading) << c.what << ": the panel's heading";
    }
}
