#pragma once
// A tornado enters the city at a border road on the side the caller names,
// waits the time the caller gives, then sweeps in a straight line to the
// border road farthest from it while incidents keep appearing around it, the
// bigger the tornado the more often and the farther out. Leaving the city it
// is solved and the event stops.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "mapdata/poi/Location.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class KeepSpawningIncidentsEventAction;

class TornadoEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_tornado";

    TornadoEvent(const std::string& eventId, const std::string& callId, const EventParamList& answers);

    void FillPossibleOutcome();
    void FindPositions() override;
    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }
    void StartMovingTornado();

    static std::string GetHowDevOption(const std::string& size);
    // Game seconds before the tornado moves for a "when" option (0 and an error for another).
    static float GetDelayBeforeMovingStart(const std::string& when);
    static engine::Vector3 GetStartingPosition(const std::string& where, engine::Vector2 centre);
    void SetValueBasedOnTornadoSize(const std::string& size);

    std::string tornadoCallId;
    float delayBeforeEventStart = 333;
    std::shared_ptr<IncidentHolder> tornadoIncident = std::make_shared<IncidentHolder>();
    std::optional<Location> startingPosition;
    float delayBeforeMovingStart = 0;
    float delayBetweenIncidents = 0, maxDistanceToSpawnIncident = 0;
    std::string randomWhere, randomSize, randomWhen;
    std::shared_ptr<KeepSpawningIncidentsEventAction> keepSpawning;

protected:
    void OnStopScenario() override;

private:
    bool left_ = false, reported_ = false;
};
