#include "units/unit/Followers.h"

#include "app/config/Config.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/Polygon.h"
#include "mapdata/poi/Location.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/PathLineFactory.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "units/tasks/OrderTasks.h"
#include "units/unit/UnitStates.h"

// ---- ground --------------------------------------------------------------

std::shared_ptr<RoadMoveTask> GroundFollower::MakeRoadMove(engine::Vector3 target, bool exactPosition,
                                                           bool fromPatrolTask, bool assignDispatcherPosition) {
    return std::make_shared<RoadMoveTask>(*this, true, 0, exactPosition, nullptr, true, fromPatrolTask, target,
                                          assignDispatcherPosition);
}

void GroundFollower::EnqueueMoveTask(engine::Vector3 target, bool assignDispatcherPosition) {
    NavConnection* road = currentRoad();
    const bool offroad = road && road->roadClass < -49;
    if (!offroad && !Config::instance().devConfig.optimizationConfig.groundFollowerOptymalization)
        target = PathfindingUtils::ClampUnitTargetPoint(target, 3);
    if (CurrentState()) CurrentState()->TryEnqueueTask(MakeRoadMove(target, false, false, assignDispatcherPosition));
}

std::shared_ptr<ITask> GroundFollower::GetMoveTask(engine::Vector3 target, bool exactPosition, bool fromPatrolTask) {
    return MakeRoadMove(target, exactPosition, fromPatrolTask, false);
}

std::shared_ptr<ITask> GroundFollower::GetMoveTask(IFollowable& target) {
    return MakeRoadMove(target.AttachedToNode(), false, false, false);
}

void GroundFollower::Burn(void*) {
    std::shared_ptr<ITask> interrupted = CurrentTask();
    AbortAllTasks();
    if (CurrentState()) CurrentState()->TryEnqueueTask(std::make_shared<EscapeFromBigFireTask>(this, interrupted));
}

// ---- air -----------------------------------------------------------------

void AirFollower::Start() {
    if (engine::GameObject* go = gameObject()) {
        engine::Vector3 p = go->transform()->position();
        p.y = altitude;
        go->transform()->SetPosition(p);
    }
}

void AirFollower::CustomUpdate() {
    Unit::CustomUpdate();
    engine::GameObject* go = gameObject();
    if (!go) return;
    engine::Vector3 p = go->transform()->position();
    if (p.y <= altitude) {
        p.y = altitude;
        go->transform()->SetPosition(p);
        sirenOn = false;
    }
}

void AirFollower::CheckIfAreaChanged() {
    CityArea* area = City();
    if (!area) return;
    const engine::Vector3 p = WorldPosition();
    District* found = area->GetDistrictForPoint({p.x, p.z});
    if (!found || found == GetDistrict()) return;
    if (GetDistrict()) GetDistrict()->UnregisterUnit(this);
    found->RegisterUnit(this);
}

std::vector<engine::Vector3> AirFollower::GetMovePath(engine::Vector3 target) const {
    const engine::Vector3 p = WorldPosition();
    return {p, {target.x, p.y, target.z}};
}

// ---- water ---------------------------------------------------------------

bool WaterFollower::CanGoToLocation(const Location& location) const { return waterRoadUnit || location.IsOnWater(); }

District* WaterFollower::FindNewDistrict() const {
    CityArea* area = City();
    if (!area) return nullptr;
    const engine::Vector3 p = WorldPosition();
    if (WaterDistrict* water = area->GetWaterDistrictForPoint({p.x, p.z})) return water;
    return waterRoadUnit ? area->GetDistrictForPoint({p.x, p.z}) : nullptr;
}

void WaterFollower::CheckIfAreaChanged() {
    const engine::Vector3 p = WorldPosition();
    if (auto* water = dynamic_cast<WaterDistrict*>(GetDistrict())) {
        CityArea* area = City();
        if (area && area->GetWaterDistrictForPoint({p.x, p.z}) == water) return;
    }
    District* found = FindNewDistrict();
    if (!found || found == GetDistrict()) return;
    if (GetDistrict()) GetDistrict()->UnregisterUnit(this);
    found->RegisterUnit(this);
}
