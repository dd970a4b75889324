/*
 * Routes events from the menu, map loading, start, toolkit and duty code to one analytics client.
 * Game-progress events go through AnalyticsAlphaEvents, which fixes their categories; free-form
 * ones go through the local Send, and exits through the current game's tracker. The client is
 * looked up again on each send, so the adapters hold no state and can be used before
 * StartAnalyticsClient has run, when events are simply dropped.
 */
#include "services/analytics/AnalyticsServices.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "foundation/assets/BuildVersion.h"
#include "services/analytics/AnalyticsAlphaEvents.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/analytics/LogExitState.h"

namespace {

void Send(const std::string& category, const std::string& action, const std::string& label, int64_t value) {
    if (AnalyticsClient* client = AnalyticsClient::Instance()) client->SendEvent(category, action, label, value);
}

}  // namespace

void MenuAnalytics::LogChosenCity(const std::string& name) { AnalyticsAlphaEvents::LogChosenCity(name); }
void MenuAnalytics::ReportEvent(const std::string& category, const std::string& action, const std::string& label,
                                int value) {
    Send(category, action, label, value);
}

void MapLoadingAnalytics::Timing(const std::string& category, int64_t interval, const std::string& name,
                                 const std::string& label) {
    // The timing's name becomes the action and the interval the value, in whatever unit the caller
    // measured.
    Send(category, name, label, interval);
}

void StartAnalytics::Event(const std::string& category, const std::string& action, const std::string& label,
                           int64_t value) {
    Send(category, action, label, value);
}

void ToolkitAnalytics::Event(const std::string& category, const std::string& action, const std::string& label,
                             int64_t value) {
    Send(category, action, label, value);
}

bool DutyAnalytics::AnalyticsPresent() const { return AnalyticsClient::Instance() != nullptr; }
void DutyAnalytics::LogDutyEfficiency(float efficiency, int32_t dutyNumber, const std::string& city) {
    AnalyticsAlphaEvents::LogDutyEfficiency(efficiency, dutyNumber, city);
}
void DutyAnalytics::LogDutyResult(DutySummaryState state, int32_t dutyNumber, const std::string& city) {
    AnalyticsAlphaEvents::LogDutyResult(state, dutyNumber, city);
}
void DutyAnalytics::LogDutyWallTimeDuration(float seconds, int32_t dutyNumber, const std::string& city) {
    AnalyticsAlphaEvents::LogDutyWallTimeDuration(seconds, dutyNumber, city);
}
void DutyAnalytics::LogScenarioResult(DutySummaryState state, int32_t dutyNumber, const std::string& label) {
    AnalyticsAlphaEvents::LogScenarioResult(state, dutyNumber, label);
}
void DutyAnalytics::AnalyticsEvent(const std::string& category, const std::string& action,
                                   const std::string& label, int64_t value) {
    Send(category, action, label, value);
}
void DutyAnalytics::SetSummaryStatus(const std::string& status) { LogExitState::Current().SetSummaryStatus(status); }
void DutyAnalytics::LogExit(bool exitToMenu) { LogExitState::Current().LogExit(exitToMenu); }

void StartAnalyticsClient(const std::string& address) {
    // Owns the client behind the raw pointer that Instance() hands out; being a function static,
    // it lives on until the program exits.
    static std::unique_ptr<AnalyticsClient> client;
    if (address.empty()) {
        // Only the pointer is cleared: a client from an earlier call stays allocated, but senders
        // no longer find it.
        AnalyticsClient::SetInstance(nullptr);
        return;
    }
    std::string version = VersionCloudBuild::SHORT_VERSION();
    if (version.empty()) version = Version::GetBuildVersion();
    // A short version of 1.4 is sent as 1.4a. A second call with an address destroys the former
    // client here, so the shared pointer has to be set again right after.
    client = std::make_unique<AnalyticsClient>(address, version + "a");
    AnalyticsClient::SetInstance(client.get());
    // The host only: a path or query may carry a key.
    engine::Log::Info("Analytics sends to " + engine::net::HostOf(address));
}
