#pragma once
// What the duty cycle asks of saves, progress, videos, achievements and the
// game states: the autosaves at management and duty start, the backup copy
// after a Continue, the principal stage in the global progress, cut-scenes
// through the gameplay scene's video manager, the honour achievement and the
// way back to the main menu. The game's one IDutyPlatform object: analytics
// and the exit tracker live in a library above, reached through `analytics`.
#include "engine/core/Seam.h"
#include "model/duty/DutyServices.h"

// The duty cycle's analytics and exit tracker.
class IDutyAnalytics {
public:
    virtual ~IDutyAnalytics() = default;
    virtual bool AnalyticsPresent() const {
        SeamBase::DefaultReached("IDutyAnalytics::AnalyticsPresent");
        return false;
    }
    virtual void LogDutyEfficiency(float /*efficiency*/, int32_t /*dutyNumber*/, const std::string& /*city*/) {
        SeamBase::DefaultReached("IDutyAnalytics::LogDutyEfficiency");
    }
    virtual void LogDutyResult(DutySummaryState, int32_t /*dutyNumber*/, const std::string& /*city*/) {
        SeamBase::DefaultReached("IDutyAnalytics::LogDutyResult");
    }
    virtual void LogDutyWallTimeDuration(float /*seconds*/, int32_t /*dutyNumber*/, const std::string& /*city*/) {
        SeamBase::DefaultReached("IDutyAnalytics::LogDutyWallTimeDuration");
    }
    virtual void LogScenarioResult(DutySummaryState, int32_t /*dutyNumber*/, const std::string& /*label*/) {
        SeamBase::DefaultReached("IDutyAnalytics::LogScenarioResult");
    }
    virtual void AnalyticsEvent(const std::string& /*category*/, const std::string& /*action*/,
                                const std::string& /*label*/, int64_t /*value*/) {
        SeamBase::DefaultReached("IDutyAnalytics::AnalyticsEvent");
    }
    virtual void SetSummaryStatus(const std::string& /*status*/) {
        SeamBase::DefaultReached("IDutyAnalytics::SetSummaryStatus");
    }
    virtual void LogExit(bool /*exitToMenu*/) { SeamBase::DefaultReached("IDutyAnalytics::LogExit"); }
};

class DutyPlatform : public IDutyPlatform {
public:
    void Autosave(LevelData& game) override;
    void BackupAfterContinue() override;
    void UnlockPrincipalInGlobalProgress() override;
    void PlayVideo(const std::string& name, std::function<void()> onEnd) override;
    void GrantAchivHonor() override;
    void ExitToMainMenu() override;

    bool AnalyticsPresent() const override { return analytics.Get().AnalyticsPresent(); }
    void LogDutyEfficiency(float efficiency, int32_t dutyNumber, const std::string& city) override {
        analytics.Get().LogDutyEfficiency(efficiency, dutyNumber, city);
    }
    void LogDutyResult(DutySummaryState state, int32_t dutyNumber, const std::string& city) override {
        analytics.Get().LogDutyResult(state, dutyNumber, city);
    }
    void LogDutyWallTimeDuration(float seconds, int32_t dutyNumber, const std::string& city) override {
        analytics.Get().LogDutyWallTimeDuration(seconds, dutyNumber, city);
    }
    void LogScenarioResult(DutySummaryState state, int32_t dutyNumber, const std::string& label) override {
        analytics.Get().LogScenarioResult(state, dutyNumber, label);
    }
    void AnalyticsEvent(const std::string& category, const std::string& action, const std::string& label,
                        int64_t value) override {
        analytics.Get().AnalyticsEvent(category, action, label, value);
    }
    void SetSummaryStatus(const std::string& status) override { analytics.Get().SetSummaryStatus(status); }
    void LogExit(bool exitToMenu) override { analytics.Get().LogExit(exitToMenu); }

    static Seam<IDutyAnalytics> analytics;

    // Writes the game (the current one) under its autosave name, off the
    // frame (GameSaves::SaveInBackground). Throws when it has no autosave
    // name, when a save of the player's own already has that name (it is
    // never overwritten), or when the game could not be serialised; a failed
    // write is logged. The game file and its summary are each replaced whole.
    static void WriteAutosave(const LevelData& game);
};
