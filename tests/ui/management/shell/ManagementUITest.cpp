// The screen shell follows the controller's events: one info panel and its
// title, the shops, the fade, the info-panel buttons' titles, the menu.
#include <gtest/gtest.h>

#include "app/loading/SceneLoader.h"
#include "engine/core/testing/SeamSwap.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/shell/PanelActivationButton.h"
#include "foundation/text/CurrencyCharacters.h"
#include "ui/toolkit/text/TotalMoneyCounter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"

namespace {

using Shell = ManagementFixture;

TEST_F(Shell, TheScreenShowsTheGamesMoneyAndFollowsItsChanges) {
    auto* counter = ui->managementCanvas->FindOfType<TotalMoneyCounter>();
    ASSERT_NE(counter, nullptr) << "the screen has a money read-out";
    // activeInHierarchy also needs every parent to be active, so a counter that is switched on
    // inside a hidden block fails here.
    EXPECT_TRUE(counter->activeInHierarchy());
    EXPECT_EQ(counter->moneyAmount->text, CurrencyCharacters::GetFormattedAmount(game->Money()));
    EXPECT_FALSE(counter->moneyAmount->text.empty());
    game->SetMoney(1234);
    // By now the game's stored amount and the event's argument are both 1234, so the check holds
    // whichever of the two the counter reads.
    LevelDataHelper::MoneyUpdated.Invoke(1234);
    EXPECT_EQ(counter->moneyAmount->text, CurrencyCharacters::GetFormattedAmount(1234));
    // Only the leading digit is searched for, so separators or a currency sign in the formatted
    // amount do not matter.
    EXPECT_NE(counter->moneyAmount->text.find("1"), std::string::npos);

    // It stands over the map, which may be white there: its letters must
    // read against what is drawn behind them.
    engine::Color behind = engine::Color::White();
    // The walk starts at the counter itself and stops at the nearest Image going up; siblings and
    // images further out are not considered. That image's colour is blended over white, so a
    // translucent band is judged at its lightest. If no Image is found, white itself stays as the
    // backdrop.
    for (const engine::Widget* w = counter; w; w = w->parent())
        if (const auto* band = dynamic_cast<const engine::Image*>(w)) {
            behind = engine::Composite(band->color, behind);
            break;
        }
    EXPECT_GE(engine::ContrastRatio(counter->moneyAmount->color, behind), 4.5f) << "the amount is hard to read";
}

TEST_F(Shell, EachInfoTypeLeavesExactlyItsPanelActiveWithItsTitle) {
    // The expected titles are written out because they cannot be built from the panel names:
    // squads, districts and facilities do not use the Title_PanelHeader pattern. The label is
    // compared with the text key itself, so no translation takes place in this setup.
    const struct {
        InfoType type;
        const char* panel;
        const char* title;
    } kCases[] = {
        {InfoType::SQUADS, "SquadsPanel", "text.descriptions.UnitText_SquadsPanel_ManagementCanvas"},
        {InfoType::OBJECTIVES, "ObjectivesPanel", "text.descriptions.Title_PanelHeader_ObjectivesPanel_ManagementCanvas"},
        {InfoType::MAIL, "MailPanel", "text.descriptions.Title_PanelHeader_MailPanel_ManagementCanvas"},
        {InfoType::WEATHER, "WeatherPanel", "text.descriptions.Title_PanelHeader_WeatherPanel_ManagementCanvas"},
        {InfoType::GENERAL_STATS, "GeneralStatsPanel",
         "text.descriptions.Title_PanelHeader_GeneralStatsPanel_ManagementCanvas"},
        {InfoType::INCIDENTS_STATS, "IncidentStatsPanel",
         "text.descriptions.Title_PanelHeader_IncidentStatsPanel_ManagementCanvas"},
        {InfoType::DISTRICTS, "DistrictsPanel", "text.descriptions.Text_ButtonDistricts_Buttons_ManagementCanvas"},
        {InfoType::FACILITIES, "FacilityPanel",
         "text.descriptions.Text_Facility_PanelButtons_Background_ManagementCanvas"},
    };
    // Panels are matched by widget name, so their order here is free. A panel added to kCases must
    // be added here too, otherwise its active state is never looked at.
    const std::vector<engine::Widget*> panels = {ui->squadsPanel.get(),       ui->objectivesPanel.get(),
                                                 ui->mailPanel.get(),         ui->weatherPanel.get(),
                                                 ui->generalStatsPanel.get(), ui->incidentStatsPanel.get(),
                                                 ui->districtsPanel.get(),    ui->facilityPanel.get()};
    for (const auto& c : kCases) {
        ManagementController::InfoToggled.Invoke(c.type);
        EXPECT_EQ(ui->CurrentInfo, c.type);
        EXPECT_EQ(ui->infoPanelTitleText->text, c.title) << c.panel;
        // Comparing two booleans checks both directions at once: for SQUADS, SquadsPanel must be
        // active and the other seven must be inactive.
        for (engine::Widget* panel : panels) EXPECT_EQ(panel->activeSelf(), panel->name == c.panel) << c.panel;
    }
    ManagementController::InfoToggled.Invoke(InfoType::NONE);
    for (engine::Widget* panel : panels) EXPECT_FALSE(panel->activeSelf()) << "NONE closes " << panel->name;
    // NONE is a legal argument with an empty title, while a value that has no title throws instead
    // of quietly giving an empty one.
    EXPECT_EQ(ManagementUI::GetInfoPanelTitle(InfoType::NONE), "");
    EXPECT_THROW(ManagementUI::GetInfoPanelTitle(static_cast<InfoType>(12)), std::out_of_range);
}

TEST_F(Shell, LeavingIncidentStatsOrDistrictsKeepsAnOpenShop) {
    const struct {
        InfoType from;
        bool shopStays;
    } kCases[] = {
        {InfoType::INCIDENTS_STATS, true}, {InfoType::DISTRICTS, true}, {InfoType::SQUADS, false},
        {InfoType::MAIL, false},           {InfoType::FACILITIES, false},
    };
    // Each round enters the starting panel, opens the shop and only then leaves for OBJECTIVES.
    // The shop is opened again every time because the rounds before may have left it open or
    // closed.
    for (const auto& c : kCases) {
        ManagementController::InfoToggled.Invoke(c.from);
        ManagementController::ShopToggled.Invoke(ShopType::TEAMMEMBERS);
        // Without this assertion the cases that expect a closed shop would also pass if the shop
        // had never opened.
        ASSERT_TRUE(ui->teamMemberShopPanel->activeSelf());
        ManagementController::InfoToggled.Invoke(InfoType::OBJECTIVES);
        EXPECT_EQ(ui->teamMemberShopPanel->activeSelf(), c.shopStays) << Name(c.from);
    }
}

TEST_F(Shell, OneShopAtATimeAndNoneClosesThemAll) {
    const std::pair<ShopType, engine::Widget*> kShops[] = {
        {ShopType::VEHICLES, ui->vehicleShopPanel.get()},       {ShopType::TEAMMEMBERS, ui->teamMemberShopPanel.get()},
        {ShopType::GEARS, ui->gearShopPanel.get()},             {ShopType::PREDEFINED_SQUADS, ui->predefinedSquadsPanel.get()},
        {ShopType::GEAR_EDITOR, ui->customGearShopPanel.get()},
    };
    // No NONE is sent between the rounds, so opening one shop must itself close the one before.
    // Each round expects one active panel and four inactive ones.
    for (const auto& [type, shown] : kShops) {
        ManagementController::ShopToggled.Invoke(type);
        for (const auto& [other, panel] : kShops) EXPECT_EQ(panel->activeSelf(), panel == shown) << Name(type);
    }
    ManagementController::ShopToggled.Invoke(ShopType::NONE);
    for (const auto& [other, panel] : kShops) EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Shell, TheFadeReachesFullOpacityAfterATenthOfASecondAndHidingBlocksThePointer) {
    ASSERT_FLOAT_EQ(ui->managementGroup->alpha, 0.0f);
    controller->ShowManagementUI();
    // The pointer is let through as soon as the screen is asked to show, before a frame has run
    // and while alpha is still 0.
    EXPECT_TRUE(ui->managementGroup->blocksRaycasts);
    // Three frames of 1/60 s make 0.05 s, half of the fade, so alpha has to lie strictly between
    // its ends.
    RunFrames(3);
    EXPECT_GT(ui->managementGroup->alpha, 0.0f);
    EXPECT_LT(ui->managementGroup->alpha, 1.0f);
    RunFrames(4);  // 7 frames of 1/60 s: past 0.1 s
    EXPECT_FLOAT_EQ(ui->managementGroup->alpha, 1.0f);
    EXPECT_EQ(ui->CurrentInfo, InfoType::SQUADS);
    controller->HideManagementUI();
    // Both flags must be off straight after the call, with alpha still at 1, so a screen that is
    // fading out can no longer be clicked.
    EXPECT_FALSE(ui->managementGroup->blocksRaycasts);
    EXPECT_FALSE(ui->managementGroup->interactable);
    RunFrames(7);
    EXPECT_FLOAT_EQ(ui->managementGroup->alpha, 0.0f);
    // Hiding also closes the info panel. It is read only after the fade, so the test does not fix
    // at which moment that happens.
    EXPECT_EQ(ui->CurrentInfo, InfoType::NONE);
}

TEST_F(Shell, ButtonTitlesWidenAt300AndNarrowAt900UnitsASecond) {
    ASSERT_FALSE(ui->panelButtons.empty());
    PanelActivationButton& button = *ui->panelButtons.front();
    // The width starts from 0 and the label is set by hand, so the numbers below do not depend on
    // the first button's own title.
    button.textMaskLayoutElement->SetPreferredWidth(0);
    button.text->SetText("A title wide enough");
    const float full = button.TitleWidth();
    // A title wider than 20 keeps the first steps clear of the limits: opening for 0.05 s at 300
    // gives 15, and closing for 0.01 s at 900 takes off 9. With a narrower title, min and max
    // could pick the limit and the speed would go unchecked.
    ASSERT_GT(full, 20.0f);
    button.ShowTitle();
    button.Step(0.05f);
    EXPECT_FLOAT_EQ(button.textMaskLayoutElement->layoutElement.preferredWidth, std::min(full, 15.0f));
    // 200 steps of 0.05 s are 10 s, far more than the title needs, so a width that ran past the
    // label would show up here.
    for (int i = 0; i < 200; ++i) button.Step(0.05f);
    EXPECT_FLOAT_EQ(button.textMaskLayoutElement->layoutElement.preferredWidth, full) << "stops at the label's width";
    button.HideTitle();
    button.Step(0.01f);
    EXPECT_FLOAT_EQ(button.textMaskLayoutElement->layoutElement.preferredWidth, std::max(0.0f, full - 9.0f));
    for (int i = 0; i < 200; ++i) button.Step(0.05f);
    EXPECT_FLOAT_EQ(button.textMaskLayoutElement->layoutElement.preferredWidth, 0.0f);
    // The event marks the button of its own panel only.
    ManagementController::InfoToggled.Invoke(button.infoType);
    // The flags are read before another Step, so they show what the event handler did and not the
    // progress of the animation.
    EXPECT_TRUE(button.showing);
    EXPECT_EQ(PanelActivationButton::_lastOpenPanelActivationButton, &button);
    ManagementController::InfoToggled.Invoke(InfoType::NONE);
    EXPECT_TRUE(button.hiding);
}

TEST_F(Shell, TheHamburgerMenuOffersItsTwoOptionsAndQuitToMenuAsksTheLeaveQuestion) {
    // The recorder keeps the question's text and drops both callbacks. The question is therefore
    // never answered, and the test stays where it is after pressing the quit option.
    struct RecordingDialog : IDialog {
        void CreatePopUpWindow(const std::string& text, std::function<void()>, std::function<void()>,
                               const std::string&, const std::string&) override {
            asked.push_back(text);
        }
        std::vector<std::string> asked;
    } dialog;
    SeamSwap dialogSwap(GameStateServices::dialog, &dialog);
    SceneLoader::Create();
    duty.mode = GameMode::DUTY;
    controller->ShowManagementUI();
    ASSERT_TRUE(ui->hamburgerMenu);
    engine::Widget& content = *ui->hamburgerMenu->content;
    EXPECT_FALSE(content.activeSelf());
    ui->hamburgerMenu->button->Press();
    EXPECT_TRUE(content.activeSelf());
    // The casts below are unchecked and rely on this layout: each child of the list is a button
    // whose first child is its text. Changing the order or nesting of the options means changing
    // these lines as well.
    ASSERT_EQ(content.childCount(), 2);
    EXPECT_EQ(static_cast<engine::Text*>(content.GetChild(0)->GetChild(0))->text, "QUIT TO MAIN MENU");
    EXPECT_EQ(static_cast<engine::Text*>(content.GetChild(1)->GetChild(0))->text, "QUIT TO DESKTOP");
    static_cast<engine::Button*>(content.GetChild(0))->Press();
    EXPECT_EQ(dialog.asked.size(), 1u) << "leaving goes through the scene loader's back-to-menu question";
    EXPECT_FALSE(content.activeSelf()) << "the option closes the list";
    // The hamburger button itself opens the escape menu and forbids swiping.
    SceneLoader* loader = SceneLoader::instance();
    ASSERT_TRUE(loader);
    // The state is remembered and compared for a change, so the test need not assume whether the
    // escape menu starts active.
    const bool escBefore = loader->IsEscActive();
    // This is the controller's own button, not the one pressed above, which only opened the list
    // of options.
    controller->hamburgerBtn->Press();
    EXPECT_NE(loader->IsEscActive(), escBefore);
    EXPECT_FALSE(controller->canSwipeBetweenPanel);
}

}  // namespace
