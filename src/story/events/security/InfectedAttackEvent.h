#pragma once
// Infected attack a building: a call reports zombies at a hospital, police
// station, fire station, airport, school or ordinary building, and the call's
// scene fills with fighting zombies. When the attack on a station fails the
// station is ravaged, or, at the city's last station of its kind, the duty is
// lost after a cut-scene.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "incidents/spawner/StoryIncidents.h"
#include "mapdata/poi/Location.h"
#include "mapdata/poi/PoiType.h"
#include "story/events/ScenarioEvent.h"

class IEventAction;
class POIObject;
class StartCallEventAction;

class InfectedAttackEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_inf_attack";
    static constexpr const char* kCutscene = "cutscene_last";

    InfectedAttackEvent(const std::string& eventId, const EventParamList& preset);

    // The section as read when the type was first used.
    static const LastAttackEventConfig& config();
    static const std::vector<PoiType>& POSSIBLE_LOCATIONS();
    static std::string GetAnswerForPoiType(PoiType type);
    static PoiType GetPoiType(const std::string& answer);

    void StartEvent() override;
    void SetCallLocation();
    std::vector<std::shared_ptr<IEventAction>> AfterCallActions(std::shared_ptr<StartCallEventAction> callAction);
    void AddToIncydentOnFailFunction();
    void SpawnInfected();
    int32_t GetInfectedCount() const;
    void CheckLastStationAndEndGameIfNeed();
    void OnFailIncydentEndGame();

    std::shared_ptr<IncidentHolder> callIncident = std::make_shared<IncidentHolder>();
    PoiType poiTypeCheckOnEndEvent = PoiType::NONE;
    engine::Handle<POIObject> poi;
    std::map<PoiType, Location> possibleLocations;

private:
    engine::Subscription failed_;
};
