#include "incidents/interaction/SceneMovement.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "citybuilder/traffic/TrafficCongestionUpdater.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/Seeker.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/RoadGraph.h"
#include "mapdata/water/WaterPOI.h"
#include "model/catalogue/VehicleType.h"
#include "model/squads/VehicleInstance.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/tasks/TaskExecuter.h"
#include "units/movement/WaterMoveTask.h"

Seam<IFinalChase> SceneMovement::finalChase{"SceneMovement::finalChase"};

namespace {

float GameTimeStep() {
    return Utils::GetGameplayClock().GameTimeDelta();
}

const VehicleType* TypeOf(const std::shared_ptr<VehicleInstance>& vehicle) {
    return vehicle ? vehicle->VehicleType() : nullptr;
}

}  // namespace

void SceneMovement::Init(::Scene& marker, bool shouldUseRunAwayTask, bool shouldAvoidPolice) {
    scene = engine::Handle<::Scene>(&marker);
    const std::shared_ptr<IncidentScene>& model = marker.incidentScene;
    easyCatch_ = model && model->easyCatch;
    avoidPolice_ = shouldAvoidPolice;
    auto* runner = marker.gameObject()->GetComponent<TaskExecuter>();
    if (!runner) runner = marker.gameObject()->AddComponent<TaskExecuter>();
    runner->defaultUpdateCategory = UpdateCategory::MAP_UNITS;
    taskExecuter = engine::Handle<TaskExecuter>(runner);
    incidentMovementSpeedModifier = DevSection<IncidentsConfig>().incidentMovementSpeedModifier;
    std::string vehicle = model ? model->vehicle : std::string();
    if (vehicle.empty()) {
        engine::Log::Warning(fmt::format("Scene {0} has the property onMove, but has no vehicle defined", marker.SceneId()));
        vehicle = "ve_medvan";
    }
    vehicleInstance = std::make_shared<VehicleInstance>(vehicle);
    // The flight plans its roads through the marker's own path seeker.
    auto* seeker = marker.gameObject()->GetComponent<engine::Seeker>();
    if (!seeker) seeker = marker.gameObject()->AddComponent<engine::Seeker>();
    if (const VehicleType* type = TypeOf(vehicleInstance)) {
        trafficMaxSpeed = MetricUnits::KmH(type->MaxSpeed * type->TrafficSpeedModif);
        seeker->tagPenalties[RoadGraph::OFFROAD] = static_cast<std::uint32_t>(10.0f - 10.0f * type->OffroadSpeedModif);
    }
    runner->SetAttachedToNode(marker.GetPosition());
    canStop = model ? model->canStop : 0;
    StartMoving(shouldUseRunAwayTask);
}

void SceneMovement::Start() {
    TaskExecuter* runner = taskExecuter.Get();
    if (!runner) return;
    if (const VehicleType* type = TypeOf(vehicleInstance)) runner->acceleration = MetricUnits::KmH(type->Acceleration);
    runner->reachDistance = REACH_DISTANCE;
    runner->reachDistancePow2 = REACH_DISTANCE * REACH_DISTANCE;
}

void SceneMovement::StartMoving(bool shouldUseRunAwayTask) {
    TaskExecuter* runner = taskExecuter.Get();
    if (!runner) return;
    if (const VehicleType* type = TypeOf(vehicleInstance))
        runner->maxSpeed = MetricUnits::KmH(type->MaxSpeed * incidentMovementSpeedModifier);
    if (shouldUseRunAwayTask) RunAwayTask();
    onMove_ = true;
    if (::Scene* marker = scene.Get()) runner->SetAttachedToNode(marker->GetPosition());
}

void SceneMovement::ChangeMaxSpeed(float value) {
    if (TaskExecuter* runner = taskExecuter.Get()) runner->maxSpeed += value;
}

void SceneMovement::RunAwayTask() {
    ::Scene* marker = scene.Get();
    TaskExecuter* runner = taskExecuter.Get();
    if (!marker || !runner) return;
    const Location where = marker->location();
    if (where.district && where.district->IsWaterDistrict()) {
        WaterRunAwayTask();
        return;
    }
    std::optional<engine::Vector3> destination;
    const std::string& finalChaseId =
        DevSection<GameConfig>().specialIncidents.incidentOccuringWhenSuspectRunAwayFromFinalChase;
    if (marker->SceneId() == finalChaseId) {
        destination = finalChase.Get().MoveTo();
        finalChase.Get().CountRunAway();
    }
    runner->EnqueueTask(std::make_shared<RunningAwayTask>(this, destination, false, true));
}

void SceneMovement::WaterRunAwayTask() {
    ::Scene* marker = scene.Get();
    TaskExecuter* runner = taskExecuter.Get();
    if (!marker || !runner) return;
    auto* water = dynamic_cast<WaterDistrict*>(marker->location().district);
    if (!water) return;
    auto* poi = dynamic_cast<WaterPOI*>(water->POI().get());
    if (!poi) return;
    const engine::Vector3 target = poi->GetFarthestCoastPointByDistance(marker->GetPosition()).position;
    runner->EnqueueTask(std::make_shared<WaterMoveTask>(*this, target, true, false, false, false));
}

float SceneMovement::OffroadFactor() const {
    const VehicleType* type = TypeOf(vehicleInstance);
    return type ? type->OffroadSpeedModif : 0;
}

float SceneMovement::LimitSpeed(float speed, float maxSpeed, const NavConnection* road, float offroadFactor,
                                float trafficMaxSpeed) {
    speed = std::min(speed, maxSpeed);
    if (!road) return speed;
    if (road->roadClass <= OFFROAD_CLASS) return std::min(speed, maxSpeed * offroadFactor);
    if (road->roadClass >= 0)
        return std::max(TrafficCongestionUpdater::ClampSpeedWithTraffic(*road, speed, false),
                        std::min(speed, trafficMaxSpeed));
    return speed;
}

float SceneMovement::EffectiveSpeed() {
    TaskExecuter* runner = taskExecuter.Get();
    if (!runner) return 0;
    const float dt = GameTimeStep();
    runner->speed = LimitSpeed(runner->speed + runner->acceleration * dt, runner->maxSpeed, currentRoad_,
                               OffroadFactor(), trafficMaxSpeed);
    return runner->speed * dt;
}

void SceneMovement::CustomUpdate() {
    ::Scene* marker = scene.Get();
    if (!marker || !marker->incidentScene) return;
    // A scene set moving again by a script flees again, unless it was caught.
    if (marker->incidentScene->onMove && !onMove_ && !caught) StartMoving(true);
    if (!marker->gameObject()->activeInHierarchy() || !onMove_) return;
    District* district = marker->MyDistrict();
    if (district && currentRoad_ && district->NavConnections.contains(currentRoad_)) return;
    if (currentRoad_) marker->FindNewDistrict(currentRoad_);
}

void SceneMovement::StopMoving() {
    if (!onMove_) return;
    TaskExecuter* runner = taskExecuter.Get();
    onMove_ = false;
    caught = true;
    if (!runner) return;
    runner->speed = 0;
    runner->acceleration = 0;
    runner->myPath.reset();
    if (transform()) runner->SetAttachedToNode(transform()->position());
    runner->AbortAllTasks();
}

void SceneMovement::CheckIfStop() {
    if (canStop == 0 || caught) return;
    if (GameRandom::Shared().Value() <= canStop) StopMoving();
}

void SceneMovement::Escaped() {
    if (::Scene* marker = scene.Get(); marker && marker->incidentScene) marker->incidentScene->TimeOut();
}

void SceneMovement::InvokeSceneEndEvent() { SceneEnd.Invoke(); }

IUnitScene* SceneMovement::Scene() { return scene.Get(); }
