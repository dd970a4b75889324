/*
 * Checks the two text columns of the duty summary, labels in details and values in statistics, for
 * the last duty and for all duties. Fixture supplies the counted results and Game the figures of
 * the running game; SummaryStatistics::Create joins both, and its general flag picks the set of
 * rows. The tests compare whole columns once, then vary difficulty, campaign, public order and
 * profit, and finally the efficiency limit. SummaryStatisticsTest switches LEManager to showing
 * keys, so labels are compared as keys and need no language file.
 */
#include "ui/management/summary/SummaryStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/game/LevelData.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/StatisticInfo.h"
#include "model/statistics/Statistics.h"

namespace {

// One duty: 5 incidents, 3 solved, the five lines 2/1/0/1/4, reputation
// 12.5, half the obtainable reputation collected, fines 150, rewards 400.
Statistics Fixture() {
    Statistics s;
    // Created anew on each call: the list holds a shared pointer, so a common counter would carry
    // changes from one Statistics to the next.
    auto counter = std::make_shared<IncidentStats>();
    // The 5 occurrences less the 3 resolved give the 2 shown as unresolved.
    counter->occurrences = 5;
    counter->resolved = 3;
    // Hospitalized is not set, so its line shows the default 0 between billed and dead.
    counter->info->imprisoned->value = 2;
    counter->info->billed->value = 1;
    counter->info->dead->value = 1;
    counter->info->healed->value = 4;
    s.incidentsStats.push_back(counter);
    s.opinion = 12.5f;
    // Efficiency is collected over obtainable reputation: 5 / 10 gives "50.00%".
    s.maxReputationToGet = 10;
    s.collectedPositivelyReputation = 5;
    s.ticketsGivenValue = 150;
    s.missionRewards = 400;
    s.overtimePenalty = 0;
    return s;
}

// HARD is the default because it brings the overtime row, so the full comparison covers that line
// too.
SummaryGameFigures Game(LevelData::Dificulty difficulty = LevelData::Dificulty::HARD) {
    SummaryGameFigures g;
    g.hasGame = true;
    g.difficulty = difficulty;
    // Appears as the number of duties in the general columns and in the message about too high
    // efficiency.
    g.dutyNumber = 4;
    g.baseIncome = 7000;
    g.salaries = 1200;
    g.maintenance = 300;
    // Deliberately not the sum of the other amounts, 7000 + 400 + 150 - 1200 - 300 = 6050, so a
    // 2500 in the column shows that the given profit is printed and not worked out anew.
    g.totalProfit = 2500;
    // Takes whole percent: 50 gives 5 points, and 100 gives 10.
    g.careerPointsForEfficiency = [](int32_t p) { return p / 10; };
    return g;
}

// Uses the same formatter as the columns are expected to, so the tests don't fix how an amount or
// its currency is written.
std::string M(int32_t amount) { return CurrencyCharacters::GetFormattedAmount(amount); }

class SummaryStatisticsTest : public ::testing::Test {
protected:
    // The flag is static and shared by all tests of the program. TearDown resets it even when a
    // test stops at a failure.
    void SetUp() override { LEManager::debugShowKey = true; }
    void TearDown() override { LEManager::debugShowKey = false; }
};

// Indents the sub-lines of the label column; the values carry no indent. Being a std::string, it
// also lets the literals around it be joined with +.
const std::string kPad = "          ";

TEST_F(SummaryStatisticsTest, BothColumnsOfTheDutyAndOfAllDuties) {
    Statistics duty = Fixture();
    // The false asks for the last duty: incomes and costs are listed one by one, and there is no
    // line for duties or expected efficiency.
    const SummaryColumns last = SummaryStatistics::Create(duty, false, Game());
    EXPECT_EQ(last.details,
              "text.descriptions.Total incidents\n\n" + kPad + "text.descriptions.In jail\n" + kPad +
                  "text.descriptions.Billed\n" + kPad + "text.descriptions.Hospitalized\n" + kPad +
                  "text.descriptions.Preventable deaths\n" + kPad + "text.descriptions.Healed / Assisted\n" + kPad +
                  "text.descriptions.Reputation\n"
                  "text.descriptions.Unresolved incidents\n"
                  "text.descriptions.Efficiency\n"
                  "text.descriptions.DutySummaryCareerPoints\n"
                  "\n<b>text.descriptions.Finances</b>\n" +
                  kPad + "text.descriptions.Base income\n" + kPad + "text.descriptions.Rewards\n" + kPad +
                  "text.descriptions.Fines\n" + kPad + "text.descriptions.DutySummaryUpkeep\n" + kPad +
                  "text.descriptions.Vehicle maintenance\n" + kPad + "text.descriptions.OvertimePenalty\n" + kPad +
                  "text.descriptions.Total profit\n");
    // White values and green ones differ just in the colour. The sign stands inside the colour
    // tag, before the amount, and costs carry their minus even at zero, as the overtime penalty
    // shows.
    auto w = [](const std::string& v, const std::string& sign = "") { return "<color=#FFFFFF>" + sign + v + "</color>\n"; };
    auto g = [](const std::string& v, const std::string& sign) { return "<color=#0feabb>" + sign + v + "</color>\n"; };
    // The blank line under the total stands in both columns.
    EXPECT_EQ(last.statistics, w("3") + "\n" + w("2") + w("1") + w("0") + w("1") + w("4") + w("12.5") + w("2") + w("50.00%") +
                                   g("5", "+") + "\n\n" + w(M(7000)) + w(M(400)) + w(M(150)) + w(M(1200), "-") +
                                   w(M(300), "-") + w(M(0), "-") + g(M(2500), "+"));

    Statistics all = Fixture();
    // For all duties the unresolved incidents appear twice, once indented under the total and once
    // further down, and of the finances just the fines remain.
    const SummaryColumns general = SummaryStatistics::Create(all, true, Game());
    EXPECT_EQ(general.details,
              "text.descriptions.Total incidents\n\n" + kPad + "text.descriptions.Unresolved incidents\n" + kPad +
                  "text.descriptions.Duties\n" + kPad + "text.descriptions.In jail\n" + kPad +
                  "text.descriptions.Billed\n" + kPad + "text.descriptions.Hospitalized\n" + kPad +
                  "text.descriptions.Preventable deaths\n" + kPad + "text.descriptions.Healed / Assisted\n" + kPad +
                  "text.descriptions.Reputation\n"
                  "text.descriptions.Unresolved incidents\n"
                  "text.descriptions.Efficiency\n"
                  "text.descriptions.DutySummaryCareerPoints\n" +
                  kPad + "text.descriptions.Expected efficiency\n"
                  "\n<b>text.descriptions.Finances</b>\n" +
                  kPad + "text.descriptions.Fines\n");
    // The 4 after the first 2 is the duty number from Game. The two bare line breaks before the
    // fines stand beside the blank line and the Finances heading, which have no value of their
    // own.
    EXPECT_EQ(general.statistics, w("3") + "\n" + w("2") + w("4") + w("2") + w("1") + w("0") + w("1") + w("4") + w("12.5") +
                                      w("2") + w("50.00%") + g("5", "+") + w("0") + "\n\n" + w(M(150)));
}

TEST_F(SummaryStatisticsTest, RowsThatDependOnTheGame) {
    using D = LevelData::Dificulty;
    // The profits 1, 0 and -40 mark the border of the plus sign: 1 gets it, 0 and the loss don't.
    // Overtime is expected on HARD and EXPERT, the career line outside the campaign.
    const struct {
        const char* name;
        D difficulty;
        bool campaign, publicOrder;
        int32_t profit;
        bool overtimeRow, careerRow;
        const char* reputationKey;
        const char* profitLine;
    } kCases[] = {
        {"NORMAL: no overtime", D::NORMAL, false, false, 2500, false, true, "Reputation", "<color=#0feabb>+"},
        {"EASY: no overtime", D::EASY, false, false, 1, false, true, "Reputation", "<color=#0feabb>+"},
        {"EXPERT: overtime", D::EXPERT, false, false, 0, true, true, "Reputation", "<color=#0feabb>"},
        {"a loss has no sign", D::HARD, false, false, -40, true, true, "Reputation", "<color=#0feabb>"},
        {"campaign: no career line", D::HARD, true, false, 10, true, false, "Reputation", "<color=#0feabb>+"},
        {"public order", D::HARD, false, true, 10, true, true, "PublicOrder", "<color=#0feabb>+"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SummaryGameFigures game = Game(c.difficulty);
        game.campaign = c.campaign;
        game.publicOrder = c.publicOrder;
        game.totalProfit = c.profit;
        Statistics s = Fixture();
        const SummaryColumns last = SummaryStatistics::Create(s, false, game);
        EXPECT_EQ(last.details.find("OvertimePenalty") != std::string::npos, c.overtimeRow);
        EXPECT_EQ(last.details.find("DutySummaryCareerPoints") != std::string::npos, c.careerRow);
        // Prefix and line break are part of the search, so the key has to match as a whole and not
        // as a piece of a longer one.
        EXPECT_NE(last.details.find(std::string("text.descriptions.") + c.reputationKey + "\n"), std::string::npos);
        const std::string profitLine = std::string(c.profitLine) + M(c.profit) + "</color>\n";
        // The profit is the last line of a duty's values, so looking at the end is enough and the
        // lines above may differ between cases.
        EXPECT_TRUE(last.statistics.ends_with(profitLine)) << last.statistics;
    }
}

TEST_F(SummaryStatisticsTest, EfficiencyOverAHundredIsShownClampedAndLogged) {
    // Must stand before Create, which writes the message while it builds the columns.
    engine::LogCapture log;
    Statistics s = Fixture();
    s.collectedPositivelyReputation = 12;  // 120 %
    const SummaryColumns last = SummaryStatistics::Create(s, false, Game());
    // Both lines are searched as one text, so the points must follow from the limited value: 100 /
    // 10 = 10, where 120 would have given 12.
    EXPECT_NE(last.statistics.find("<color=#FFFFFF>100.00%</color>\n<color=#0feabb>+10</color>"), std::string::npos)
        << last.statistics;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Efficiency was over 100, DutyNumber 4"));
    // Asking for the points directly applies the same limit as the column does.
    EXPECT_EQ(SummaryStatistics::CareerPoints(s, Game()), 10);

    engine::LogCapture none;
    // Nothing is filled in, so there is no duty to name and the message is expected with -1.
    SummaryGameFigures noGame;
    Statistics t = Fixture();
    t.collectedPositivelyReputation = 12;
    const SummaryColumns withoutGame = SummaryStatistics::Create(t, false, noGame);
    EXPECT_TRUE(none.Contains(engine::LogLevel::Error, "Efficiency was over 100, DutyNumber -1"));
    EXPECT_EQ(withoutGame.details.find("DutySummaryCareerPoints"), std::string::npos) << "no game: no career line";
}

}  // namespace

// The columns are two separate texts, so a line missing in one would put each later value beside
// the wrong label. With these figures both have 20 line breaks for the last duty and 17 for all
// duties. Equal counts don't prove the order of the values; the full comparison above does that. A
// new row must therefore be added to both columns under the same condition.
TEST_F(SummaryStatisticsTest, EveryValueStandsOnItsLabelsLine) {
    for (bool general : {false, true}) {
        SCOPED_TRACE(general ? "all duties" : "last duty");
        Statistics s = Fixture();
        const SummaryColumns c = SummaryStatistics::Create(s, general, Game());
        EXPECT_EQ(std::count(c.details.begin(), c.details.end(), '\n'),
                  std::count(c.statistics.begin(), c.statistics.end(), '\n'));
    }
}
