/*
 * Queues the concert's whole course in one go and then steers it by callback. Reading the
 * parameters leads straight into the start, which queues the main incident, its sound, the side
 * spawner, an optional call and the stop. These hang on one incident holder: while its incident is
 * live the sound goes on and the stop holds back. On a spawn attempt the spawner calls back, and
 * the units on the concert's scene are turned into a new spawn chance.
 */
#include "story/events/security/ConcertEvent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "model/story/EventParams.h"
#include "onsite/stage/OnsiteScene.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/KeepSpawningIncidentsEventAction.h"
#include "story/actions/PresentationActions.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"
#include "story/events/EventCells.h"
#include "story/events/EventIncidents.h"
#include "story/location/EventPlaces.h"
#include "units/unit/Unit.h"

using engine::Log;

namespace {
const ConcertEventConfig& Section() { return DevSection<EventConfig>().concertEventConfig; }

}  // namespace

ConcertEvent::ConcertEvent(const std::string& eventId) : ScenarioEvent(eventId, {}) {
    // These settings are fixed when the event is built and replace the header's defaults, while
    // ChanceFor reads its influences from the section on each call.
    const ConcertEventConfig& config = Section();
    DELAY_BETWEEN_INCIDENTS = config.delayBetweenIncidents;
    concertIncidentId = config.concertIncidentId;
    opinionForStoppedIncident = config.opinionForStoppedIncident;
    maxDistanceToSpawnIncident = config.maxDistanceToSpawnIncident;
}

bool ConcertEvent::CheckPrerequisites() {
    if (!ScenarioServices::Incidents().CanSpawnIncident(concertIncidentId)) {
        Log::Warning(fmt::format("{0}: the incident {1} cannot be spawned, the concert does not start", eventId(),
                                 concertIncidentId));
        return false;
    }
    return true;
}

// Starts the event itself, and nothing guards against a second start, so a caller that also ran
// StartEvent would queue everything twice. Null parameters are skipped. Of several cells the first
// one inside the map counts, of several calls the last.
std::shared_ptr<ScenarioEvent> ConcertEvent::InitParams(const EventParamList& customParams) {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const auto& param : customParams) {
        if (!param) continue;
        if (param->name == "cell") {
            std::optional<int32_t> x = EventCells::CellCoordinate(param->x), y = EventCells::CellCoordinate(param->y);
            if (x && y) cells.emplace_back(*x, *y);
        } else if (param->name == "call") {
            call = param->value;
            // The call's delay travels in x: -5 or NaN becomes 0, while 12.5 stays 12.5.
            callDelay = std::isfinite(param->x) ? std::max(0.0f, param->x) : 0.0f;
        }
    }
    if (!cells.empty()) {
        // If no cell lies inside the map, position stays as it was; that is logged, but the
        // concert still starts.
        const auto inside = ScenarioServices::Incidents().FireCellsInMapRange(cells);
        if (inside.empty())
            Log::Error("error when trying to set Concert location: no given cell lies inside the map");
        else
            position = ScenarioServices::Incidents().FireCellCenter(inside.front().first, inside.front().second);
    }
    StartEvent();
    return shared_from_this();
}

void ConcertEvent::StartEvent() {
    // A given point outside the districts is dropped: the concert then places itself.
    if (position) position = EventPlaces::Checked(position, "event_concert");
    // Looked up before anything is queued: without tagged incidents not even the main one is
    // spawned, and keepSpawningIncidentsEventAction stays null, which OnStopScenario allows for.
    auto it = incidentsToSpawnList.find(eventId());
    if (it == incidentsToSpawnList.end() || it->second.Count() == 0) {
        Log::Warning(fmt::format("{0}: no incident is tagged for the concert, nothing is spawned", eventId()));
        return;
    }
    std::shared_ptr<IncidentHolder> holder;
    EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(concertIncidentId, holder, nullptr, position, nullptr,
                                                                  ActionDelay(), 1.0f, true));
    // Has to come after the spawn action is built with holder and before the actions below, since
    // the wait, the sound, the side spawner and the stop are all given this pointer.
    concertIncident = holder;
    EnqueueEvent(std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(concertIncident,
                                                                                                ActionDelay(), true));
    concertSound = std::make_shared<PlaySoundEventAction>(
        Section().concertSoundId, std::make_shared<engine::Routine>(EventIncidents::WhileLive(concertIncident)), false, ActionDelay());
    EnqueueEvent(concertSound);
    keepSpawningIncidentsEventAction = std::make_shared<KeepSpawningIncidentsEventAction>(
        it->second, concertIncident, DELAY_BETWEEN_INCIDENTS, 1.0f, ActionDelay(), maxDistanceToSpawnIncident, false,
        opinionForStoppedIncident);
    EnqueueEvent(keepSpawningIncidentsEventAction);
    if (!call.empty() && answerCalls) {
        // The callback holds the event weakly, so the queued action does not keep its own event
        // alive through it, and it does nothing once the event is gone.
        std::weak_ptr<ConcertEvent> self = std::static_pointer_cast<ConcertEvent>(shared_from_this());
        EnqueueEvent(std::make_shared<StartCallEventAction>(call, planedAnswered, "1", ActionDelay(callDelay), false,
                                                            false, nullptr, [self] {
                                                                if (auto event = self.lock()) event->SetCallPosition();
                                                            }));
    }
    // The delay here is a routine rather than a time, so the stop follows the end of the incident,
    // however long that takes.
    EnqueueEvent(std::make_shared<::StopScenarioEvent>(shared_from_this(), ActionDelay(EventIncidents::WhileLive(concertIncident))));
    // The handler captures a raw this, so the subscription is kept in a member and is cleared when
    // the scenario stops.
    checkSquads_ = keepSpawningIncidentsEventAction->OnTryToSpawnIncident.Subscribe(
        [this](KeepSpawningIncidentsEventAction& spawner) { CheckSquads(spawner); });
}

bool ConcertEvent::ConcertLive() const {
    return concertIncident && EventIncidents::FirstLiveScene(concertIncident->responseObject) != nullptr;
}

void ConcertEvent::SetCallPosition() {
    Scene* scene = EventIncidents::FirstLiveScene(concertIncident->responseObject);
    IncidentSpawner* spawner = IncidentSpawner::Current();
    // Without a live scene or a spawner the call keeps whatever location it had.
    if (!scene || !spawner) return;
    IRandomSource& random = GameRandom::Shared();
    engine::Vector3 direction{random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)};
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // Scales the draw to length one on the ground plane: 0.3 and 0.4 have length 0.5 and give
    // (0.6, 0, 0.8). A draw too close to zero to divide by gives no offset, which puts the call on
    // the concert itself.
    direction = length > 1e-5f ? engine::Vector3{direction.x / length, 0, direction.z / length} : engine::Vector3{};
    const engine::Vector3 at = scene->GetPosition() + direction;
    spawner->locationCluster.insert_or_assign(call, Location(EventPlaces::DistrictAt(at), at, nullptr));
}

// Each service's share is capped on its own, so one service alone cannot bring the chance to its
// floor. With police at 0.45 and fire at 0.22 the chance is 0.33; with medical at 0.33 as well the
// sum is 1.0, cut to 0.8, which leaves 0.2.
float ConcertEvent::ChanceFor(int32_t fire, int32_t police, int32_t medical) {
    const ConcertEventConfig& config = Section();
    const float f = std::max(0.0f, std::min(static_cast<float>(fire) * config.fireUnitsInfluence, 0.22f));
    const float p = std::max(0.0f, std::min(static_cast<float>(police) * config.policeUnitInfluence, 0.45f));
    const float m = std::max(0.0f, std::min(static_cast<float>(medical) * config.medicalUnitsInfluence, 0.33f));
    const float t = f + p + m;
    return t < 0 ? 1.0f : 1.0f - std::min(t, 0.8f);
}

void ConcertEvent::CheckSquads(KeepSpawningIncidentsEventAction& spawner) {
    // Tested only on a spawn attempt, so the sound can come somewhat after the middle of the duty:
    // with a duty time of 600 it plays at the first attempt with 300 or less left. The flag keeps
    // it to one playing.
    if (!halfTimeSoundPlayed && TimeController::DutyTime() * 0.5f >= TimeController::DutyTimeLeft()) {
        halfTimeSoundPlayed = true;
        std::make_shared<PlaySoundEventAction>("concert_half", nullptr, true, ActionDelay())->Execute();
    }
    // Without a live scene that has an OnsiteScene the counts stay 0, and ChanceFor then gives the
    // full chance of 1.
    int32_t fire = 0, police = 0, medical = 0;
    if (Scene* scene = EventIncidents::FirstLiveScene(concertIncident->responseObject))
        if (auto* stage = dynamic_cast<OnsiteScene*>(scene->Onsite.Get()))
            for (Unit* unit : stage->GetUnits()) {
                // Each unit adds one under its squad's type, so units that share a squad are
                // counted separately; those without a squad are left out.
                if (!unit || !unit->squad) continue;
                switch (unit->squad->Type()) {
                    case ManagementObject::ObjectType::FIRE: ++fire; break;
                    case ManagementObject::ObjectType::POLICE: ++police; break;
                    case ManagementObject::ObjectType::MEDICAL: ++medical; break;
                    default: break;
                }
            }
    spawner.chanceToSpawn = ChanceFor(fire, police, medical);
    Log::Info(fmt::format("KeepSpawningIncidentsEventAction chanceToSpawn : {0}", spawner.chanceToSpawn));
}

void ConcertEvent::OnStopScenario() {
    // Keeps the closing sound and the log line to one time if the stop is called again.
    if (stopped_) return;
    stopped_ = true;
    if (concertSound) concertSound->OnStopScenario();
    std::make_shared<PlaySoundEventAction>("concert_over", nullptr, true, ActionDelay())->Execute();
    checkSquads_ = {};
    Log::Info(fmt::format("{0}: the concert is over after {1} spawn attempts, {2} incidents around it", eventId(),
                          keepSpawningIncidentsEventAction ? keepSpawningIncidentsEventAction->passes : 0,
                          keepSpawningIncidentsEventAction ? keepSpawningIncidentsEventAction->spawned : 0));
}
