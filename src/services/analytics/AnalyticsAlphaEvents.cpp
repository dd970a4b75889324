/*
 * Turns game progress into analytics events: the methods choose category, action, label and value,
 * and the shared Send hands them to the client if one exists.
 */
#include "services/analytics/AnalyticsAlphaEvents.h"

#include "services/analytics/AnalyticsClient.h"

namespace {

void Send(const std::string& category, const std::string& action, const std::string& label, int64_t value) {
    if (AnalyticsClient* client = AnalyticsClient::Instance()) client->SendEvent(category, action, label, value);
}

// Any state other than GAMEOVER counts as 1.
int64_t Won(DutySummaryState state) { return state == DutySummaryState::GAMEOVER ? 0 : 1; }

}  // namespace

void AnalyticsAlphaEvents::LogChosenCity(const std::string& city) { Send("Chosen city", city, "", 0); }

void AnalyticsAlphaEvents::LogDutyEfficiency(float efficiency, int32_t dutyNumber, const std::string& city) {
    // The cast drops the fraction: an efficiency of 87.9 in duty 3 goes out as action Duty3 with
    // value 87.
    Send("Efficiency", DutyTag(dutyNumber), city, static_cast<int64_t>(efficiency));
}

void AnalyticsAlphaEvents::LogDutyResult(DutySummaryState state, int32_t dutyNumber, const std::string& city) {
    Send("Duty result", DutyTag(dutyNumber), city, Won(state));
}

void AnalyticsAlphaEvents::LogDutyWallTimeDuration(float seconds, int32_t dutyNumber, const std::string& city) {
    Send("WallTime", DutyTag(dutyNumber), city, static_cast<int64_t>(seconds));
}

void AnalyticsAlphaEvents::LogScenarioResult(DutySummaryState state, int32_t dutyNumber, const std::string& label) {
    // Unlike LogDutyResult, the duty tag is the label here and the scenario's own label is the
    // action.
    Send("Scenario result", label, DutyTag(dutyNumber), Won(state));
}
