/*
 * Brings squads onto the map at a border road and sends them on to their station. The generic
 * event reads its squads from a parameter and creates them at once or from the callback of a call.
 * The single-vehicle event first fixes its border point, then starts its call and creates the unit
 * when the call's location is set or no conversation is rolling any more. Several callbacks can
 * lead to the same CreateUnit, so flags on the event decide whether it acts, and a hang-up can
 * undo the arrival. Queued callbacks hold the event weakly and do nothing once it is gone.
 */
#include "story/events/ArrivalEvents.h"

#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/collections/ListExtensions.h"
#include "foundation/random/RandomSource.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/people/TeamMember.h"
#include "model/squads/PredefinedSquad.h"
#include "model/squads/Squad.h"
#include "model/squads/SquadFactory.h"
#include "model/duty/Order.h"
#include "model/story/EventParams.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "units/unit/Unit.h"

using engine::Log;

namespace {
// The y of the map plane is the z of the world, and the height is set to zero.
engine::Vector3 Ground(engine::Vector2 plane) { return {plane.x, 0, plane.y}; }

// A story squad's order: the story gives it again in a replayed duty, and the
// squad stays with its district's dispatcher.
Order StoryOrder(Order::Kind kind, Unit& unit) {
    Order order = Order::Of(kind, {&unit});
    order.story = true;
    order.takeFromDispatcher = false;
    return order;
}
}  // namespace

// ---- the squads a story module describes

GenericUnitArrivalEvent::GenericUnitArrivalEvent(const std::string& eventId) : ScenarioEvent(eventId, "", IncidentLists::OwnScenesOnly) {}

// Both parameters are read before a path is chosen, so their order in the list does not matter.
// When the bundle text cannot be parsed, the error is logged and squads stays as it was; if it was
// never set, CreateUnits returns without doing anything. The base class's InitParams comes last,
// after the call is queued or the units are made.
std::shared_ptr<ScenarioEvent> GenericUnitArrivalEvent::InitParams(const EventParamList& customParams) {
    for (const auto& param : customParams) {
        if (!param) continue;
        if (param->name == "units") {
            try {
                squads = GameContent::ReadBundles(param->value);
            } catch (const std::exception& e) {
                Log::Error(std::string("Unable to parse units for GenericUnitArrivalEvent ") + e.what());
            }
        } else if (param->name == "call") {
            call = param->value;
        }
    }
    // Without a call there is nothing to wait for: the squads come at once.
    if (answerCalls && !call.empty()) {
        // The action is queued by the event itself, so a shared pointer in its callback could keep
        // the two alive through each other. The event must already be owned by a shared pointer
        // here, or shared_from_this throws.
        std::weak_ptr<ScenarioEvent> self = shared_from_this();
        EnqueueEvent(std::make_shared<StartCallEventAction>(call, planedAnswered, "1", ActionDelay(), true, false, [self] {
            if (auto event = std::static_pointer_cast<GenericUnitArrivalEvent>(self.lock())) event->CreateUnits();
        }));
    } else {
        CreateUnits();
    }
    return ScenarioEvent::InitParams(customParams);
}

// Gives a position in every case, so callers need no check: the border road, else the map's
// centre, else the origin when there is no city.
engine::Vector3 GenericUnitArrivalEvent::GetUnitPosition() const {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return {};
    const PoiInfo border = city->GetSpawnpointOfType(PoiType::BORDER_ROAD);
    if (!border.unknown) return border.position;
    return Ground(city->MapCenterPoint());
}

void GenericUnitArrivalEvent::CreateUnits() {
    if (!squads) return;
    const engine::Vector3 position = GetUnitPosition();
    // All squads get the one position looked up above, and null bundles are passed over. The units
    // list is refreshed once, after the last of them.
    for (const auto& bundle : *squads)
        if (bundle) CreateUnit(*bundle, position);
    DutyServices::Screens().UpdateUnitsList();
}

void GenericUnitArrivalEvent::CreateUnit(const PredefinedSquad& bundle, engine::Vector3 position) {
    std::shared_ptr<Squad> squad = SquadFactory::CreateFromPredefined(bundle);
    if (!squad) return;
    // The squad's place is the border while it is added to the level, and becomes its station only
    // after the order to base is issued. If the city has no known station of the unit's kind, the
    // border remains its place.
    squad->AssignedToPlace(position);
    LevelDataHelper::AddSquad(squad, nullptr);
    auto* unit = dynamic_cast<Unit*>(squad->unit);
    if (!unit) {
        Log::Warning(fmt::format("{0}: squad {1} ({2}) has no unit on the map", eventId(), squad->squadId,
                                 bundle.vehicleType));
        return;
    }
    const PoiType station = unit->GetPoiType();
    Orders::Issue(StoryOrder(Order::Kind::TO_BASE, *unit));
    IncidentSpawner::CenterCameraOnIncidentUnit(unit);
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
        if (const std::optional<Location> home = city->GetPoiOfType(station); home && !home->unknown)
            squad->AssignedToPlace(home->position);
    Log::Info(fmt::format("{0}: squad {1} ({2}) arrives at the border", eventId(), squad->squadId, bundle.vehicleType));
}

// ---- one vehicle from outside, announced by its call

ArrivalUnitEvent::ArrivalUnitEvent(const std::string& eventId, const std::string& callId)
    : ScenarioEvent(eventId, callId, IncidentLists::OwnScenesOnly),
      config(DevSection<EventConfig>().arrivalEventEventConfig),
      CALL_ID(callId),
      arrivalUnitIncident(std::make_shared<IncidentHolder>()) {
    // The direction has to be drawn before planedAnswered is filled, because the planned answers
    // take a copy of it.
    possibleOutcome["where"] = {"where_east", "where_north", "where_south", "where_west"};
    where = ListExtensions::RandomElement(possibleOutcome["where"]);
    planedAnswered = {{"where", where}};
}

ArrivalUnitEvent::~ArrivalUnitEvent() = default;

// A parameter with an unknown name is logged and skipped, and where keeps the constructor's draw
// unless one is given. FindPositions must come before StartEvent, which checks canSpawnEvent and
// whose callbacks later place the unit at poiInfo.
std::shared_ptr<ScenarioEvent> ArrivalUnitEvent::InitParams(const EventParamList& customParams) {
    for (const auto& param : customParams) {
        if (!param) continue;
        if (param->name == "VehicleType")
            vehicleType = param->value;
        else if (param->name == "Where")
            where = param->value;
        else if (param->name == "AmountNeeded")
            amountNeeded = static_cast<int32_t>(param->x);
        else
            Log::Error("param.name=" + param->name);
    }
    FindPositions();
    StartEvent();
    return shared_from_this();
}

void ArrivalUnitEvent::FindPositions() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) {
        canSpawnEvent = false;
        return;
    }
    // The target lies 1000 units from the map's centre toward the named side, and the border road
    // closest to it is taken. With the centre at x 5000, z 3000, where_north gives x 5000, z 4000.
    engine::Vector3 target = Ground(city->MapCenterPoint());
    if (where == "where_east")
        target.x += 1000;
    else if (where == "where_north")
        target.z += 1000;
    else if (where == "where_south")
        target.z -= 1000;
    else if (where == "where_west")
        target.x -= 1000;
    else {
        // Any other direction gives a random point within 1000 units. The square root spreads the
        // points evenly over the disc: a draw of 0.25 gives a radius of 500, so the inner quarter
        // of the area gets a quarter of the draws.
        const float angle = GameRandom::Shared().Range(0.0f, 6.2831853f);
        const float radius = std::sqrt(GameRandom::Shared().Value());
        target.x += std::cos(angle) * radius * 1000;
        target.z += std::sin(angle) * radius * 1000;
    }
    poiInfo = city->GetClosestSpawnpointOfType(PoiType::BORDER_ROAD, target);
    if (poiInfo.unknown) {
        Log::Info("2FindPositions arrivalEvent");
        canSpawnEvent = false;
        return;
    }
    Log::Info("3FindPositions arrivalEvent");
    // The search goes by district centres, and the strict comparison keeps the first of two
    // equally near ones. In a city without districts nearest stays null and is passed to the
    // Location that way.
    District* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (District* district : city->GetAllDistricts()) {
        if (!district) continue;
        const float d = (district->CenterPoint - poiInfo.position).Magnitude();
        if (d < best) {
            best = d;
            nearest = district;
        }
    }
    // The place is stored for the spawner under the call's key; insert_or_assign replaces what an
    // earlier start left there, where a plain insert would keep the old place.
    if (IncidentSpawner* spawner = IncidentSpawner::Current())
        spawner->locationCluster.insert_or_assign("c_op_arrival_unit", Location(nearest, poiInfo, PoiType::BORDER_ROAD));
}

// Two triggers can make the unit: the call's location being set, and the moment no conversation is
// rolling. The first to get through CreateUnit sets the createUnit flag, which turns the other
// away. A hang-up without help is watched separately and cancels the arrival.
void ArrivalUnitEvent::StartEvent() {
    if (!canSpawnEvent) {
        Log::Warning("can not spawn event becaus no borderRoad");
        return;
    }
    hangupNotSpawnUnit = false;
    Log::Info("StartEvent ArrivalUnitEvent");
    std::weak_ptr<ScenarioEvent> weak = shared_from_this();
    // Casting a null pointer gives null, so once the event is gone self returns null and each
    // callback has to test it.
    auto self = [weak] { return std::static_pointer_cast<ArrivalUnitEvent>(weak.lock()); };
    IStoryCalls& calls = ScenarioServices::Calls();
    // Clearing both first drops the subscriptions of an earlier start, even when the call service
    // offers no such event now and nothing takes their place.
    locationSet_ = {};
    hungUp_ = {};
    if (engine::Event<>* located = calls.CallLocationSet())
        locationSet_ = located->Subscribe([self] {
            if (auto event = self()) event->CreateUnit();
        });
    if (engine::Event<>* refused = calls.CallHungUpWithoutHelp())
        hungUp_ = refused->Subscribe([self] {
            if (auto event = self()) event->OnHangUp();
        });
    if (!answerCalls) {
        Log::Info("StartEvent ArrivalUnitEvent2");
        // Once no conversation is rolling, this queues a second wait for moving the call's scene
        // and creates the unit without waiting for that. The inner wait also ends when the event
        // is gone, so it cannot hang on a conversation that will never be loaded.
        EnqueueEvent(std::make_shared<WaitUntilEventAction>(
            [] { return !ScenarioServices::Calls().IsRollingConversation(); },
            [self] {
                auto event = self();
                if (!event) return;
                // The call's scene goes to the border once its conversation is loaded.
                event->EnqueueEvent(std::make_shared<WaitUntilEventAction>(
                    [self] {
                        auto e = self();
                        return !e || e->eventConversation != nullptr;
                    },
                    [self] {
                        if (auto e = self())
                            e->EnqueueEvent(std::make_shared<SetLocationForCall>(
                                e->eventConversation, e->arrivalUnitIncident, ActionDelay(e->config.delayBeforeCallStarts)));
                    },
                    true));
                event->CreateUnit();
            },
            true));
        return;
    }
    Log::Info("StartEvent ArrivalUnitEvent1");
    EnqueueEvent(std::make_shared<StartCallEventAction>(CALL_ID, planedAnswered, "1",
                                                        ActionDelay(config.delayBeforeCallStarts), false,
                                                        config.useCallScheduling));
    // The wait for the conversation to begin has to precede the wait for its end. Before the call
    // starts nothing is rolling, so the end condition alone would hold at once and bring the unit
    // too early.
    EnqueueEvent(std::make_shared<WaitUntilEventAction>([] { return ScenarioServices::Calls().IsRollingConversation(); },
                                                        [] { Log::Info("startCall "); }, true));
    EnqueueEvent(std::make_shared<WaitUntilEventAction>(
        [] { return !ScenarioServices::Calls().IsRollingConversation(); },
        [self] {
            if (auto event = self()) event->CreateUnit();
        },
        true));
}

// The checks run from cheap refusals to real work: a hang-up, another call in progress, then a
// unit already made. The location subscription is dropped before them, so a location set again
// does not lead here a second time.
void ArrivalUnitEvent::CreateUnit() {
    locationSet_ = {};
    if (hangupNotSpawnUnit) {
        Log::Info("Preventym create unit when Refuse");
        return;
    }
    const std::optional<std::string> current = ScenarioServices::Calls().CurrentCallId();
    if (!current) {
        // No return follows this message: with no current call, as after its conversation has
        // closed, the unit is still made. Only a different call stops it.
        Log::Info(
            "preventym error GameManager.instance.incidentInfo.CallWindow == null || "
            "GameManager.instance.incidentInfo.CallWindow.currentConv == null");
    } else if (*current != CALL_ID) {
        Log::Info("GameManager.instance.incidentInfo.CallWindow.currentConv.id=" + *current);
        return;
    }
    Log::Info("CreateUnit");
    if (createUnit) {
        Log::Info("Preventym error");
        return;
    }
    // Set before anything below can fail, so an unknown vehicle type or a failed spawn is not
    // tried again by the other trigger.
    createUnit = true;
    if (vehicleType.empty()) vehicleType = kDefaultVehicleType;
    Log::Info("this.vehicleType=" + vehicleType);
    const VehicleType* type = GameContent::instance().GetVehicleTypeById(vehicleType);
    if (!type) {
        Log::Warning(fmt::format("{0}: no vehicle type '{1}', no unit arrives", eventId(), vehicleType));
        return;
    }
    IDutyUnits& units = DutyServices::Units();
    // The squad's number is the count of units on duty plus one, as text: with 7 units it is "8".
    squad = SquadFactory::RandomizeSquad(*type, std::to_string(units.UnitList().size() + 1));
    for (const auto& member : squad->members)
        if (member) member->AssignGear(std::make_shared<GearInstance>(kCrewGear));
    auto* unit = dynamic_cast<Unit*>(units.SpawnReinforcementUnit(squad));
    if (!unit) {
        Log::Warning(fmt::format("{0}: the unit of squad {1} could not be put on the map", eventId(), squad->squadId));
        return;
    }
    unitSquad = engine::Handle<Unit>(unit);
    // It arrives full: every free seat holds a placeholder.
    while (squad->TransportCount() < type->TransportSeats) squad->transportInVehicle.push_back(nullptr);
    // The object's position, the attached node and the squad's place must name the same border
    // point before the order is issued, since the order moves the unit on from there.
    if (unit->gameObject()) unit->gameObject()->transform()->SetPosition(poiInfo.position);
    unit->SetAttachedToNode(poiInfo.position);
    squad->AssignedToPlace(poiInfo.position);
    // Full, it drives to its station, where the people aboard are dropped off.
    Order transport = StoryOrder(Order::Kind::TRANSPORT, *unit);
    transport.when = Order::When::QUEUED;
    Orders::Issue(transport);
    IncidentSpawner::CenterCameraOnIncidentUnit(unit);
    Log::Info(fmt::format("{0}: unit {1} ({2}) arrives at the border", eventId(), squad->squadId, vehicleType));
}

// Covers a refusal on either side of the arrival. Before it, the flag makes CreateUnit return
// early; after it, the squad already made is taken off the map. Both subscriptions are dropped, so
// neither call event reaches this object again until the next StartEvent.
void ArrivalUnitEvent::OnHangUp() {
    locationSet_ = {};
    hungUp_ = {};
    hangupNotSpawnUnit = true;
    if (createUnit && squad) {
        Log::Info("deleteRemove squad");
        ModelUnits().RemoveSquadFromMap(squad);
    }
}
