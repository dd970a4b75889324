#pragma once
// The analytics seams of the libraries below, each sending through the
// game's analytics client when there is one.
#include <cstdint>
#include <memory>
#include <string>

#include "mapdata/web/MapAnalytics.h"
#include "start/DutyPlatform.h"
#include "start/StartServices.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/toolkit/services/ToolkitServices.h"

class AnalyticsClient;

class MenuAnalytics : public IMenuAnalytics {
public:
    void LogChosenCity(const std::string& name) override;
    void ReportEvent(const std::string& category, const std::string& action, const std::string& label,
                     int value) override;
};

// The map loading's timings, as events of their category and name.
class MapLoadingAnalytics : public IMapAnalytics {
public:
    void Timing(const std::string& category, int64_t interval, const std::string& name,
                const std::string& label) override;
};

class StartAnalytics : public IStartAnalytics {
public:
    void Event(const std::string& category, const std::string& action, const std::string& label,
               int64_t value) override;
};

class ToolkitAnalytics : public IToolkitAnalytics {
public:
    void Event(const std::string& category, const std::string& action, const std::string& label,
               int64_t value) override;
};

// The duty cycle's analytics and exit tracker.
class DutyAnalytics : public IDutyAnalytics {
public:
    bool AnalyticsPresent() const override;
    void LogDutyEfficiency(float efficiency, int32_t dutyNumber, const std::string& city) override;
    void LogDutyResult(DutySummaryState state, int32_t dutyNumber, const std::string& city) override;
    void LogDutyWallTimeDuration(float seconds, int32_t dutyNumber, const std::string& city) override;
    void LogScenarioResult(DutySummaryState state, int32_t dutyNumber, const std::string& label) override;
    void AnalyticsEvent(const std::string& category, const std::string& action, const std::string& label,
                        int64_t value) override;
    void SetSummaryStatus(const std::string& status) override;
    void LogExit(bool exitToMenu) override;
};

// The game's client from the configured address (none when it names none),
// made once; the version is the build's short version with "a".
void StartAnalyticsClient(const std::string& address);
