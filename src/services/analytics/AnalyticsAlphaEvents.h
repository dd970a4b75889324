#pragma once
// The game-progress events: the chosen city, each duty's efficiency, result
// and real-time length, a scenario's result. Each sends nothing without an
// analytics client.
#include <cstdint>
#include <string>

#include "model/duty/DutyServices.h"

class AnalyticsAlphaEvents {
public:
    static void LogChosenCity(const std::string& city);
    static void LogDutyEfficiency(float efficiency, int32_t dutyNumber, const std::string& city);
    static void LogDutyResult(DutySummaryState state, int32_t dutyNumber, const std::string& city);
    static void LogDutyWallTimeDuration(float seconds, int32_t dutyNumber, const std::string& city);
    static void LogScenarioResult(DutySummaryState state, int32_t dutyNumber, const std::string& label);

    // "Duty" and the number, no separator.
    static std::string DutyTag(int32_t dutyNumber) { return "Duty" + std::to_string(dutyNumber); }
};
