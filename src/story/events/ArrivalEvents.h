#pragma once
// Units that come into the city from outside during a duty, entering at a
// border road: the squads a story module describes (optionally after a call),
// and one vehicle from outside announced by its call that arrives with every
// seat taken and drives to its base.
#include <memory>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "incidents/spawner/StoryIncidents.h"
#include "mapdata/poi/PoiInfo.h"
#include "story/events/ScenarioEvent.h"

class PredefinedSquad;
class Squad;
class Unit;

class GenericUnitArrivalEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_arrival_unit_generic";

    explicit GenericUnitArrivalEvent(const std::string& eventId);

    // Only works when started with its parameters.
    void StartEvent() override {}
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void CreateUnits();
    void CreateUnit(const PredefinedSquad& bundle, engine::Vector3 position);
    engine::Vector3 GetUnitPosition() const;
    int32_t GetCallCount() const override { return call.empty() ? 0 : 1; }

    std::shared_ptr<std::vector<std::shared_ptr<PredefinedSquad>>> squads;
    std::string call;
};

class ArrivalUnitEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_arrival_unit";
    static constexpr const char* kDefaultVehicleType = "ve_medvan";
    static constexpr const char* kCrewGear = "ge_pand_med_hazmat";

    ArrivalUnitEvent(const std::string& eventId, const std::string& callId);
    ~ArrivalUnitEvent() override;

    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void FindPositions() override;
    void StartEvent() override;
    void CreateUnit();
    void OnHangUp();
    int32_t GetCallCount() const override { return 1; }

    ArrivalEventEventConfig config;
    std::string CALL_ID;
    bool canSpawnEvent = true;
    std::string vehicleType;
    std::string where;
    int32_t amountNeeded = 1;
    PoiInfo poiInfo;
    std::shared_ptr<IncidentHolder> arrivalUnitIncident;
    bool createUnit = false;
    bool hangupNotSpawnUnit = false;
    std::shared_ptr<Squad> squad;
    engine::Handle<Unit> unitSquad;

private:
    engine::Subscription locationSet_, hungUp_;
};
