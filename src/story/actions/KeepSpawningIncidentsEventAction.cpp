/*
 * Runs a loop of passes that each either spawn an incident near the event's scene or add opinion
 * to that scene. Execute starts Run, which checks that there is a scene and something to spawn,
 * then alternates random pauses with passes. A pass lets the event's handlers adjust the chance,
 * rolls against it, and on success hands over to SpawnNear, which looks for a place, its district
 * and a fitting point before it asks the incident service for a spawn. The loop ends when the
 * action is stopped, when the scene is gone or when duty mode is over.
 */
#include "story/actions/KeepSpawningIncidentsEventAction.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/generation/IncidentLocation.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/game/LevelDataHelper.h"
#include "story/events/EventIncidents.h"
#include "story/location/EventPlaces.h"

using engine::Log;

namespace {
// The point search of a pass draws a type again when its kind has no point
// near; a city with none of the set's kinds would keep the pass forever.
constexpr int kPointTries = 8;
constexpr int kPlaceTries = 10;

// The first required kind that is not a road decides where the incident is looked for; a type that
// requires only roads, or nothing, falls back to ROAD.
PoiType KindOf(const IncidentType& type) {
    for (PoiType kind : type.GetPOIRequired())
        if (kind != PoiType::ROAD) return kind;
    return PoiType::ROAD;
}
}  // namespace

KeepSpawningIncidentsEventAction::KeepSpawningIncidentsEventAction(IncidentTypeSet set,
                                                                   std::shared_ptr<IncidentHolder> holder, float delay,
                                                                   float chance, ActionDelay delayBeforeExecution,
                                                                   float maxDistance, bool callScene, int32_t opinion)
    : incidentToSpawn(std::move(set)),
      eventIncident(std::move(holder)),
      useCallScene(callScene),
      delayBetweenIncidents(delay),
      chanceToSpawn(chance),
      maxDistanceToSpawnIncident(maxDistance),
      opinionAmountForStoppedIncident(opinion) {
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

// With a mean of 10 and a configured deviation of 0.2 the pause is drawn between 8 and 12.
float KeepSpawningIncidentsEventAction::RandomPause(float mean) {
    const float d = DevSection<IncidentsConfig>().timeToIncidentDeviation;
    return GameRandom::Shared().Range(mean * (1 - d), mean * (1 + d));
}

void KeepSpawningIncidentsEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<KeepSpawningIncidentsEventAction>(shared_from_this())));
}

// The holder wins over useCallScene: once a holder was given, the current call is not consulted,
// even while the holder is still empty. With neither there is no anchor, and Run ends.
Scene* KeepSpawningIncidentsEventAction::Anchor() const {
    if (eventIncident) return EventIncidents::FirstLiveScene(eventIncident->responseObject);
    if (useCallScene) return EventIncidents::FirstLiveScene(ScenarioServices::Calls().CurrentCallIncident());
    return nullptr;
}

engine::Routine KeepSpawningIncidentsEventAction::Run(std::shared_ptr<KeepSpawningIncidentsEventAction> self) {
    // Checked once before the first pause, without waiting: the scene must already be live when
    // the action executes.
    if (!self->Anchor()) {
        Log::Info("No transform provided for KeepSpawningIncidentsEventAction");
        co_return;
    }
    if (self->incidentToSpawn.Count() == 0) {
        Log::Info("No incident to spawn");
        co_return;
    }
    co_yield Utils::WaitByGameplayTime(RandomPause(self->delayBetweenIncidents));
    // The flag is read only between passes, so StopSpawningIncidents lets a pass or pause under
    // way run to its end.
    while (self->active) {
        ++self->passes;
        // Raised before the roll, so a chance rewritten by a handler counts for this same pass.
        self->OnTryToSpawnIncident.Invoke(*self);
        // The anchor is read again: a scene that moves takes its spawns along,
        // and one that has ended leaves nothing to spawn around.
        Scene* anchor = self->Anchor();
        if (!anchor) break;
        if (GameRandom::Shared().Value() < self->chanceToSpawn) {
            // The position is handed over by value: SpawnNear runs over several frames, and the
            // scene may be gone before it ends.
            co_yield SpawnNear(self, anchor->GetPosition());
        } else if (anchor->incidentScene) {
            // Only a failed roll pays opinion. A pass that won the roll but found no place or
            // point in SpawnNear adds nothing.
            anchor->incidentScene->additionalOpinion += self->opinionAmountForStoppedIncident;
        }
        co_yield Utils::WaitByGameplayTime(RandomPause(self->delayBetweenIncidents));
        if (!Utils::GetGameplayClock().IsDutyMode()) break;
    }
}

engine::Routine KeepSpawningIncidentsEventAction::SpawnNear(std::shared_ptr<KeepSpawningIncidentsEventAction> self,
                                                            engine::Vector3 anchor) {
    // A scene near the coast or the city's edge has much of its circle
    // outside the districts: a few draws look for a place inside them.
    std::optional<engine::Vector3> near;
    // Each draw overwrites near, and the loop stops at the first one inside a district, so when a
    // district is set, near is the place that lies in it.
    District* district = nullptr;
    for (int i = 0; i < kPlaceTries && !district; ++i) {
        near = IncidentLocation::RandomPositionNear(anchor, self->maxDistanceToSpawnIncident);
        if (near) district = EventPlaces::DistrictAt(*near);
    }
    // No free place around the scene: this pass spawns nothing.
    if (!near) {
        Log::Info("KeepSpawningIncidentsEventAction: no free place near the event's scene");
        co_return;
    }
    if (!district) {
        Log::Info("KeepSpawningIncidentsEventAction: the place near the event's scene lies outside the districts");
        co_return;
    }
    std::vector<IMapIncident*> live;
    for (Incident* incident : IncidentsOnMap::LiveIncidents()) live.push_back(incident);
    auto point = std::make_shared<ClosestPoiResponse>();
    for (int i = 0; i < kPointTries && !point->responseObject; ++i) {
        std::shared_ptr<IncidentType> type = self->incidentToSpawn.RandomElement();
        if (!type) co_return;
        // Each try waits for its search to finish before the loop looks at the shared response;
        // the first point found ends the tries.
        co_yield district->GetClosestPoiOfType(KindOf(*type), *near, point, SearchType::BY_ROADS_AND_DISTANCE, live);
    }
    // A missing point and one that Checked turns down both end as an empty position, and the pass
    // gives up below.
    std::optional<engine::Vector3> at =
        point->responseObject ? EventPlaces::Checked(*point->responseObject, "KeepSpawningIncidentsEventAction")
                              : std::nullopt;
    if (!at) {
        Log::Info("KeepSpawningIncidentsEventAction: no point of the incidents' kinds near the event's scene");
        co_return;
    }
    std::shared_ptr<IncidentType> type = self->incidentToSpawn.RandomElement();
    if (!type) co_return;
    auto holder = std::make_shared<IncidentHolder>();
    co_yield ScenarioServices::Incidents().SpawnIncidentAt(type->id, *at, holder);
    // The holder is filled only by a spawn that worked, so spawned counts incidents and not
    // attempts.
    if (!holder->HasValue()) co_return;
    ++self->spawned;
    Log::Info(fmt::format("KeepSpawningIncidentsEventAction spawned {0} at {1:.2f},{2:.2f}", type->id, at->x, at->z));
}
