#pragma once
// Small events whose whole work is to start calls or, at their start,
// incidents: one of the tutorial calls, the campaign's story call sequence,
// and a batch of an event's incidents sized by the city's career points.
#include <cstdint>
#include <memory>
#include <string>

#include "story/events/ScenarioEvent.h"

class TutorialCallEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_tutorial_call";
    TutorialCallEvent() : ScenarioEvent({}, {}) {}
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }
};

class Story1Event : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "campaign_story1";
    explicit Story1Event(const std::string& eventId) : ScenarioEvent(eventId, {}, IncidentLists::OwnScenesOnly) {}
    void StartEvent() override {}
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    int32_t GetCallCount() const override { return 2; }
};

class SpawnIncidentsOnEventStart : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_spawn_incident_on_start";
    // The tornado's incidents are dear whatever the story module says.
    static constexpr int32_t kTornadoIncidentCost = 8;
    explicit SpawnIncidentsOnEventStart(const std::string& eventId) : ScenarioEvent(eventId, {}) {}
    void StartEvent() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    int32_t GetCallCount() const override { return 0; }
    // Career points over the cost of one incident, halves to even.
    static int32_t IncidentsFor(int32_t careerPoints, float cost);

private:
    void StopIfRunning();
};
