#pragma once
// A plane in distress heads for the city. Its call (air traffic control)
// places the crash site; the plane then flies in from far out on the line
// from the map's origin through the site and arrives after a fixed time. If
// the player has dealt with the site by then, the plane lands; otherwise it
// crashes. Either way the screen shakes and the outcome's follow-up
// incidents spawn around the plane.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Math.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class SpawnIncidentClusterEventAction;
class StartCallEventAction;

class PlaneCrashEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_planecrash";

    PlaneCrashEvent(const std::string& eventId, const std::string& callId);

    bool CheckPrerequisites() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }

    // What follows the call (none: the site was placed without it, and only
    // the first cut-scene plays).
    std::vector<std::shared_ptr<IEventAction>> AfterCallActions(std::shared_ptr<StartCallEventAction> callAction);
    // The crash site stands: the plane is spawned and sent to it.
    void PlanFlight();
    void PlaneArrived();
    // The plane's starting point: the site scaled by the factor, out on the
    // line from the map's origin through it; none when the site itself lies
    // outside the districts.
    static std::optional<engine::Vector3> StartPoint(engine::Vector3 site, float factor);

    PlaneCrashEventConfig config;
    std::string planeCrashCallId;
    std::string planeIncidentId;
    float distanceFromCrash = 1;
    std::shared_ptr<IncidentHolder> planeCrashIncident = std::make_shared<IncidentHolder>();
    std::shared_ptr<IncidentHolder> planeIncident = std::make_shared<IncidentHolder>();
    std::shared_ptr<SpawnIncidentClusterEventAction> spawnIncidentClusterEventAction;
    bool planeLanded = false;
    bool withCall = true;
};
