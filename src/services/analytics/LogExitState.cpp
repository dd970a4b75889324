/*
 * Keeps one tracker for the whole process and turns it into an exit event. AttachTo resets it for
 * a new game and subscribes it to the duty cycle and to call starts; the handlers then overwrite
 * status, duty and last call, and LogExit reads them.
 */
#include "services/analytics/LogExitState.h"

#include <exception>

#include "calls/window/CallWindow.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "services/analytics/AnalyticsAlphaEvents.h"
#include "services/analytics/AnalyticsClient.h"

namespace {
LogExitState current;
}

LogExitState& LogExitState::Current() { return current; }

void LogExitState::AttachTo(GameManager* manager) {
    // Assigned in place, so references from Current() stay valid. With a null manager the tracker
    // is still reset, to Starting and duty 0.
    current = LogExitState();
    if (!manager) return;
    // Tied to the controller: they end with it.
    CallWindow::CallStarting.Subscribe(
        manager, [](const std::string& id, CallWindow::StartCallEventArgs&) { current.NewCall(id); });
    manager->ManagementStarted.Subscribe(manager, [](int32_t) { current.OnManagementStarted(); });
    manager->DutyStarted.Subscribe(manager, [] { current.OnDutyStarted(); });
    manager->DutyEnded.Subscribe(manager, [] { current.OnDutyEnded(); });
}

void LogExitState::OnManagementStarted() {
    currentDuty = LevelDataHelper::DutyNumber() + 1;
    currentStatus = "Management";
}

void LogExitState::OnDutyStarted() {
    currentDuty = LevelDataHelper::DutyNumber() + 1;
    currentStatus = "Duty";
}

void LogExitState::SetSummaryStatus(const std::string& status) {
    // Taken without the one added in the handlers above: with DutyNumber() at 5, a summary reports
    // Duty5 but a running duty reports Duty6.
    currentDuty = LevelDataHelper::DutyNumber();
    currentStatus = status;
}

void LogExitState::LogExit(bool exitToMenu) const {
    try {
        AnalyticsClient* client = AnalyticsClient::Instance();
        // Thrown into the catch below, so a missing client ends as a warning too.
        if (!client) throw std::runtime_error("no analytics client");
        std::string label = currentStatus;
        if (!lastCall.empty()) label += "/" + lastCall;
        client->SendEvent(exitToMenu ? "Alpha - Exit to menu" : "Alpha - Exit game",
                          AnalyticsAlphaEvents::DutyTag(currentDuty), label, 0);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Error during sending analytics: ") + e.what());
    }
}
