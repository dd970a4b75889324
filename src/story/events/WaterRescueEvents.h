#pragma once
// Two happenings on the water built around one call whose incident is the
// centre: a ship in distress, around which follow-up incidents appear before
// the ship's own incident is solved, and a plane coming down, which flies to
// a deep-water point, is solved on landing and leaves rescue incidents
// around the landing point. The call's answer "how big" sizes the cluster.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Math.h"
#include "incidents/spawner/StoryIncidents.h"
#include "story/events/ScenarioEvent.h"

class IEventAction;
class SpawnIncidentClusterEventAction;
class StartCallEventAction;

class SinkingShipEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_water_sinkingship";

    SinkingShipEvent(const std::string& eventId, const EventParamList& preset);

    bool CheckPrerequisites() override;
    void StartEvent() override;
    std::vector<std::shared_ptr<IEventAction>> AfterCallActions(std::shared_ptr<StartCallEventAction> callAction);
    void SetCallVariables();
    void IncidentsSpawned();
    std::shared_ptr<Incident> LiveShip() const;

    SinkingShipEventConfig config;
    std::shared_ptr<IncidentHolder> shipIncident = std::make_shared<IncidentHolder>();
    EventSpawnIncidentsConfig howBigIncidents;
    std::shared_ptr<SpawnIncidentClusterEventAction> incidentSpawner;
};

class WaterLandingEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_water_landing";

    WaterLandingEvent(const std::string& eventId, const EventParamList& preset);

    bool CheckPrerequisites() override;
    void StartEvent() override;
    std::vector<std::shared_ptr<IEventAction>> AfterCallActions(std::shared_ptr<StartCallEventAction> callAction);
    bool FindStartingPosition();
    std::string GetHowManyBasedOnHowBig(const std::string& howBig);
    void SetStartingPosition(const std::string& when);
    void PlaneArrived();

    WaterLandingEventConfig config;
    bool planeLanded = false;
    std::shared_ptr<IncidentHolder> planeIncident = std::make_shared<IncidentHolder>();
    std::optional<engine::Vector3> landingPosition;
    EventSpawnIncidentsConfig howBigIncidents;
};
