// The general statistics tab: the totals over the played duties and the
// running one, the people figures as plain numbers and the finances as money
// (read at each opening), a missing text titled by its id, the folding
// sections, and the refresh at every duty's end.
#include <gtest/gtest.h>

#include "app/state/LEManager.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/StatisticInfo.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/summary/GeneralStatsPanel.h"

namespace {

// Builds one finished duty with a single incident. Calls pass their figures by position: opinion,
// fines, rewards, spent, obtainable reputation, collected reputation, resolved incidents, billed
// people.
std::shared_ptr<Statistics> Duty(float opinion, int32_t fines, int32_t rewards, int32_t spent, int32_t maxRep,
                                 int32_t collected, int32_t resolved, int32_t billed) {
    auto s = std::make_shared<Statistics>();
    s->SumOpinion(opinion);
    s->SumTicketsGivenValue(fines);
    s->SumMissionRewards(rewards);
    s->SumSpentMoney(spent);
    s->SumOverallReputationToGet(maxRep);
    s->SumPositiveReputation(collected);
    auto incident = std::make_shared<IncidentStats>();
    incident->incidentId = "c_car_theft";
    // One incident more than was resolved, so the resolved share differs from the reputation
    // share. The two fixture duties give 3 of 5 resolved (60%) but 20 of 30 reputation (67%),
    // which shows which ratio the efficiency figure uses.
    incident->occurrences = resolved + 1;
    incident->resolved = resolved;
    incident->info = std::make_shared<StatisticInfo>();
    // Only the billed count is filled; the other people figures stay at 0 in the expected rows.
    incident->info->billed->value = billed;
    s->incidentsStats.push_back(incident);
    return s;
}

class GeneralStatsTab : public ManagementFixture {
protected:
    void SetUp() override {
        // Has to run first: the game, the controller and the ui used below come from the base
        // fixture.
        ManagementFixture::SetUp();
        game->dutyNumber = 2;
        game->dutiesStatistics = {Duty(12.5f, 300, 1500, 4200, 20, 15, 2, 2), Duty(4, 150, 500, 800, 10, 5, 1, 1)};
        // The running duty has spent money already.
        game->activeStatistics = std::make_shared<Statistics>();
        game->activeStatistics->SumSpentMoney(250);
        // Built after the statistics are in place, because the totals and people rows are expected
        // right away, before any opening.
        tab = GeneralStatsPanel::Build(*controller->gameObject(), *ui->generalStatsPanel);
    }
    // Reads a list as "id=value" strings in child order, skipping inactive rows and rows without
    // an element. The panel itself can be passed for the people figures, its finances member for
    // the money rows.
    static std::vector<std::string> Rows(const StatsRows& list) {
        std::vector<std::string> rows;
        // The root is held weakly; once it is gone the result is an empty list.
        if (auto root = list.ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i)
                if (auto* row = dynamic_cast<GeneralStatLabel*>(root->GetChild(i)); row && row->activeSelf() && row->Element)
                    rows.push_back(row->Element->id + "=" + row->value->text);
        return rows;
    }
    GeneralStatsPanel* tab = nullptr;
};

TEST_F(GeneralStatsTab, TheTotalsOfEveryDutyAndTheFinancesReadAtTheOpening) {
    // Opinions add up over the stored duties: 12.5 + 4.
    EXPECT_EQ(tab->reputationValue->text, "16.5");
    EXPECT_EQ(tab->caseResolvedValue->text, "3");
    EXPECT_EQ(tab->efficiencyValue->text, "67%") << "20 of 30 obtainable";
    EXPECT_EQ(tab->dutiesValue->text, "2");
    EXPECT_EQ(Rows(*tab), (std::vector<std::string>{"Billed=3", "Dead=0", "Hospitalized=0", "Healed / Assisted=0",
                                                     "In jail=0"}))
        << "people figures as plain numbers, in the model's order";
    EXPECT_TRUE(Rows(tab->finances).empty()) << "the finances wait for the tab's opening";

    ManagementController::InfoToggled.Invoke(InfoType::GENERAL_STATS);
    // Fines are 300 + 150 and rewards 1500 + 500. Money spent is 4200 + 800 from the finished
    // duties plus 250 from the running one.
    EXPECT_EQ(Rows(tab->finances),
              (std::vector<std::string>{"Fines=" + CurrencyCharacters::GetFormattedAmount(450),
                                        "Rewards=" + CurrencyCharacters::GetFormattedAmount(2000),
                                        "Money Spent=" + CurrencyCharacters::GetFormattedAmount(5250)}))
        << "money spent holds the running duty's spending";

    // Later spending shows at the next opening only.
    game->activeStatistics->SumSpentMoney(750);
    // Money Spent is the last finance row, so back() picks it.
    EXPECT_EQ(Rows(tab->finances).back(), "Money Spent=" + CurrencyCharacters::GetFormattedAmount(5250));
    ManagementController::InfoToggled.Invoke(InfoType::GENERAL_STATS);
    EXPECT_EQ(Rows(tab->finances).back(), "Money Spent=" + CurrencyCharacters::GetFormattedAmount(6000));
}

// A game loaded after the screen was built has announced no duty end: the
// opening shows its totals.
TEST_F(GeneralStatsTab, OpeningShowsTheTotalsOfAGameLoadedLater) {
    auto loaded = std::make_shared<LevelData>();
    // Differs from the single stored duty on purpose: the duties figure follows dutyNumber, not
    // the length of the list.
    loaded->dutyNumber = 5;
    loaded->dutiesStatistics = {Duty(3, 0, 0, 0, 4, 4, 6, 0)};
    loaded->activeStatistics = std::make_shared<Statistics>();
    game = loaded;
    EXPECT_EQ(tab->caseResolvedValue->text, "3") << "still the former game's";
    ManagementController::InfoToggled.Invoke(InfoType::GENERAL_STATS);
    EXPECT_EQ(tab->caseResolvedValue->text, "6");
    EXPECT_EQ(tab->efficiencyValue->text, "100%");
    EXPECT_EQ(tab->dutiesValue->text, "5");
}

TEST_F(GeneralStatsTab, ADutysEndRefreshesTheFiguresShownOrNot) {
    // A negative opinion lowers the total: 16.5 - 6.5 is shown as "10", without decimals.
    // Efficiency becomes 20 of 60, so 33%.
    game->dutiesStatistics.push_back(Duty(-6.5f, 0, 0, 0, 30, 0, 4, 0));
    game->dutyNumber = 3;
    // No opening is invoked here, so this call alone has to bring the new figures in.
    LevelDataHelper::UpdateStatistics();
    EXPECT_EQ(tab->reputationValue->text, "10");
    EXPECT_EQ(tab->caseResolvedValue->text, "7");
    EXPECT_EQ(tab->efficiencyValue->text, "33%");
    EXPECT_EQ(tab->dutiesValue->text, "3");
}

TEST_F(GeneralStatsTab, ANewGameShowsZeroEfficiencyAndEveryPeopleFigureAtZero) {
    game->dutiesStatistics.clear();
    game->activeStatistics = std::make_shared<Statistics>();
    game->dutyNumber = 0;
    LevelDataHelper::UpdateStatistics();
    // With no reputation obtainable the ratio would divide by zero; the tab shows 0% instead.
    EXPECT_EQ(tab->efficiencyValue->text, "0%");
    EXPECT_EQ(tab->caseResolvedValue->text, "0");
    EXPECT_EQ(Rows(*tab), (std::vector<std::string>{"Billed=0", "Dead=0", "Hospitalized=0", "Healed / Assisted=0",
                                                     "In jail=0"}));
}

TEST_F(GeneralStatsTab, ASectionShowsWhileItsToggleIsOnAndTheArrowTurnsBack) {
    for (auto [toggle, section] : {std::pair{tab->detailsToggle, tab->detailsSection},
                                   std::pair{tab->financesToggle, tab->financesSection}}) {
        auto* arrow = dynamic_cast<engine::Text*>(toggle->Find("Arrow"));
        ASSERT_TRUE(arrow);
        // Taken before the first toggle, as the reference for the folded state.
        const std::string folded = arrow->text;
        EXPECT_FALSE(section->activeSelf());
        // The second round proves that the arrow returns to its folded text each time instead of
        // turning further.
        for (int round = 0; round < 2; ++round) {
            toggle->SetIsOn(true);
            EXPECT_TRUE(section->activeSelf());
            EXPECT_NE(arrow->text, folded);
            toggle->SetIsOn(false);
            EXPECT_FALSE(section->activeSelf());
            EXPECT_EQ(arrow->text, folded);
        }
    }
}

TEST(GeneralStatLabel, ARowWithoutATextIsTitledByItsId) {
    // A static flag outlives a single test, so it is set here rather than relying on what ran
    // before.
    LEManager::debugShowKey = false;
    EXPECT_EQ(GeneralStatLabel::Title(StatsInfo("Money Spent", true)), "Money Spent");
    EXPECT_EQ(GeneralStatLabel::Value(StatsInfo("Billed", false)), "0");
}

}  // namespace
