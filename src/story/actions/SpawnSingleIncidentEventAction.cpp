/*
 * Starts one spawn routine and hands its result out through a shared holder that exists before the
 * incident does. Execute settles the position at the last moment, preferring a live anchor
 * incident over the given point, and lets the incident place itself when there is no usable point.
 * If asked to, the action also listens for the end of duty time and then solves what it spawned.
 */
#include "story/actions/SpawnSingleIncidentEventAction.h"

#include "model/duty/GameManager.h"

namespace {
// Compares the squared length, so a point within about 0.00001 units of the origin counts as not
// set.
bool IsZeroPoint(const engine::Vector3& p) { return p.x * p.x + p.y * p.y + p.z * p.z < 9.99999944e-11f; }
}  // namespace

SpawnSingleIncidentEventAction::SpawnSingleIncidentEventAction(
    std::string incidentId, std::shared_ptr<IncidentHolder>& response, std::shared_ptr<IncidentHolder> anchor,
    std::optional<engine::Vector3> position, District* /*district: the spawn picks its own*/, ActionDelay delay,
    float distanceFactor,
    bool isDeletedAfterTimeEclipsed)
    : incidentId_(std::move(incidentId)),
      incidetToSpawnAt_(std::move(anchor)),
      distanceFromIncidentToSpawn_(distanceFactor),
      position_(position) {
    DelayBeforeExecution = std::move(delay);
    // Replaces the caller's pointer with this action's holder. It is still empty now; the caller
    // sees the incident through it once the spawn has filled it.
    response = outResponse;
    if (isDeletedAfterTimeEclipsed) HookDutyTimeElapsed(true);
}

SpawnSingleIncidentEventAction::SpawnSingleIncidentEventAction(std::string incidentId,
                                                               std::optional<engine::Vector3> position,
                                                               ActionDelay delay, bool isDeletedAfterTimeEclipsed)
    : incidentId_(std::move(incidentId)), position_(position) {
    DelayBeforeExecution = std::move(delay);
    if (isDeletedAfterTimeEclipsed) HookDutyTimeElapsed(true);
}

void SpawnSingleIncidentEventAction::HookDutyTimeElapsed(bool hook) {
    if (!hook) {
        dutyTimeElapsed_ = {};
        return;
    }
    // Without a manager there is no subscription, and the incident is not ended by the clock. The
    // callback captures a bare this, so the subscription must not outlast the action.
    if (GameManager* manager = GameManager::instance())
        dutyTimeElapsed_ = manager->DutyTimeElapsed.Subscribe([this] { SolveThisIncident(); });
}

void SpawnSingleIncidentEventAction::SolveThisIncident() {
    IStoryIncidents& incidents = ScenarioServices::Incidents();
    if (const std::shared_ptr<Incident>& incident = outResponse->responseObject; incident && incidents.IsLive(*incident))
        incidents.AutoSolveAll(*incident);
    // Dropped even when there was nothing to solve, so the action reacts once at most.
    HookDutyTimeElapsed(false);
}

void SpawnSingleIncidentEventAction::Execute() {
    if (incidentId_.empty()) return;
    IStoryIncidents& incidents = ScenarioServices::Incidents();
    // The anchor is looked up now and not in the constructor, because its incident may be spawned
    // in between. If it is absent or no longer live, the given position stays in force.
    if (incidetToSpawnAt_)
        if (const std::shared_ptr<Incident>& anchor = incidetToSpawnAt_->responseObject; anchor && incidents.IsLive(*anchor))
            if (std::optional<engine::Vector3> at = incidents.FirstScenePosition(*anchor))
                position_ = engine::Vector3{at->x * distanceFromIncidentToSpawn_, at->y * distanceFromIncidentToSpawn_,
                                            at->z * distanceFromIncidentToSpawn_};
    if (!position_ || IsZeroPoint(*position_))
        ActionRoutine = ScenarioServices::StartRoutine(incidents.SpawnIncident(incidentId_, outResponse));
    else
        ActionRoutine = ScenarioServices::StartRoutine(incidents.SpawnIncidentAt(incidentId_, *position_, outResponse));
}
