#pragma once
// Two call-driven road events whose prepared scenes hold every prop and
// person a case can need: the event hides what does not belong to the drawn
// case and switches on the right on-site items once the call's scene exists.
// The bus accident (a bus, cars or a truck on a road of some class, with its
// injured) and the traffic jam (its cause, the road blocked and jammed, the
// police and technical work it needs).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mapdata/poi/Location.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class Scene;

class BusEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_bus";

    struct SceneParameters {
        std::string injuredId;
        int32_t amountOfInjured = 0;
        std::vector<std::string> onSiteBackgroundElementsIdToDeactivate;
    };

    BusEvent(const std::string& eventId, const std::string& callId);

    void FillPossibleOutcome();
    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }

    // The built-in table's parameters of a "what" answer (numbers drawn);
    // empty ones for an unknown answer.
    static SceneParameters GetSceneParameters(const std::string& what);
    // The configured entry of a "what" answer; the bus entry for an unknown one.
    static SceneParameters GetSceneParametersFromConfig(const std::string& what);
    // The "where" answer of a road class.
    static std::string WhereForRoadClass(int32_t roadClass);
    // A road point of a random district; none (and the event cannot start) without one.
    std::optional<Location> GetLocationOfIncident();
    void ChangeConversationScene();

    std::string CALL_ID;
    std::string randomWhat, randomWhere;
    SceneParameters sceneParameters;
    bool canSpawnEvent = true;
    std::shared_ptr<IncidentHolder> busIncident = std::make_shared<IncidentHolder>();
};

class TrafficEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_traffic";
    static const std::vector<std::string> firstConversationElementIds;

    TrafficEvent(const std::string& eventId, const std::string& callId);

    void FillPossibleOutcome();
    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }

    // The police work, the "what" answer, the technical works and the hidden
    // background of a cause line.
    void SetOnSiteParameter(const std::string& line);
    static int32_t GetInjuredAmount(const std::string& option);
    static float GetTrafficAmount(const std::string& option);
    void ChangeConversationScene();

    std::string randomFirstConversationElementId;
    std::string CALL_ID;
    int32_t amountOfInjured = 0;
    float amountOfTraffic = 1;
    int32_t policeWorkModifier = 0;
    std::string randomWhat;
    std::vector<std::string> techWorkToActivate;
    std::vector<std::string> onSiteBackgroundElementsToDeactivate;
    std::shared_ptr<IncidentHolder> trafficIncident = std::make_shared<IncidentHolder>();
};
