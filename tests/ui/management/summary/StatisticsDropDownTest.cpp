// The statistics button's menu: its two options open the general statistics
// and the whole city's incident statistics, and the statistics button stays
// lit while the menu is open or a statistics tab is shown.
#include <gtest/gtest.h>

#include <optional>

#include "city/view/ViewData.h"
#include "engine/ui/Text.h"
#include "model/game/ModelServicesSwap.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/shell/PanelActivationButton.h"
#include "ui/management/summary/IncidentStatsPanel.h"
#include "ui/management/summary/StatisticsDropDown.h"

namespace {

// The screen's answer to the model's "open the incident statistics".
class OpensIncidentStats : public IModelScreens {
public:
    void ShowIncidentStats(std::optional<int64_t> districtId, bool withoutSelectingDistrict) override {
        if (ManagementController* c = ManagementController::instance())
            c->ShowIncidentStats(districtId, withoutSelectingDistrict);
    }
};

class StatisticsMenu : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        previous.emplace(std::make_shared<OpensIncidentStats>());
        incidents = IncidentsPanel::Build(*controller->gameObject(), *ui->incidentStatsPanel);
        menu = StatisticsDropDown::Build(*ui, *controller);
        ASSERT_TRUE(menu && menu->activationButton && menu->button);
        ui->ToggleManagementUI(true);
        RunSeconds(0.4f);
    }
    void TearDown() override {
        menu.reset();
        previous.reset();
        ViewData::SetSelectedDistrictStatistic(nullptr);
        ManagementFixture::TearDown();
    }
    engine::Button& Option(const std::string& name) {
        auto* option = dynamic_cast<engine::Button*>(menu->content->Find(name));
        EXPECT_TRUE(option) << name;
        return *option;
    }
    bool Lit() const { return menu->activationButton->icon->color == menu->activationButton->HighlightMaterial; }
    std::optional<ModelServicesSwap<OpensIncidentStats>> previous;
    IncidentsPanel* incidents = nullptr;
    std::unique_ptr<StatisticsDropDown> menu;
};

TEST_F(StatisticsMenu, TheOptionsOpenTheGeneralAndTheCitysIncidentStatistics) {
    EXPECT_EQ(menu->activationButton->button, controller->statisticsPanelButton);
    ASSERT_EQ(menu->content->childCount(), 2);
    EXPECT_EQ(dynamic_cast<engine::Text*>(Option("GeneralStatistics").Find("Text"))->text, "GENERAL STATISTICS");
    EXPECT_EQ(dynamic_cast<engine::Text*>(Option("IncidentsStats").Find("Text"))->text, "INCIDENTS STATS");

    // A district was chosen for the statistics before: the option shows the city.
    incidents->shownDistrict = 7;
    menu->button->onClick.Invoke();
    ASSERT_TRUE(menu->content->activeSelf());
    Option("IncidentsStats").onClick.Invoke();
    EXPECT_FALSE(menu->content->activeSelf()) << "an option closes the menu";
    EXPECT_EQ(ui->CurrentInfo, InfoType::INCIDENTS_STATS);
    EXPECT_EQ(incidents->shownDistrict, std::nullopt);
    EXPECT_EQ(ViewData::SelectedDistrictStatistic(), nullptr);
    EXPECT_TRUE(Lit()) << "the incident statistics keep the statistics button lit";
    LevelDataHelper::ShowIncidentsPerDistrict(7, true);
    EXPECT_TRUE(Lit()) << "also over another district's figures";

    menu->button->onClick.Invoke();
    Option("GeneralStatistics").onClick.Invoke();
    EXPECT_EQ(ui->CurrentInfo, InfoType::GENERAL_STATS);
    EXPECT_FALSE(menu->content->activeSelf());
}

// Opening lights the button; closing puts the light out only when no
// statistics tab is shown.
TEST_F(StatisticsMenu, ClosingKeepsTheLightOnlyOverAShownStatisticsTab) {
    struct Case {
        InfoType shown;
        bool litAfterClosing;
    };
    for (const Case& c : {Case{InfoType::SQUADS, false}, Case{InfoType::GENERAL_STATS, true},
                          Case{InfoType::INCIDENTS_STATS, true}}) {
        SCOPED_TRACE(Name(c.shown));
        ManagementController::InfoToggled.Invoke(c.shown);
        menu->ChangeState();
        EXPECT_TRUE(menu->content->activeSelf());
        EXPECT_TRUE(Lit());
        menu->ChangeState();
        EXPECT_FALSE(menu->content->activeSelf());
        EXPECT_EQ(Lit(), c.litAfterClosing);
    }
}

// The menu opens under the statistics button, whose own press still opens
// the general statistics without the menu.
TEST_F(StatisticsMenu, TheMenuOpensUnderTheStatisticsButtonWhoseOwnPressStaysTheGeneralTab) {
    menu->ChangeState();
    const engine::Rect under = controller->statisticsPanelButton->canvasRect();
    EXPECT_FLOAT_EQ(menu->content->anchoredPosition.x, under.center().x);
    EXPECT_LT(menu->content->anchoredPosition.y, under.yMin());
    menu->ChangeState();

    controller->statisticsPanelButton->onClick.Invoke();
    EXPECT_EQ(ui->CurrentInfo, InfoType::GENERAL_STATS);
    EXPECT_FALSE(menu->content->activeSelf());
}

}  // namespace

namespace {

float Luminance(const engine::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(StatisticsMenu, TheMenusArrowStandsOutFromItsButton) {
    auto* sign = dynamic_cast<engine::Text*>(menu->button->Find("Text"));
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->text.empty());
    // Light on dark, as the screen's other captions.
    EXPECT_GT(Luminance(sign->color) - Luminance(menu->button->color), 0.5f);
}

}  // namespace
