/*
 * Turns a duty's or the whole career's statistics into two parallel strings, labels and values,
 * for two texts shown side by side. CurrentGame copies what is needed from the running game into
 * plain figures, and Create combines these with the Statistics, so Create reads the level data
 * through those figures alone. Rows are added in display order through Columns, which puts one
 * line into both strings at a time. The alignment on screen rests on equal line counts, so a line
 * added to one string needs a partner in the other.
 */
#include "ui/management/summary/SummaryStatistics.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "engine/log/Log.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/StatisticInfo.h"
#include "model/statistics/Statistics.h"

namespace {

std::string Text(const std::string& key) { return GameStateServices::Text(key); }

std::string Money(int32_t amount) { return CurrencyCharacters::GetFormattedAmount(amount); }

// The default text form of the reputation: no trailing zeros, no exponent
// for ordinary values.
std::string FloatText(float value) { return fmt::format("{}", value); }

class Columns {
public:
    void Row(const std::string& key, bool indent, const std::string& value, const char* colour = SummaryStatistics::kWhite,
             const char* sign = "") {
        details_ += SummaryStatistics::LabelLine(Text(key), !indent);
        values_ += SummaryStatistics::ValueLine(value, colour, sign);
    }
    // Appends ready-made text for lines that do not fit Row. The caller must pass the same number
    // of line breaks in both arguments.
    void Raw(const std::string& detail, const std::string& value) {
        details_ += detail;
        values_ += value;
    }
    // Moves the strings out, so the builder is finished after this call.
    SummaryColumns Take() { return {std::move(details_), std::move(values_)}; }

private:
    std::string details_;
    std::string values_;
};

}  // namespace

SummaryGameFigures SummaryGameFigures::CurrentGame() {
    SummaryGameFigures figures;
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Set before the early return, so the function is usable even when there is no game.
    figures.careerPointsForEfficiency = [](int32_t p) { return LevelDataHelper::GetCareerPointsFromEfficincy(p); };
    if (!game) return figures;
    figures.hasGame = true;
    // A game without campaign data counts as not being a campaign.
    figures.campaign = game->campaignData && game->campaignData->isCampaignPlay;
    figures.publicOrder = game->publicOrder;
    figures.difficulty = game->dificulty;
    figures.dutyNumber = game->dutyNumber;
    figures.baseIncome = game->baseIncome;
    figures.salaries = LevelDataHelper::GetMembersSalaries(false);
    figures.maintenance = LevelDataHelper::GetVehiclesMaintenance(false);
    figures.totalProfit = LevelDataHelper::GetTotalProfit();
    return figures;
}

// Indented labels get ten leading spaces; note that the flag asks for the padding to be left out,
// the reverse of Row's indent.
std::string SummaryStatistics::LabelLine(const std::string& text, bool withoutPadLeft) {
    return fmt::format("{}{}\n", withoutPadLeft ? "" : "          ", text);
}

// The sign is put in front of the value inside the colour: value 120 with sign + reads +120. The
// colour is a hex string such as kGreen.
std::string SummaryStatistics::ValueLine(const std::string& value, const char* colour, const char* sign) {
    return fmt::format("<color={1}>{2}{0}</color>\n", value, colour, sign);
}

float SummaryStatistics::ShownEfficiency(const Statistics& statistics) {
    // The stored efficiency is a fraction: 0.873 gives 87.3, 1.2 gives 100 and -0.1 gives 0.
    return std::clamp(statistics.OverallEfficiency() * 100.0f, 0.0f, 100.0f);
}

int32_t SummaryStatistics::CareerPoints(const Statistics& statistics, const SummaryGameFigures& game) {
    // The cast drops the decimals rather than rounding, so 87.9 percent earns the points of 87.
    // Create does the same conversion for its row, and the two must stay in step.
    return game.careerPointsForEfficiency(static_cast<int32_t>(ShownEfficiency(statistics)));
}

SummaryColumns SummaryStatistics::Create(Statistics& statistics, bool general, const SummaryGameFigures& game) {
    const bool lastDuty = !general;
    const std::shared_ptr<StatisticInfo> info = statistics.GetStatisticInfo();
    auto count = [&](const std::shared_ptr<StatsInfo>& line) {
        return std::to_string(info ? StatisticInfo::ValueOf(line) : 0);
    };
    Columns c;
    // The total stands apart with a blank line under it, in both columns so
    // that the values stay beside their labels.
    c.Raw(LabelLine(Text("text.descriptions.Total incidents") + "\n", true),
          ValueLine(std::to_string(statistics.NumberOfIncidentsResolved()), kWhite, "") + "\n");
    if (general) {
        c.Row("text.descriptions.Unresolved incidents", true, std::to_string(statistics.NumberOfIncidentsUnresolved()));
        c.Row("text.descriptions.Duties", true, std::to_string(game.dutyNumber));
    }
    // The check on info is needed here as well as in count, because info->imprisoned is evaluated
    // before count runs and would dereference a null pointer.
    c.Row("text.descriptions.In jail", true, info ? count(info->imprisoned) : "0");
    c.Row("text.descriptions.Billed", true, info ? count(info->billed) : "0");
    c.Row("text.descriptions.Hospitalized", true, info ? count(info->hospitalized) : "0");
    c.Row("text.descriptions.Preventable deaths", true, info ? count(info->dead) : "0");
    c.Row("text.descriptions.Healed / Assisted", true, info ? count(info->healed) : "0");
    c.Row(game.publicOrder ? "text.descriptions.PublicOrder" : "text.descriptions.Reputation", true,
          FloatText(statistics.opinion));
    c.Row("text.descriptions.Unresolved incidents", false, std::to_string(statistics.NumberOfIncidentsUnresolved()));
    // Tests the raw value, since ShownEfficiency clamps it and would hide the excess.
    if (statistics.OverallEfficiency() * 100.0f > 100.0f)
        engine::Log::Error(fmt::format("Efficiency was over 100, DutyNumber {}", game.hasGame ? game.dutyNumber : -1));
    const float efficiency = ShownEfficiency(statistics);
    c.Row("text.descriptions.Efficiency", false, fmt::format("{:.2f}%", efficiency));
    // Career points are listed only for a running game outside the campaign.
    if (game.hasGame && !game.campaign)
        c.Row("text.descriptions.DutySummaryCareerPoints", false,
              std::to_string(game.careerPointsForEfficiency(static_cast<int32_t>(efficiency))), kGreen, "+");
    if (general) c.Row("text.descriptions.Expected efficiency", true, "0");
    // The heading has a line break before and after it, so the value side gets two breaks to keep
    // the rows below level.
    c.Raw("\n<b>" + Text("text.descriptions.Finances") + "</b>\n", "\n\n");
    if (lastDuty) {
        // Must run before the next row reads financialAwards. It updates the statistics, which is
        // why Create takes them by non-const reference. A base income of 500 with awards of 120
        // shows as 620.
        statistics.CalculateFinancialAwards();
        c.Row("text.descriptions.Base income", true, Money(game.baseIncome + statistics.financialAwards));
        c.Row("text.descriptions.Rewards", true, Money(statistics.missionRewards));
    }
    c.Row("text.descriptions.Fines", true, Money(statistics.ticketsGivenValue));
    if (lastDuty) {
        // The minus is only a prefix for display; the amount itself is passed on unchanged.
        c.Row("text.descriptions.DutySummaryUpkeep", true, Money(game.salaries), kWhite, "-");
        c.Row("text.descriptions.Vehicle maintenance", true, Money(game.maintenance), kWhite, "-");
        if (game.difficulty == LevelData::Dificulty::HARD || game.difficulty == LevelData::Dificulty::EXPERT)
            c.Row("text.descriptions.OvertimePenalty", true, Money(statistics.overtimePenalty), kWhite, "-");
        // A plus is added for a profit above zero; zero and losses get no added sign.
        c.Row("text.descriptions.Total profit", true, Money(game.totalProfit), kGreen, game.totalProfit > 0 ? "+" : "");
    }
    return c.Take();
}
