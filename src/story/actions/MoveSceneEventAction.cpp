/*
 * Sets a scene moving by giving it a movement component and queueing one task on that component's
 * runner. Execute starts Run, which waits frame by frame until the incident is live and has
 * scenes, lets StartMoving pick the target and the kind of task, and then hooks the finish action
 * to the runner. SpawnedSceneMoves uses the same action for a scene that is already there, with a
 * finish action that times the scene out a frame after it arrives. Arrival is thus reported by the
 * runner and not by the end of Run.
 */
#include "story/actions/MoveSceneEventAction.h"

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "engine/path/PathSmoothing.h"
#include "incidents/live/Incident.h"
#include "incidents/live/SharedIncident.h"
#include "incidents/live/Scene.h"
#include "incidents/interaction/SceneMovement.h"
#include "incidents/live/IncidentScene.h"
#include "model/game/LevelDataHelper.h"
#include "units/movement/AirTasks.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/TaskExecuter.h"
#include "units/movement/WaterMoveTask.h"

using engine::Log;

namespace {
// The water move's corner rounding (world units; arc points per corner).
constexpr float kWaterCornerRadius = 0.05f;
constexpr int kWaterCornerDetail = 1;
}  // namespace

// The holder comes by reference so that one made here also lands in the caller's variable: whoever
// fills it later fills the one this action waits on.
MoveSceneEventAction::MoveSceneEventAction(std::shared_ptr<IncidentHolder>& mainIncident, Move move)
    : move_(std::move(move)) {
    if (!mainIncident) mainIncident = std::make_shared<IncidentHolder>();
    mainIncident_ = mainIncident;
    DelayBeforeExecution = move_.delayBeforeExecution;
    waitForFinish_ = move_.waitForFinish;
}

void MoveSceneEventAction::Execute() {
    auto self = std::static_pointer_cast<MoveSceneEventAction>(shared_from_this());
    ActionRoutine = ScenarioServices::StartRoutine(Run(self, heldEvent));
}

void MoveSceneEventAction::MoveFinish() {
    if (move_.onFinish) move_.onFinish();
}

// An empty id matches the first scene that is not null; an id that matches none gives null.
Scene* MoveSceneEventAction::FindScene(const Incident& incident, const std::string& sceneId) {
    for (Scene* scene : incident.GetScenes())
        if (scene && (sceneId.empty() || scene->SceneId() == sceneId)) return scene;
    return nullptr;
}

// The position is worked out once, when the move is set up; a target scene that moves afterwards
// is not followed.
engine::Vector3 MoveSceneEventAction::Target(const Scene& scene) const {
    if (move_.moveToIncident)
        if (const std::shared_ptr<Incident>& other = move_.moveToIncident->responseObject)
            if (Scene* first = FindScene(*other, {})) return first->GetPosition();
    // A squared length below about 1e-10, that is a point closer than about 0.00001 to the origin,
    // counts as no point given. A length of 0.001 squares to 0.000001 and is a real target.
    if (move_.moveTo.SqrMagnitude() >= 9.99999944e-11f) return move_.moveTo;
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
        return city->GetFarthestSpawnpointOfType(PoiType::BORDER_ROAD, scene.GetPosition()).position;
    // With no city to ask, the near-zero point itself is the target.
    return move_.moveTo;
}

bool MoveSceneEventAction::StartMoving(Scene& scene) {
    if (!scene.gameObject() || !scene.incidentScene) {
        Log::Error("MoveSceneEventAction failed, because given scene is empty");
        return false;
    }
    scene.incidentScene->onMove = true;
    // A scene that already has a movement keeps it; a new one is stored in the scene's handle,
    // because Run finds the runner again through that handle.
    SceneMovement* movement = scene.movement.Get();
    if (!movement) {
        movement = scene.gameObject()->AddComponent<SceneMovement>();
        scene.movement = engine::Handle<SceneMovement>(movement);
    }
    movement->Init(scene, false, move_.isRunningAway);
    TaskExecuter* runner = movement->GetTaskExecuter();
    if (!runner) {
        Log::Error(fmt::format("MoveSceneEventAction: scene {0} has no task runner", scene.SceneId()));
        return false;
    }
    const engine::Vector3 target = Target(scene);
    // The order of the tests is the rule: a scene flagged both as fleeing and as on water flees,
    // and one flagged as flying and on water flies. Speed and timeFly reach only the flight.
    if (move_.isRunningAway)
        runner->EnqueueTask(std::make_shared<RunningAwayTask>(movement, target, false, true));
    else if (move_.canFly)
        runner->EnqueueTask(std::make_shared<AirFlyTask>(runner, target, move_.speed, move_.drawPath, move_.timeFly));
    else if (move_.isOnWater) {
        // A boat's line rounds the shore's corners instead of turning on them.
        if (!engine::PathSmoothing::Ensure(*scene.gameObject(), kWaterCornerRadius, kWaterCornerDetail))
            Log::Error(fmt::format("MoveSceneEventAction: scene {0} has no path seeker", scene.SceneId()));
        // The sail is queued even when no path seeker was found; that case is only logged.
        runner->EnqueueTask(std::make_shared<WaterMoveTask>(*movement, target, true, move_.drawPath, false, false));
    } else
        runner->EnqueueTask(std::make_shared<RoadMoveTask>(*movement, move_.drawPath, 0, false, nullptr,
                                                           scene.incidentScene->ignorable, false, target, false));
    return true;
}

// The unnamed event parameter is kept in the routine's frame, so the event stays alive until the
// routine ends, even though nothing here reads it.
engine::Routine MoveSceneEventAction::Run(std::shared_ptr<MoveSceneEventAction> self,
                                          std::shared_ptr<ScenarioEvent> /*hold*/) {
    if (self->move_.useCallScene) self->mainIncident_->Set(ScenarioServices::Calls().CurrentCallIncident());
    // A call's incident comes when the call is picked up and its scenes only
    // once the caller has been talked through: waiting is ordinary, said once.
    for (bool told = false;; told = true) {
        // Read anew each frame, since the holder may be filled, or given another incident, while
        // the routine waits.
        const std::shared_ptr<Incident>& incident = self->mainIncident_->responseObject;
        if (incident && ScenarioServices::Incidents().IsLive(*incident) && !incident->GetScenes().empty()) break;
        if (!told)
            Log::Info(fmt::format("MoveSceneEventAction: {0} waits for its incident and its scene",
                                  self->move_.sceneId.empty() ? std::string("the first scene") : self->move_.sceneId));
        co_yield nullptr;
    }
    // No frame passes between the check above and this use, so the incident that was just found
    // live can be used by reference.
    const Incident& incident = *self->mainIncident_->responseObject;
    if (Scene* scene = FindScene(incident, self->move_.sceneId))
        self->StartMoving(*scene);
    else
        Log::Error("MoveSceneEventAction failed, because given scene is empty");
    if (self->move_.onFinish) {
        // Reached whether or not the move could be started. Without a scene, movement or runner
        // there is nothing to subscribe to, so the missing report is logged and onFinish is not
        // run.
        Scene* scene = FindScene(incident, self->move_.sceneId);
        SceneMovement* movement = scene ? scene->movement.Get() : nullptr;
        TaskExecuter* runner = movement ? movement->GetTaskExecuter() : nullptr;
        if (runner) {
            // The runner keeps the action (its queue may have let it go) and
            // drops it with the scene.
            runner->OnTaskFinished.Subscribe(runner, [self] { self->MoveFinish(); });
        } else {
            Log::Error(fmt::format("MoveSceneEventAction: no movement to report the end of {0}",
                                   self->move_.sceneId.empty() ? std::string("the first scene") : self->move_.sceneId));
        }
    }
    co_yield nullptr;
}

namespace {

// A frame after the arrival, out of the step of the runner that reported it
// (the scene's end stops that runner). A flight may report several finished
// legs: the scene ends once.
engine::Routine TimeOutWhereItArrived(engine::Handle<Scene> scene) {
    co_yield nullptr;
    Scene* arrived = scene.Get();
    if (!arrived || !arrived->incidentScene) co_return;
    using Solve = IncidentScene::SolveType;
    const Solve state = arrived->incidentScene->solveType;
    // Only a scene still open, untouched or being worked on, is timed out; one that has already
    // been settled keeps its result.
    if (state != Solve::NO_REACTION && state != Solve::IN_PROGRESS) co_return;
    Log::Info(fmt::format("Scene {0} arrived at its point and times out", arrived->SceneId()));
    arrived->incidentScene->TimeOut();
}

}  // namespace

void SpawnedSceneMoves::MoveToPoint(Incident& parent, Scene& marker, engine::Vector3 target, bool runningAway,
                                    bool onWater) {
    auto holder = std::make_shared<IncidentHolder>();
    holder->Set(ShareIncident(&parent));
    MoveSceneEventAction::Move move;
    move.moveTo = target;
    move.isRunningAway = runningAway;
    move.isOnWater = onWater;
    move.sceneId = marker.SceneId();
    // A handle and not a reference: the scene may end on the way, and the finish action must then
    // find null instead of a dead scene.
    engine::Handle<Scene> scene(&marker);
    move.onFinish = [scene] { ScenarioServices::StartRoutine(TimeOutWhereItArrived(scene)); };
    // Runs at once, outside a scenario's queue. The action has to be owned by a shared pointer
    // because Execute calls shared_from_this; after this statement the routine's own copy keeps it
    // alive.
    std::make_shared<MoveSceneEventAction>(holder, std::move(move))->Execute();
}
