/*
 * Flies a plane to a crash site and settles the outcome on its arrival. StartEvent places the site
 * with or without a call, AfterCallActions waits until it is held, and PlanFlight then queues the
 * plane's spawn, its flight, the cut-scenes and a cluster of follow-up incidents. The two incident
 * holders and the planeLanded flag are the shared state: the cluster is queued early but held back
 * by the flag, and PlaneArrived gives it its incidents and position before setting the flag.
 */
#include "story/events/disasters/PlaneCrashEvent.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "incidents/live/Incident.h"
#include "model/duty/DutyServices.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/MoveSceneEventAction.h"
#include "story/actions/PresentationActions.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"
#include "story/events/disasters/BigFireEvent.h"
#include "story/events/EventAnswers.h"
#include "story/location/EventPlaces.h"

using engine::Log;

namespace {
// Holds back the follow-up cluster until PlaneArrived sets the flag. An event that no longer
// exists also ends the wait, since nothing would be left to set the flag.
engine::Routine WaitUntilLanded(std::weak_ptr<PlaneCrashEvent> event) {
    auto landed = [event] {
        auto e = event.lock();
        return !e || e->planeLanded;
    };
    co_yield engine::WaitUntil(landed);
}

// The cast is unchecked, so the pointer must come from a PlaneCrashEvent; an expired one gives
// null, which callers test.
std::shared_ptr<PlaneCrashEvent> Lock(const std::weak_ptr<ScenarioEvent>& weak) {
    return std::static_pointer_cast<PlaneCrashEvent>(weak.lock());
}
}  // namespace

// config is a copy and is declared before planeIncidentId and distanceFromCrash, which are
// initialised from it. Members are initialised in the order of declaration, so it has to stay
// ahead of them in the class.
PlaneCrashEvent::PlaneCrashEvent(const std::string& eventId, const std::string& callId)
    : ScenarioEvent(eventId, callId),
      config(DevSection<EventConfig>().planeCrashEventConfig),
      planeCrashCallId(callId),
      planeIncidentId(config.planeIncidentId),
      distanceFromCrash(config.planeDistanceFromCrashAtStart) {}

bool PlaneCrashEvent::CheckPrerequisites() {
    if (!ScenarioServices::Calls().CanSpawnCall(planeCrashCallId) ||
        !ScenarioServices::Incidents().CanSpawnIncident(planeIncidentId)) {
        Log::Warning(fmt::format("{0}: the call {1} or the plane {2} cannot be placed in this city; the event does not "
                                 "start",
                                 eventId(), planeCrashCallId, planeIncidentId));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

// Takes the site from the first cell of the list and ignores further ones. The event itself is
// returned in each case, also when nothing was started, so the result does not tell whether the
// plane comes.
std::shared_ptr<ScenarioEvent> PlaneCrashEvent::InitParams(const EventParamList& customParams) {
    bool hasCells = false;
    const AreaFire::Cells cells = AreaFire::CellParameters(customParams, hasCells);
    if (cells.empty()) {
        Log::Warning(fmt::format("{0}: no given cell lies on the map, the plane does not come", eventId()));
        return shared_from_this();
    }
    const engine::Vector3 site = ScenarioServices::Incidents().FireCellCenter(cells.front().x, cells.front().y);
    District* district = EventPlaces::DistrictAt(site);
    if (!district) {
        Log::Warning(fmt::format("{0}: the given cell lies outside the city's districts, the plane does not come",
                                 eventId()));
        return shared_from_this();
    }
    // The place is filed under the call's id before StartEvent runs, so that the call finds it; an
    // earlier entry for the same id is replaced.
    if (IncidentSpawner* spawner = IncidentSpawner::Current())
        spawner->locationCluster.insert_or_assign(planeCrashCallId, Location(district, site, nullptr));
    StartEvent();
    return shared_from_this();
}

void PlaneCrashEvent::StartEvent() {
    if (answerCalls) {
        auto call = std::make_shared<StartCallEventAction>(planeCrashCallId, planeCrashIncident, std::nullopt, "1",
                                                           ActionDelay(), true, config.useCallScheduling, nullptr,
                                                           nullptr, true);
        EnqueueEvents(AfterCallActions(call));
        return;
    }
    EventAnswers::EnqueuePlaceWithoutCall(*this, &PlaneCrashEvent::planeCrashIncident, false);
}

std::vector<std::shared_ptr<IEventAction>> PlaneCrashEvent::AfterCallActions(
    std::shared_ptr<StartCallEventAction> callAction) {
    // Remembered for PlanFlight, which runs later and plays the second cut-scene only if there was
    // a call.
    withCall = callAction != nullptr;
    std::vector<std::shared_ptr<IEventAction>> actions;
    if (callAction) actions.push_back(callAction);
    // Weak, because the lambda goes into the event's own queue: a strong pointer there could keep
    // the event alive through itself.
    std::weak_ptr<ScenarioEvent> weak = shared_from_this();
    std::shared_ptr<IncidentHolder> site = planeCrashIncident;
    // The plane's start depends on where the site stands: planned once it does.
    actions.push_back(std::make_shared<WaitUntilEventAction>(
        [site] { return site->HasValue(); },
        [weak] {
            if (auto e = Lock(weak)) e->PlanFlight();
        },
        true));
    return actions;
}

// With a factor of 3 a site at (100, 0, 200) gives a start at (300, 0, 600); a factor of 1 would
// start the plane at the site itself.
std::optional<engine::Vector3> PlaneCrashEvent::StartPoint(engine::Vector3 site, float factor) {
    if (!EventPlaces::InCityDistricts(site)) return std::nullopt;
    // Far out beyond the map as a rule: the flight is long enough to be seen
    // coming, whichever part of the city the site lies in.
    return engine::Vector3{site.x * factor, site.y * factor, site.z * factor};
}

void PlaneCrashEvent::PlanFlight() {
    IStoryIncidents& incidents = ScenarioServices::Incidents();
    const std::shared_ptr<Incident>& crash = planeCrashIncident->responseObject;
    // A crash incident that is missing or no longer live yields no site, and without a site
    // StartPoint is not asked. Nothing more is queued then, so neither the plane nor the follow-up
    // incidents come.
    std::optional<engine::Vector3> site =
        crash && incidents.IsLive(*crash) ? incidents.FirstScenePosition(*crash) : std::nullopt;
    std::optional<engine::Vector3> start = site ? StartPoint(*site, distanceFromCrash) : std::nullopt;
    if (!start) {
        Log::Warning(fmt::format("{0}: the crash site is gone or outside the city's districts, the plane does not come",
                                 eventId()));
        return;
    }
    Log::Info(fmt::format("{0}: the plane comes from {1:.2f},{2:.2f} to the crash site at {3:.2f},{4:.2f}", eventId(),
                          start->x, start->z, site->x, site->z));
    EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(planeIncidentId, planeIncident, nullptr, *start,
                                                                  nullptr, ActionDelay(), 1.0f, false));
    // The flight needs the plane's incident in its holder, so the queue waits for the spawn first.
    EnqueueEvent(std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(planeIncident,
                                                                                               ActionDelay(), true));
    std::weak_ptr<ScenarioEvent> weak = shared_from_this();
    MoveSceneEventAction::Move flight;
    flight.moveToIncident = planeCrashIncident;
    // Kept as the target when the site is dealt with before the plane comes.
    flight.moveTo = *site;
    flight.canFly = true;
    flight.speed = 5;
    flight.drawPath = true;
    flight.timeFly = config.timeFly;
    flight.onFinish = [weak] {
        if (auto e = Lock(weak)) e->PlaneArrived();
    };
    EnqueueEvent(std::make_shared<MoveSceneEventAction>(planeIncident, flight));
    EnqueueEvent(std::make_shared<PlayVideoEventAction>("PLANE_V1", ActionDelay(config.delayBeforeStartingCutScene),
                                                        true));
    if (withCall)
        EnqueueEvent(
            std::make_shared<PlayVideoEventAction>("Plane", ActionDelay(config.delayBeforeStartingCutScene), true));
    // Aimed and given the outcome's incidents on arrival.
    ActionDelay untilLanded(WaitUntilLanded(std::static_pointer_cast<PlaneCrashEvent>(shared_from_this())));
    // The event's own set, or an empty list, only fills the action for now: PlaneArrived replaces
    // it with the outcome's set before the wait is over.
    auto own = incidentsToSpawnList.find(eventId());
    if (own != incidentsToSpawnList.end())
        spawnIncidentClusterEventAction = std::make_shared<SpawnIncidentClusterEventAction>(
            own->second, std::nullopt, config.maxDistanceFromPlaneCrashToSpawnIncidents, std::nullopt, 0.0f,
            std::move(untilLanded));
    else
        spawnIncidentClusterEventAction = std::make_shared<SpawnIncidentClusterEventAction>(
            std::vector<std::string>{}, std::nullopt, config.maxDistanceFromPlaneCrashToSpawnIncidents, 0.0f,
            std::move(untilLanded));
    EnqueueEvent(spawnIncidentClusterEventAction);
}

void PlaneCrashEvent::PlaneArrived() {
    // The finish callback can come more than once; only the first arrival counts.
    if (planeLanded) return;
    IStoryIncidents& incidents = ScenarioServices::Incidents();
    const std::shared_ptr<Incident>& crash = planeCrashIncident->responseObject;
    const std::shared_ptr<Incident>& plane = planeIncident->responseObject;
    // A site that is gone counts as dealt with. For the event id event_planecrash the key becomes
    // event_planecrash_on_success, or event_planecrash_on_failed while the site is still live.
    const bool success = !crash || !incidents.IsLive(*crash);
    const std::string key = eventId() + (success ? "_on_success" : "_on_failed");
    if (spawnIncidentClusterEventAction) {
        // Without a set for this outcome the list is emptied, so that the event's own set from
        // PlanFlight does not spawn instead.
        auto set = incidentsToSpawnList.find(key);
        if (set != incidentsToSpawnList.end())
            spawnIncidentClusterEventAction->SetNewIncidentToSpawn(set->second);
        else
            spawnIncidentClusterEventAction->SetNewIncidentToSpawn(std::vector<std::string>{});
        // The position is read while the plane is live, before it is solved or failed below.
        if (plane && incidents.IsLive(*plane))
            spawnIncidentClusterEventAction->eventPosition = incidents.FirstScenePosition(*plane);
    }
    if (success) {
        if (plane && incidents.IsLive(*plane)) plane->AutoSolve(ForceFinishType::SOLVE_ALL);
    } else {
        auto impact = std::make_shared<PlaySoundEventAction>("planecrash_impact", nullptr, true, ActionDelay());
        impact->Execute();
        if (plane && incidents.IsLive(*plane)) plane->AutoFail();
        if (crash && incidents.IsLive(*crash)) crash->AutoFail();
    }
    const ShakeConfig& shake = config.shakeConfig;
    ScenarioServices::StartRoutine(
        ScenarioServices::Media().ShakeRoutine(shake.strength, shake.duration, static_cast<int32_t>(shake.screenShakeMode)));
    // Set last: this releases the cluster, which needs its incidents and position in place by
    // then.
    planeLanded = true;
    Log::Info(fmt::format("{0}: the plane {1}", eventId(), success ? "landed safely" : "crashed"));
}
