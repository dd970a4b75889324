#pragma once
// A leaking nuclear-waste container: while it stands on the map further
// incidents keep breaking out around it; when it is gone, the event stops.
#include <cstdint>
#include <memory>
#include <string>

#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class KeepSpawningIncidentsEventAction;

class NuclearwasteEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_nuclearwaste";

    NuclearwasteEvent(const std::string& eventId, const std::string& callId);
    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 0; }

    std::string cistenrIncidentId;
    std::shared_ptr<IncidentHolder> chemicalsIncident = std::make_shared<IncidentHolder>();
    std::shared_ptr<KeepSpawningIncidentsEventAction> keepSpawning;

protected:
    void OnStopScenario() override;
};
