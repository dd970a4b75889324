#pragma once
// A zombie horde put on the map: an incident (reported by a call when one is
// given) whose first scene gets a moving horde of the chosen size heading the
// chosen way. Never kept in the registry: every request builds a new one.
#include <memory>
#include <string>

#include "app/config/events/EventConfig.h"
#include "engine/core/Math.h"
#include "incidents/spawner/StoryIncidents.h"
#include "story/events/ScenarioEvent.h"

class HordeEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_horde";
    static constexpr const char* kIncidentId = "rep_zombie_horde_event";

    HordeEvent(const std::string& eventId, const EventParamList& preset);

    bool DontSave() const override { return true; }
    void StartEvent() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    int32_t GetCallCount() const override { return call.empty() ? 0 : 1; }
    // The section's record for a planned size.
    static const HordeConfig& GetHordeConfig(const HordeEventConfig& section, const std::string& howMany);
    // Sets the named field of the record when the value parses for its type;
    // false (and nothing changed) otherwise.
    template <class Record>
    static bool SetConfigValue(const std::string& name, const std::string& value, Record& record);
    void SetHorde();

    engine::Vector3 direction{};
    std::string call;
    HordeConfig config;
    std::shared_ptr<IncidentHolder> incident = std::make_shared<IncidentHolder>();
};
