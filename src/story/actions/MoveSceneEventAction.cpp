#include "story/actions/MoveSceneEventAction.h"

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "incidents/incident/Incident.h"
#include "incidents/marker/Scene.h"
#include "incidents/movement/SceneMovement.h"
#include "incidents/scene/IncidentScene.h"
#include "model/game/LevelDataHelper.h"
#include "units/flee/RunningAwayTask.h"
#include "units/tasks/TaskExecuter.h"

using engine::Log;

MoveSceneEventAction::MoveSceneEventAction(std::shared_ptr<IncidentHolder>& mainIncident, std::string sceneId,
                                           engine::Vector3 moveTo, ActionDelay delayBeforeExecution,
                                           bool waitForFinish)
    : sceneId_(std::move(sceneId)), moveTo_(moveTo) {
    if (!mainIncident) mainIncident = std::make_shared<IncidentHolder>();
    mainIncident_ = mainIncident;
    DelayBeforeExecution = std::move(delayBeforeExecution);
    waitForFinish_ = waitForFinish;
}

void MoveSceneEventAction::Execute() {
    auto self = std::static_pointer_cast<MoveSceneEventAction>(shared_from_this());
    ActionRoutine = ScenarioServices::StartRoutine(Run(self, heldEvent));
}

Scene* MoveSceneEventAction::FindScene(const Incident& incident, const std::string& sceneId) {
    for (Scene* scene : incident.GetScenes())
        if (scene && (sceneId.empty() || scene->SceneId() == sceneId)) return scene;
    return nullptr;
}

bool MoveSceneEventAction::Flee(Scene& scene, engine::Vector3 moveTo) {
    if (!scene.gameObject() || !scene.incidentScene) {
        Log::Error("MoveSceneEventAction failed, because given scene is empty");
        return false;
    }
    scene.incidentScene->onMove = true;
    SceneMovement* movement = scene.movement.Get();
    if (!movement) {
        movement = scene.gameObject()->AddComponent<SceneMovement>();
        scene.movement = engine::Handle<SceneMovement>(movement);
    }
    movement->Init(scene, false, true);
    engine::Vector3 target = moveTo;
    if (target.SqrMagnitude() < 9.99999944e-11f)
        if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock())
            target = city->GetFarthestSpawnpointOfType(PoiType::BORDER_ROAD, scene.GetPosition()).position;
    TaskExecuter* runner = movement->GetTaskExecuter();
    if (!runner) {
        Log::Error(fmt::format("MoveSceneEventAction: scene {0} has no task runner", scene.SceneId()));
        return false;
    }
    runner->EnqueueTask(std::make_shared<RunningAwayTask>(movement, target, false, true));
    return true;
}

engine::Routine MoveSceneEventAction::Run(std::shared_ptr<MoveSceneEventAction> self,
                                          std::shared_ptr<ScenarioEvent> /*hold*/) {
    for (;;) {
        const std::shared_ptr<Incident>& incident = self->mainIncident_->responseObject;
        if (incident && ScenarioServices::Incidents().IsLive(*incident) && !incident->GetScenes().empty()) break;
        Log::Error("Waiting for incident or scene");
        co_yield nullptr;
    }
    Scene* scene = FindScene(*self->mainIncident_->responseObject, self->sceneId_);
    if (!scene)
        Log::Error("MoveSceneEventAction failed, because given scene is empty");
    else
        Flee(*scene, self->moveTo_);
    co_yield nullptr;
}
