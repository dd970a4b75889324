#pragma once
// The campaign's final chase: after its call the fugitives' scene runs from
// a given map cell towards the border road on the side the caller names
// ("w"), while the chase counts its runaway scenes, those solved and the
// president's death (FinalChase). A story module starts it with the cell;
// built alone it does nothing. A tenth of the duty after the start, a chase
// still on the map plays the escape warning.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "mapdata/poi/Location.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class FinalChaseEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_final_chase";
    // The scene of the chase call's incident that runs.
    static constexpr const char* kRunningScene = "runningScene";

    FinalChaseEvent(const std::string& eventId, std::string callId);

    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }

    // A point 1000 units out opposite the direction, so that the border road
    // farthest from it lies in the direction; the zero point (logged) for an
    // unknown direction.
    static engine::Vector3 GetFinalPosition(const std::string& direction);

    std::string _callId;
    float delayBeforeStart = 0;
    std::shared_ptr<IncidentHolder> finalChaseIncident = std::make_shared<IncidentHolder>();
    std::optional<Location> startingLocation;

private:
    void PlayFinalChaseStartSound();
    static engine::Routine PlayFinalChaseAlmostEscapedSound(std::shared_ptr<IncidentHolder> chase, float wait);
    static engine::Routine PlayFinalChaseEndSound(std::shared_ptr<IncidentHolder> chase);
    static bool ChaseOnMap(const IncidentHolder& chase);

    engine::RoutineHandle escapeWarning_;
};
