// The new-game district view beside its windows: which of the customisation,
// back and tooltip parts show while the customisation or the difficulty window
// is open, and the campaign city's description folded in and out.
#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "mapdata/districts/DistrictsData.h"
#include "tests/ui/menu/DistrictFixture.h"
#include "ui/menu/scenarios/LevelDificultyWindow.h"

namespace {

// Gives the view bare widgets for just the parts these tests look at and ties it to a difficulty
// window, so that showing or hiding the window reaches the view through events.
class DistrictViewWindowsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        f = std::make_unique<DistrictFixture>();
        DistrictsViewSelectPanel& v = *f->view;
        v.freeGameCustomizationOpenClose = std::make_shared<engine::Button>("CustomizeCloseBtn");
        v.freeGameCustomizationOpenClose2 = std::make_shared<engine::Button>("CustomizeBtn");
        v.Cancel2Dalej = std::make_shared<engine::Button>("BackBtn");
        v.fixedTooltipParents = {std::make_shared<engine::Text>("Tooltip1")};
        v.topBarCampaign = std::make_shared<engine::Widget>("CampaignBar");
        v.showCampaignInfoBtn = std::make_shared<engine::Button>("InfoBtn");
        v.campaignDescriptionParent = std::make_shared<engine::Widget>("CampaignDescriptionPanel");
        // View and window refer to each other. BindControls comes last, once the buttons and the
        // window it may connect are assigned.
        window.districtsView = &v;
        v.levelDificultyWindow = &window;
        v.BindControls();
    }
    void TearDown() override {
        // The districts and the view go before the engine fixture they were created under is torn
        // down.
        f.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<DistrictFixture> f;
    LevelDificultyWindow window;
};

// The close button shows while customising or choosing the difficulty, in a campaign as well. The
// open button shows only in a free game with neither going on, and a plain campaign shows neither
// button. The back column also stands for the fixed tooltip, which is checked against the same
// value.
TEST_F(DistrictViewWindowsTest, OneCustomisationButtonShowsAndTheDifficultyWindowSwitchesThemThroughItsEvents) {
    struct Case {
        const char* what;
        bool campaign, customisationOpen, difficultyShown;
        bool closeBtn, openBtn, back, bar;
    } cases[] = {
        {"free game", false, false, false, false, true, true, false},
        {"free game, customising", false, true, false, true, false, false, false},
        {"free game, choosing the difficulty", false, false, true, true, false, false, false},
        {"campaign", true, false, false, false, false, false, true},
        {"campaign, choosing the difficulty", true, false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        DistrictsViewSelectPanel& v = *f->view;
        v.isCampaing = c.campaign;
        v.freeGameCustomizationOpen = c.customisationOpen;
        // One view and one window serve all the cases, so a window left open by the case before
        // must be closed first.
        window.Hide();
        // The window's show event alone brings the view in line.
        if (c.difficultyShown) window.Show(std::make_shared<DistrictsData>());
        else {
            // The flags were written directly, so without the window's show event the view has to
            // be told to refresh.
            v.UpdateFreeGameCustomizationOpenClose();
            v.UpdateTextfreeGameCustomizationOpenCloseText();
        }
        EXPECT_EQ(v.freeGameCustomizationOpenClose->activeSelf(), c.closeBtn) << c.what;
        EXPECT_EQ(v.freeGameCustomizationOpenClose2->activeSelf(), c.openBtn) << c.what;
        EXPECT_EQ(v.Cancel2Dalej->activeSelf(), c.back) << c.what;
        EXPECT_EQ(v.fixedTooltipParents[0]->activeSelf(), c.back) << c.what;
        EXPECT_EQ(v.topBarCampaign->activeSelf(), c.bar) << c.what;
        // This follows the difficulty window alone; customising or playing a campaign makes no
        // difference to it.
        EXPECT_EQ(v.topInfoIsShown, !c.difficultyShown) << c.what;
    }
    // Hiding the window brings the free game's own buttons back.
    f->view->isCampaing = false;
    // The last case left the view in a campaign, which would keep the open button hidden.
    f->view->freeGameCustomizationOpen = false;
    window.Show(std::make_shared<DistrictsData>());
    window.Hide();
    EXPECT_TRUE(f->view->freeGameCustomizationOpenClose2->activeSelf());
    EXPECT_FALSE(f->view->freeGameCustomizationOpenClose->activeSelf());
}

TEST_F(DistrictViewWindowsTest, TheInfoButtonTogglesTheDescriptionAndStartOrBackFoldItAway) {
    DistrictsViewSelectPanel& v = *f->view;
    // Red stands for the whole grey tint: 1 is the normal picture, 0.5 the darkened one.
    const auto tint = [&] { return v.showCampaignInfoBtn->colors.normalColor.r; };
    v.campaignDescriptionParent->SetActive(false);
    v.ToggleCampaignDescription();
    // The panel itself appears in the same call; only the tint takes time.
    EXPECT_TRUE(v.CampaignDescriptionShown());
    // The button's picture turns grey over half a second, not at once.
    RunFrames(10);
    EXPECT_GT(tint(), 0.55f);
    EXPECT_LT(tint(), 1.0f);
    // Together with the 10 frames above this passes the half second, so the tint must have settled
    // exactly on its end value.
    RunFrames(30);
    EXPECT_FLOAT_EQ(tint(), 0.5f);
    v.ToggleCampaignDescription();
    EXPECT_FALSE(v.CampaignDescriptionShown());
    RunFrames(40);
    EXPECT_FLOAT_EQ(tint(), 1.0f);
    // Shown again, then folded away by START's added action (or by back).
    v.ToggleCampaignDescription();
    RunFrames(40);
    // Folding away by this route must also bring the button's colour back, just as the toggle
    // does.
    v.DisableCampaignDescription();
    EXPECT_FALSE(v.CampaignDescriptionShown());
    RunFrames(40);
    EXPECT_FLOAT_EQ(tint(), 1.0f);
    // A second call on a folded panel must leave it folded, because this only ever closes and does
    // not toggle.
    v.DisableCampaignDescription();
    EXPECT_FALSE(v.CampaignDescriptionShown());
}

}  // namespace
