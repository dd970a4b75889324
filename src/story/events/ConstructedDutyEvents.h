#pragma once
// The events built from lists rather than by hand: a story module's calls
// and incidents of one duty, and the duty's "any" calls that fill the game's
// call budget. Each fills its queue when constructed; StartEvent does nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "story/events/ScenarioEvent.h"

class EventParams;
class StoryModule;

// One entry of a story module's list for a duty.
struct DutyEventEntry {
    std::string id;
    float timeToStart = 0;
    std::shared_ptr<EventParams> parameters;
};

class ConstructedDutyEventCalls : public ScenarioEvent {
public:
    explicit ConstructedDutyEventCalls(const std::vector<DutyEventEntry>& entries);
    void StartEvent() override {}
    int32_t GetCallCount() const override { return callsCount; }
    int32_t callsCount = 0;
};

class ConstructedDutyEventIncidents : public ScenarioEvent {
public:
    explicit ConstructedDutyEventIncidents(const std::vector<DutyEventEntry>& entries);
    void StartEvent() override {}
    // The centre of the first "cell" parameter inside the map; none without one.
    static std::optional<engine::Vector3> GetIncidentPosition(const std::shared_ptr<EventParams>& parameters);
};

class AnyCallGenerator : public ScenarioEvent {
public:
    AnyCallGenerator();
    void StartEvent() override {}
    int32_t GetCallCount() const override { return startedAnyCalls; }
    int32_t startedAnyCalls = 0;
};

// A story module's call and incident entries of duty n (counted from its start).
std::shared_ptr<ScenarioEvent> CreateStoryModuleCallsEvent(const StoryModule& module, int32_t dutyNumber);
std::shared_ptr<ScenarioEvent> CreateStoryModuleIncidentsEvent(const StoryModule& module, int32_t dutyNumber);
