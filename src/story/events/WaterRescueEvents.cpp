/*
 * Plays two scenes on the water, each as a queue of actions that spawns a cluster of further
 * incidents around a main one. The constructors fix the answers, StartEvent picks the cluster that
 * belongs to them, and AfterCallActions lays out the queue in the order it has to run. The ship's
 * cluster learns its place from the ship's scene once that exists, while the plane's landing point
 * is found at construction and its cluster waits for a landed flag. Callbacks stored in queued
 * actions hold the event weakly, because the event owns the queue.
 */
#include "story/events/WaterRescueEvents.h"
#include "story/events/EventAnswers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "engine/log/Log.h"
#include "foundation/random/ListShuffle.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelDataHelper.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"
#include "story/services/ScenarioServices.h"

using engine::Log;

namespace {
// The list is taken by value, so the shuffle works on a copy and the caller's howBigIncidents
// keeps its order.
std::vector<std::string> Shuffled(std::vector<std::string> list) {
    ListShuffle::Shuffle(list);
    return list;
}


// The weak pointer is a by-value parameter and so lives in the coroutine's frame across its
// suspension. A strong one would make a cycle, since the event holds the queue, the queue the
// action and the action this routine.
engine::Routine WaitUntilLanded(std::weak_ptr<WaterLandingEvent> event) {
    auto landed = [event] {
        auto e = event.lock();
        // An event that is gone counts as landed. Otherwise the condition could never become true
        // and the routine would wait forever.
        return !e || e->planeLanded;
    };
    co_yield engine::WaitUntil(landed);
}
}  // namespace

// ---- the sinking ship

SinkingShipEvent::SinkingShipEvent(const std::string& eventId, const EventParamList& preset)
    : ScenarioEvent(eventId, DevSection<EventConfig>().sinkingShipEventConfig.sinknigShipEventId,
                    IncidentLists::OwnScenesOnly),
      config(DevSection<EventConfig>().sinkingShipEventConfig) {
    answers = preset;
    // The order of this list matters: StartEvent hands it to ByAnswer together with the three
    // config clusters in the same order, so a new size needs a change in both places.
    possibleOutcome["how_big"] = {"how_big_1", "how_big_2", "how_big_3"};
    planedAnswered = {{"how_big", ChooseFromAnswersOrRandom("how_big", answers)}};
}

// The call is checked first, and a refusal ends the check before the base is asked. The check
// applies even when answerCalls is false.
bool SinkingShipEvent::CheckPrerequisites() {
    if (!ScenarioServices::Calls().CanSpawnCall(config.sinknigShipEventId)) return false;
    return ScenarioEvent::CheckPrerequisites();
}

void SinkingShipEvent::StartEvent() {
    // This has to come before AfterCallActions, which reads the incidents, the distance and the
    // delay from howBigIncidents while it builds the cluster action.
    howBigIncidents = EventAnswers::ByAnswer(possibleOutcome["how_big"], planedAnswered["how_big"], config.howBig1Incidents,
                               config.howBig2Incidents, config.howBig3Incidents);
    if (answerCalls) {
        // shared_from_this needs an event already owned by a shared_ptr, so this cannot move into
        // the constructor. The factory's make_shared provides that owner.
        std::weak_ptr<ScenarioEvent> weak = shared_from_this();
        auto call = std::make_shared<StartCallEventAction>(
            config.sinknigShipEventId, shipIncident, planedAnswered, "1", ActionDelay(), true, config.useCallScheduling,
            [weak] {
                if (auto e = std::static_pointer_cast<SinkingShipEvent>(weak.lock())) e->SetCallVariables();
            },
            nullptr, true);
        EnqueueEvents(AfterCallActions(call));
        return;
    }
    EventAnswers::EnqueuePlaceWithoutCall(*this, &SinkingShipEvent::shipIncident, false);
}

std::vector<std::shared_ptr<IEventAction>> SinkingShipEvent::AfterCallActions(
    std::shared_ptr<StartCallEventAction> callAction) {
    std::vector<std::shared_ptr<IEventAction>> actions;
    if (callAction) actions.push_back(callAction);
    actions.push_back(
        std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(shipIncident, ActionDelay(), true));
    // The cluster starts at the origin because the ship's place may not be known yet;
    // SetCallVariables overwrites it. The action has to be stored in the member before that call,
    // which gives up when incidentSpawner is null. The member also keeps the action alive for
    // IncidentsSpawned to count its incidents.
    incidentSpawner = std::make_shared<SpawnIncidentClusterEventAction>(
        Shuffled(howBigIncidents.incidents), engine::Vector3{}, howBigIncidents.distanceFromEvent,
        static_cast<float>(howBigIncidents.delayBetweenSpawns), ActionDelay());
    // Without a call the ship's incident stands by now; with one, the call's end sets them.
    if (!callAction) SetCallVariables();
    actions.push_back(incidentSpawner);
    std::weak_ptr<ScenarioEvent> weak = shared_from_this();
    std::weak_ptr<SpawnIncidentClusterEventAction> cluster = incidentSpawner;
    actions.push_back(std::make_shared<WaitUntilEventAction>(
        [cluster] {
            auto c = cluster.lock();
            // An expired cluster counts as done, so the queue cannot hang on an action that no
            // longer exists.
            return !c || c->IsDone();
        },
        [weak] {
            if (auto e = std::static_pointer_cast<SinkingShipEvent>(weak.lock())) e->IncidentsSpawned();
        },
        true));
    return actions;
}

// The ship's incident, while it is on the map: the story holds it by pointer,
// and an incident that ended (solved, or timed out while its cluster spawned)
// is gone with its object.
std::shared_ptr<Incident> SinkingShipEvent::LiveShip() const {
    std::shared_ptr<Incident> ship = shipIncident ? shipIncident->responseObject : nullptr;
    return ship && ScenarioServices::Incidents().IsLive(*ship) ? ship : nullptr;
}

void SinkingShipEvent::SetCallVariables() {
    std::shared_ptr<Incident> ship = LiveShip();
    ::Scene* scene = ship && !ship->scenes.empty() ? ship->scenes.front().Get() : nullptr;
    // Each link from ship to location is checked before it is followed, and a missing one leaves
    // the spawner's position and kind as they were.
    if (!scene || !scene->incidentScene || !scene->incidentScene->location || !incidentSpawner) {
        Log::Warning(fmt::format("{0}: the ship's scene has no place yet, its cluster stays at the origin", eventId()));
        return;
    }
    incidentSpawner->eventPosition = scene->incidentScene->location->position;
    const PoiType kind = scene->incidentScene->location->poiType;
    // NONE becomes an empty optional, so the cluster is not told to look for points of kind NONE.
    // With WATER_DEEP the optional holds WATER_DEEP.
    incidentSpawner->spawnAtPoi = kind == PoiType::NONE ? std::nullopt : std::optional<PoiType>(kind);
}

void SinkingShipEvent::IncidentsSpawned() {
    if (std::shared_ptr<Incident> ship = LiveShip()) ship->AutoSolve(ForceFinishType::SOLVE_ALL);
    Log::Info(fmt::format("{0}: {1} incidents around the ship, the ship is solved", eventId(),
                          incidentSpawner ? incidentSpawner->SpawnedIncidents.size() : 0));
}

// ---- the water landing

WaterLandingEvent::WaterLandingEvent(const std::string& eventId, const EventParamList& preset)
    : ScenarioEvent(eventId, DevSection<EventConfig>().waterLandingEventConfig.waterLandingCallId,
                    IncidentLists::OwnScenesOnly),
      config(DevSection<EventConfig>().waterLandingEventConfig) {
    // Without a landing point the constructor stops here, leaving the answers and outcome lists
    // empty. The object is still valid: CheckPrerequisites refuses it and StartEvent returns at
    // once.
    if (!FindStartingPosition()) return;
    answers = preset;
    possibleOutcome["when"] = {"when1", "when2", "when3"};
    possibleOutcome["how_big"] = {"how_big_ans1", "how_big_ans2", "how_big_ans3"};
    possibleOutcome["how_many"] = {"how_many1", "how_many2", "how_many3"};
    planedAnswered["when"] = ChooseFromAnswersOrRandom("when", answers);
    planedAnswered["how_big"] = ChooseFromAnswersOrRandom("how_big", answers);
    // A "how big" outside its list has no "how many" to go with it.
    if (std::string howMany = GetHowManyBasedOnHowBig(planedAnswered["how_big"]); !howMany.empty())
        planedAnswered["how_many"] = howMany;
}

// Picks the landing point, trying the districts with the most deep water first.
bool WaterLandingEvent::FindStartingPosition() {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city || !city->HasWater()) return false;
    std::vector<WaterDistrict*> waters;
    // Districts without polygons are left out here because the sort below dereferences them
    // without a check.
    for (const auto& handle : city->WaterDistricts)
        if (WaterDistrict* district = handle.Get(); district && district->polygons) waters.push_back(district);
    // Largest first, and the stable sort keeps the city's order among equals. Areas of 200, 900
    // and 900 are tried as the first 900, the second 900, then 200.
    std::stable_sort(waters.begin(), waters.end(), [](WaterDistrict* a, WaterDistrict* b) {
        return a->polygons->DeepWaterArea() > b->polygons->DeepWaterArea();
    });
    for (WaterDistrict* district : waters) {
        const Location deep = district->GetPoiOfType(PoiType::WATER_DEEP);
        // A large district without a known deep point does not end the search; the next smaller
        // one is tried.
        if (deep.unknown) continue;
        landingPosition = deep.position;
        return true;
    }
    return false;
}

// Pairs the two lists by position: "how_big_ans2" is at index 1 and gives "how_many2". An unknown
// answer, or an index past the end of the second list, gives an empty string, which the
// constructor takes as no answer to store.
std::string WaterLandingEvent::GetHowManyBasedOnHowBig(const std::string& howBig) {
    const std::vector<std::string>& big = possibleOutcome["how_big"];
    const std::vector<std::string>& many = possibleOutcome["how_many"];
    const auto at = std::find(big.begin(), big.end(), howBig);
    if (at == big.end() || static_cast<std::size_t>(at - big.begin()) >= many.size()) return {};
    return many[static_cast<std::size_t>(at - big.begin())];
}

bool WaterLandingEvent::CheckPrerequisites() {
    if (!landingPosition) {
        Log::Warning(fmt::format("{0}: the city has no deep water to land on; the event does not start", eventId()));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

// Needs a landing point, which it dereferences unchecked; StartEvent tests for it first.
void WaterLandingEvent::SetStartingPosition(const std::string& when) {
    const float distance = EventAnswers::ByAnswer(possibleOutcome["when"], when, config.planeDistanceForWhen1,
                                    config.planeDistanceForWhen2, config.planeDistanceForWhen3);
    const float angle = GameRandom::Shared().Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(GameRandom::Shared().Value());
    engine::Vector3 direction{std::cos(angle) * radius, 0, std::sin(angle) * radius};
    const float length = direction.Magnitude();
    // Scaling to length one leaves only the heading, so the random radius does not change the
    // distance. An angle of 0 and a radius of 0.5 give (0.5, 0, 0), then (1, 0, 0), and a distance
    // of 300 puts the start 300 units along x. A length too small to divide by gives a zero
    // vector, and the start is then the landing point itself.
    direction = length > 0.00001f ? engine::Vector3{direction.x / length, 0, direction.z / length} : engine::Vector3{};
    const engine::Vector3 start{landingPosition->x + direction.x * distance, landingPosition->y,
                                landingPosition->z + direction.z * distance};
    // A start left by an earlier landing is replaced, where a plain insert would keep the old one.
    // Without a current spawner nothing is stored.
    if (IncidentSpawner* spawner = IncidentSpawner::Current())
        spawner->locationCluster.insert_or_assign("c_op_water_landing", Location(nullptr, start, nullptr));
}

void WaterLandingEvent::StartEvent() {
    if (!landingPosition) return;
    // The start is stored before the call is queued, so it is in place when the call's action
    // runs.
    SetStartingPosition(planedAnswered["when"]);
    howBigIncidents = EventAnswers::ByAnswer(possibleOutcome["how_big"], planedAnswered["how_big"], config.howBig1Incidents,
                               config.howBig2Incidents, config.howBig3Incidents);
    if (answerCalls) {
        auto call = std::make_shared<StartCallEventAction>(config.waterLandingCallId, planeIncident, planedAnswered,
                                                           "1", ActionDelay(), true, config.useCallScheduling, nullptr,
                                                           nullptr, true);
        EnqueueEvents(AfterCallActions(call));
        return;
    }
    EventAnswers::EnqueuePlaceWithoutCall(*this, &WaterLandingEvent::planeIncident, true);
}

std::vector<std::shared_ptr<IEventAction>> WaterLandingEvent::AfterCallActions(
    std::shared_ptr<StartCallEventAction> callAction) {
    std::vector<std::shared_ptr<IEventAction>> actions;
    if (callAction) actions.push_back(callAction);
    actions.push_back(std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(
        planeIncident, ActionDelay(), true));
    std::weak_ptr<ScenarioEvent> weak = shared_from_this();
    MoveSceneEventAction::Move flight;
    flight.canFly = true;
    flight.speed = config.planeSpeed;
    flight.moveTo = *landingPosition;
    // Arrival is what sets planeLanded, and the cluster queued below waits for that flag.
    flight.onFinish = [weak] {
        if (auto e = std::static_pointer_cast<WaterLandingEvent>(weak.lock())) e->PlaneArrived();
    };
    actions.push_back(std::make_shared<MoveSceneEventAction>(planeIncident, flight));
    // The cluster's delay is a routine that ends on landing, not a fixed time. Its centre is the
    // landing point, known since construction, so no later step has to fill it in as for the ship.
    actions.push_back(std::make_shared<SpawnIncidentClusterEventAction>(
        Shuffled(howBigIncidents.incidents), *landingPosition, howBigIncidents.distanceFromEvent,
        static_cast<float>(howBigIncidents.delayBetweenSpawns),
        ActionDelay(WaitUntilLanded(std::static_pointer_cast<WaterLandingEvent>(shared_from_this()))),
        std::optional<PoiType>(PoiType::WATER_DEEP)));
    return actions;
}

void WaterLandingEvent::PlaneArrived() {
    if (std::shared_ptr<Incident> plane = planeIncident ? planeIncident->responseObject : nullptr)
        plane->AutoSolve(ForceFinishType::SOLVE_ALL);
    // Set even when there is no plane left to solve, so the cluster is not kept waiting. It comes
    // after AutoSolve, so the plane is dealt with before the cluster is released.
    planeLanded = true;
    Log::Info(fmt::format("{0}: the plane is down on the water", eventId()));
}
