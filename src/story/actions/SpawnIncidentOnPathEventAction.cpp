/*
 * Waits for the moving incident's road task, copies its planned path into path_ and spawns
 * incidents at evenly spaced indexes of that copy. Place drives the setup and runs PlaceAt for
 * each index, which can start a WatchApproach routine that compares positions and calls the two
 * callbacks. AddIncidentToPath waits until newIncidentCanBeAdded is set, because it picks its gap
 * from the indexes Place has filled. Since the points are copied, the indexes stay valid when the
 * road task ends.
 */
#include "story/actions/SpawnIncidentOnPathEventAction.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/path/GraphNode.h"
#include "foundation/random/RandomSource.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/interaction/SceneMovement.h"
#include "model/duty/DutyServices.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/TaskExecuter.h"

using engine::Log;

namespace {
// The moving incident's first scene, while the incident is live.
Scene* FirstScene(const IncidentHolder& holder) {
    const std::shared_ptr<Incident>& incident = holder.responseObject;
    if (!incident || !ScenarioServices::Incidents().IsLive(*incident)) return nullptr;
    std::vector<Scene*> scenes = incident->GetScenes();
    return scenes.empty() ? nullptr : scenes.front();
}

std::optional<engine::Vector3> FirstScenePosition(const IncidentHolder& holder) {
    if (!holder.responseObject) return std::nullopt;
    return ScenarioServices::Incidents().FirstScenePosition(*holder.responseObject);
}

// No square root is taken, so limits compared with this result are in squared units.
float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
}  // namespace

// A missing holder is replaced by an empty one, so the routines can dereference incidentWithPath
// without a null test; they then wait until someone fills it.
SpawnIncidentOnPathEventAction::SpawnIncidentOnPathEventAction(
    std::shared_ptr<IncidentHolder> withPath, IncidentTypeSet toSpawn, int32_t amount, int32_t minIndexDifference,
    IncidentDelegate onIncidentReached, bool allAtStart, IncidentDelegate onClose, float reachDistance)
    : incidentWithPath(withPath ? std::move(withPath) : std::make_shared<IncidentHolder>()),
      incidentToSpawn(std::move(toSpawn)),
      amountOfIncidentToSpawn(amount),
      minIndexDifferentBetweenIncidents(minIndexDifference),
      OnIncidentOnPathFaild(std::move(onIncidentReached)),
      onIncidentCloseToOtherIncidents(std::move(onClose)),
      spawnAllIncidentAtStart(allAtStart),
      distanceToReachIncident(reachDistance) {}

std::vector<int32_t> SpawnIncidentOnPathEventAction::PathIndexes(int32_t nodes, int32_t amount) {
    std::vector<int32_t> out;
    if (amount <= 0) return out;
    const int32_t step = nodes / amount;
    // A path shorter than the amount has no room between its incidents.
    if (step <= 0) return out;
    // The walk starts at step, which leaves the start node free, and a last index with less than a
    // full step behind it is pulled back by half a step. With 10 nodes and amount 3 the step is 3,
    // giving 3, 6 and, since 9 + 3 > 10, 9 - 1 = 8. With 100 nodes and amount 4 it gives 25, 50
    // and 75.
    for (int32_t i = step; i < nodes; i += step) out.push_back(i + step > nodes ? i - step / 2 : i);
    return out;
}

std::optional<int32_t> SpawnIncidentOnPathEventAction::GapIndex(const std::vector<int32_t>& occupied, int32_t j) {
    const auto k = static_cast<int32_t>(occupied.size());
    // The upper bound keeps j + 1 inside the list. For 10, 20, 30, 40 the only valid j is 2, and
    // the result is 30 + 10 / 2 = 35.
    if (k < 3 || j < k / 2 || j >= k - 1) return std::nullopt;
    return occupied[j] + (occupied[j + 1] - occupied[j]) / 2;
}

const std::vector<engine::Vector3>* SpawnIncidentOnPathEventAction::PathPoints() {
    std::shared_ptr<MapMoveTask> task = mapMoveTask.lock();
    const std::vector<engine::GraphNode*>* nodes = task ? task->Path() : nullptr;
    if (!nodes || nodes->empty()) return nullptr;
    path_.clear();
    // Null nodes are dropped, so indexes count the entries of path_ and not those of the task's
    // own list.
    for (const engine::GraphNode* node : *nodes)
        if (node) path_.push_back(node->WorldPosition());
    return path_.empty() ? nullptr : &path_;
}

void SpawnIncidentOnPathEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Place(std::static_pointer_cast<SpawnIncidentOnPathEventAction>(shared_from_this())));
}

engine::Routine SpawnIncidentOnPathEventAction::Place(std::shared_ptr<SpawnIncidentOnPathEventAction> self) {
    // The moving scene's road task, once its movement has one.
    for (;;) {
        Scene* scene = FirstScene(*self->incidentWithPath);
        SceneMovement* movement = scene ? scene->movement.Get() : nullptr;
        TaskExecuter* runner = movement ? movement->GetTaskExecuter() : nullptr;
        if (runner && runner->CurrentTask()) {
            // Held weakly, so the action does not prolong the task. A task of another kind gives a
            // null cast, which the expired test below catches together with a task that is already
            // gone.
            self->mapMoveTask = std::dynamic_pointer_cast<MapMoveTask>(runner->CurrentTask());
            break;
        }
        co_yield nullptr;
    }
    if (self->mapMoveTask.expired()) {
        Log::Warning("SpawnIncidentOnPathEventAction: the moving scene is not on the roads, nothing is placed");
        co_return;
    }
    for (;;) {
        // The task can exist before its path does, and can end while this loop waits, so it is
        // tested again on each pass.
        if (self->mapMoveTask.expired()) co_return;
        if (self->PathPoints()) break;
        co_yield nullptr;
    }
    if (self->incidentToSpawn.Count() == 0) {
        Log::Warning("SpawnIncidentOnPathEventAction: no incident to spawn on the path");
        // Lets a waiting AddIncidentToPath go on; it then finds too few indexes and returns with
        // its own warning.
        self->newIncidentCanBeAdded = true;
        co_return;
    }
    const auto nodes = static_cast<int32_t>(self->path_.size());
    for (int32_t index : PathIndexes(nodes, self->amountOfIncidentToSpawn)) {
        std::shared_ptr<IncidentType> type = self->incidentToSpawn.RandomElement();
        if (!type) continue;
        // Waits for PlaceAt to finish. When spawnAllIncidentAtStart is false that can include the
        // approach watch, so the next incident appears only after the moving one has reached this
        // one.
        co_yield PlaceAt(self, type->id, index);
    }
    Log::Info(fmt::format("{0} incidents placed on a path of {1} nodes", self->incidentsOnPath.size(), nodes));
    self->newIncidentCanBeAdded = true;
}

engine::Routine SpawnIncidentOnPathEventAction::PlaceAt(std::shared_ptr<SpawnIncidentOnPathEventAction> self,
                                                        std::string incidentId, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= self->path_.size()) co_return;
    // Recorded before the spawn, so the index stays occupied even if nothing is spawned there.
    self->occupiedIndexsOnPath.push_back(index);
    auto placed = std::make_shared<IncidentHolder>();
    co_yield ScenarioServices::Incidents().SpawnIncidentAt(incidentId, self->path_[static_cast<std::size_t>(index)],
                                                           placed);
    // This can be a null pointer after a failed spawn, which is why SolveAllIncidentsOnPath tests
    // its entries.
    self->incidentsOnPath.push_back(placed->responseObject);
    // OnIncidentOnPathFaild alone does not start a watch; it takes the flag or the close callback.
    if (!self->failIncidentsWhenMainIncidentReachIt && !self->onIncidentCloseToOtherIncidents) co_return;
    if (self->spawnAllIncidentAtStart)
        ScenarioServices::StartRoutine(WatchApproach(self, placed));
    else
        co_yield WatchApproach(self, placed);
}

engine::Routine SpawnIncidentOnPathEventAction::WatchApproach(std::shared_ptr<SpawnIncidentOnPathEventAction> self,
                                                              std::shared_ptr<IncidentHolder> placed) {
    // Read once, so the approach is measured against the place where the incident stood at the
    // start of the watch.
    const std::optional<engine::Vector3> target = FirstScenePosition(*placed);
    if (!target) co_return;
    // False when the moving incident has no position any more, so both waits end then instead of
    // running on. The captures by reference hold because the parameters and locals live in the
    // coroutine frame.
    auto farther = [&](float squared) {
        std::optional<engine::Vector3> at = FirstScenePosition(*self->incidentWithPath);
        return at && SquaredDistance(*at, *target) > squared;
    };
    auto live = [&] {
        return placed->responseObject && ScenarioServices::Incidents().IsLive(*placed->responseObject);
    };
    while (farther(self->distanceToReachIncident)) co_yield nullptr;
    // Liveness is asked again after each wait, as the incident may have been solved in the
    // meantime.
    if (live() && self->onIncidentCloseToOtherIncidents) self->onIncidentCloseToOtherIncidents(*placed->responseObject);
    while (farther(0.1f)) co_yield nullptr;
    // The wait before this ends at a squared distance of 0.1, about 0.32 units.
    if (live() && self->OnIncidentOnPathFaild) self->OnIncidentOnPathFaild(*placed->responseObject);
}

engine::Routine SpawnIncidentOnPathEventAction::AddIncidentToPath(std::shared_ptr<SpawnIncidentOnPathEventAction> self,
                                                                  std::string incidentId) {
    while (!self->newIncidentCanBeAdded) co_yield nullptr;
    const auto k = static_cast<int32_t>(self->occupiedIndexsOnPath.size());
    if (k < 3) {
        Log::Warning(fmt::format("{0} is not added to the path: it has {1} incidents, a gap needs three", incidentId, k));
        co_return;
    }
    // The upper bound is exclusive, as GapIndex requires. With k = 6 the draw is 3 or 4, which are
    // the gaps after the fourth and the fifth entry.
    const int32_t j = GameRandom::Shared().Range(k / 2, k - 1);
    if (std::optional<int32_t> index = GapIndex(self->occupiedIndexsOnPath, j))
        co_yield PlaceAt(self, incidentId, *index);
}

void SpawnIncidentOnPathEventAction::SolveAllIncidentsOnPath() {
    for (const std::shared_ptr<Incident>& incident : incidentsOnPath)
        if (incident) ScenarioServices::Incidents().AutoSolveAll(*incident);
}
