#pragma once
// The two text columns of the end-of-duty statistics: labels on the left,
// values on the right, one line each per row so the columns stay aligned.
#include <cstdint>
#include <functional>
#include <string>

#include "model/game/LevelDataFwd.h"

class Statistics;

// What the rows read of the running game; CurrentGame() fills it.
struct SummaryGameFigures {
    bool hasGame = false;
    bool campaign = false;
    bool publicOrder = false;
    LevelDataDificulty difficulty = LevelDataDificulty::EASY;
    int32_t dutyNumber = -1;
    int32_t baseIncome = 0;
    int32_t salaries = 0;
    int32_t maintenance = 0;
    int32_t totalProfit = 0;
    std::function<int32_t(int32_t)> careerPointsForEfficiency = [](int32_t) { return 0; };

    static SummaryGameFigures CurrentGame();
};

struct SummaryColumns {
    std::string details;
    std::string statistics;
};

struct SummaryStatistics {
    static constexpr const char* kWhite = "#FFFFFF";
    static constexpr const char* kGreen = "#0feabb";

    // general: the all-duties text (duty count, expected efficiency, only the
    // fines of the finances); otherwise the duty just ended. Updates the
    // statistics' financial awards for the base-income row.
    static SummaryColumns Create(Statistics& statistics, bool general, const SummaryGameFigures& game);

    // The efficiency in percent, clamped to 0..100, as the line shows it.
    static float ShownEfficiency(const Statistics& statistics);
    // The career points the shown efficiency earns.
    static int32_t CareerPoints(const Statistics& statistics, const SummaryGameFigures& game);

    static std::string LabelLine(const std::string& text, bool withoutPadLeft);
    static std::string ValueLine(const std::string& value, const char* colour, const char* sign);
};
