// What a map unit decides by itself: the scene pick on arrival, the idle
// behaviour (area fire or back to the dispatcher), the patrol start and the
// patrol toggle's effect, the water refill on the spot, and the trip back to
// a station after on-site work.
#include <algorithm>
#include <limits>

#include "app/config/DevSection.h"
#include "app/config/FireParametersConfig.h"
#include "city/area/CityArea.h"
#include "citybuilder/loading/POIObject.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/log/Log.h"
#include "engine/core/Seam.h"
#include "foundation/maths/Polygon.h"
#include "foundation/updates/UtilsGameTime.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "units/movement/AirTasks.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "units/behaviours/UnitUtils.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/PatrolTask.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/scene/IUnitScene.h"
#include "units/scene/GoToPOITask.h"
#include "units/scene/TransportToPOITask.h"
#include "units/unit/Unit.h"

namespace {

Seam<IUnitFireGrid> installedGrid{"UnitFireGridServices::grid"};

// An installed hook decides alone. Without one the game manager's mode counts, and no manager
// means no duty.
bool InDuty() {
    if (Unit::hooks.inDuty) return Unit::hooks.inDuty();
    GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::DUTY;
}

}  // namespace

// Without the hook the list is empty, so PickScene finds nothing.
std::vector<IUnitScene*> Unit::DutyScenes() {
    // The incidents library answers with its live scenes.
    return Unit::hooks.scenes ? Unit::hooks.scenes() : std::vector<IUnitScene*>{};
}

IUnitFireGrid& UnitFireGridServices::Grid() { return installedGrid.Get(); }

void UnitFireGridServices::SetGrid(IUnitFireGrid* grid) { installedGrid = grid; }

// Picks the nearest solvable scene that the squad's service can take, or null. Distances are
// compared squared, and AUTO_PICK_SCENE_DISTANCE is held against the squared value as well. Of two
// equally near scenes the first in the list wins.
IUnitScene* Unit::PickScene(engine::Vector3 from) const {
    const int kind = UnitUtils::GetMatchingSceneType(squad ? squad->Type() : ManagementObject::ObjectType::NONE);
    if (kind == 0) return nullptr;
    IUnitScene* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (IUnitScene* scene : DutyScenes()) {
        // The scene type is a set of flags: a scene of type 6 (2 + 4) suits both a medical squad
        // (2) and a fire squad (4).
        if (!scene || !scene->IsSolvable() || (scene->sceneType() & kind) == 0) continue;
        const float d = (from - scene->Position()).SqrMagnitude();
        if (d <= AUTO_PICK_SCENE_DISTANCE && d < bestD) {
            best = scene;
            bestD = d;
        }
    }
    return best;
}

IUnitScene* Unit::FindSceneForUnit(engine::Vector3 point) const { return PickScene(point); }

void Unit::FindScene() {
    IUnitScene* scene = PickScene(WorldPosition());
    if (!scene) return;
    EnqueueSolveIncidentTask(scene, false, true);
    // The flag limits the radio message and the restored reaction time to the first unit that
    // finds the scene; later units only get the task.
    if (!scene->spoted()) {
        scene->spoted(true);
        TellOnRadioSpotted(scene->IncidentId());
        scene->RestoreTimeToReact();
    }
}

// Looks for a scene when a road move is the last thing left to do. A road move with tasks still
// queued behind it is only a leg of a longer order. An air follow task looks for one whatever the
// queue holds.
void Unit::ArrivalTest() {
    if (!taskExecuter) return;
    ITask* current = taskExecuter->CurrentTask().get();
    if (taskExecuter->Queue().empty() && dynamic_cast<RoadMoveTask*>(current))
        FindScene();
    else if (dynamic_cast<AirFollowTask*>(current))
        FindScene();
}

bool Unit::CanExtinguish() const {
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    // Tests the capacity and not the water left, so a unit with an empty tank still counts.
    return type && type->WaterCapacity > 0;
}

float Unit::SearchWorkRate() const {
    float rate = 0;
    if (squad)
        for (const auto& m : squad->members)
            if (m) rate += m->GetSearchSkill();
    return rate;
}

bool Unit::CheckFireGrid() const { return UnitFireGridServices::Grid().GetMaxAdjacentFire(WorldPosition()) > 0; }

void Unit::EnqueueExtinguishFireTask(engine::Vector3 point) {
    auto task = std::make_shared<ExtinguishGridFireTask>(this, point);
    // With false, a fight that runs dry queues the refill as an order of its own, followed by the
    // nearest burning scene if there is one.
    task->yieldOutOfWaterTask = false;
    TryEnqueueTask(task);
}

void Unit::TryFindIntervention() {
    // Fire in the cells next to the unit's own is enough, since CheckFireGrid reads the largest
    // value in and around the cell.
    if (CanExtinguish() && UnitFireGridServices::Grid().Exists() && CheckFireGrid())
        EnqueueExtinguishFireTask(WorldPosition());
    else
        ReturnToDispatcher();
}

// Polygons lie in the ground plane, so the world x and z become the 2D point and the height is
// dropped. A water district is tested against its water polygon too when the selection area does
// not contain the point.
bool Unit::InOwnDistrict() const {
    District* d = district_.Get();
    if (!d) return false;
    const engine::Vector3 p = WorldPosition();
    const engine::Vector2 plane{p.x, p.z};
    if (d->SelectionArea && d->SelectionArea->ContainsPoint(plane)) return true;
    auto* water = dynamic_cast<WaterDistrict*>(d);
    return water && water->polygons && water->polygons->Water && water->polygons->Water->ContainsPoint(plane);
}

std::shared_ptr<ITask> Unit::MakePatrolTask() {
    return std::make_shared<PatrolTask>(this, MAX_PATROL_RANGE, MIN_PATROL_RANGE, true, 2.0f, 5.0f);
}

// Tries in order: patrol at once inside the own district, refresh the district and test again,
// then drive to a station and patrol from there. If a call still finds the unit outside with the
// flag set by an earlier attempt, patrolling is switched off instead of sending it on another
// trip.
void Unit::EnqueuePatrolTask() {
    if (!InDuty() || !squad || !squad->IsAbleToPatrol()) return;
    if (InOwnDistrict()) {
        TryEnqueueTask(MakePatrolTask());
        return;
    }
    // The stored district may lag behind the unit's position, so it is refreshed before the unit
    // counts as outside.
    CheckIfAreaChanged();
    if (InOwnDistrict()) {
        TryEnqueueTask(MakePatrolTask());
        return;
    }
    if (wasTryingToPatrol) {
        wasTryingToPatrol = false;
        SetPatrolling(false);
        return;
    }
    wasTryingToPatrol = true;
    // The two tasks are queued in this order so that the patrol starts only after the trip.
    TryEnqueueTask(std::make_shared<GoToPOITask>(this, GetPoiType(), true, std::nullopt, false));
    TryEnqueueTask(MakePatrolTask());
}

void Unit::TryActivatePatrolling() {
    if (squad && squad->isPatrollingOn && squad->IsAbleToPatrol()) EnqueuePatrolTask();
}

// Switching on starts a patrol at once only if the unit has no task; otherwise the idle hook
// starts it when the current work ends. Switching off aborts a running patrol but leaves other
// work alone.
void Unit::SetPatrolling(bool isOn) {
    if (!squad) return;
    if (isOn) {
        squad->isPatrollingOn = true;
        if (!IsExecutingTask()) EnqueuePatrolTask();
        // Old hooks go before the new one is added, so switching on twice does not queue two
        // patrols at each idle event.
        ClearOnTaskIdleForPatrol();
        patrolIdle_ = OnTaskIdleForPatrol.Subscribe([](Unit* u) {
            if (u && InDuty()) u->EnqueuePatrolTask();
        });
        return;
    }
    squad->isPatrollingOn = false;
    // The hooks go before the abort, so an idle event raised by the abort could not start a new
    // patrol.
    ClearOnTaskIdleForPatrol();
    if (dynamic_cast<PatrolTask*>(CurrentTask().get())) AbortAllTasks();
}

void Unit::ClearOnTaskIdleForPatrol() {
    // Every hook goes, the panel's included: the toggle has one meaning.
    patrolIdle_ = {};
    OnTaskIdleForPatrol.Clear();
}

void Unit::GoToDefaultPlace() {
    if (squad) MoveToPosition(squad->DispatcherAssignedToPlace(), false);
}

// Meant to be called repeatedly: water is added only if the unit has not moved since the position
// stored by the last call that got to the end. The first call beside water therefore normally just
// stores the position.
void Unit::TryToRefillWater() {
    if (!squad) return;
    const ::VehicleType* type = squad->VehicleType();
    IUnitFireGrid& grid = UnitFireGridServices::Grid();
    if (!type || squad->WaterAmount >= type->WaterCapacity || !grid.Exists()) return;
    const engine::Vector3 here = WorldPosition();
    if (!grid.IsWaterAround(here)) return;
    // The squared limit of 1e-10 is a distance of 1e-5, which leaves room for rounding in the
    // position.
    if ((lastPos - here).SqrMagnitude() < 1e-10f) {
        // The amount is a rate times the game time step: a rate of 10 over 0.1 seconds adds 1.
        squad->AddWater(DevSection<FireParametersConfig>().waterRefillAmount *
                        Utils::GetGameplayClock().GameTimeDelta());
    }
    lastPos = here;
}

void Unit::TryBackToStation() {
    if (!squad) return;
    // The lists keep a place for every seat taken, empty where someone else sits.
    auto anyone = [](const std::optional<std::vector<std::shared_ptr<ITransportedPerson>>>& people) {
        // A missing list counts as nobody aboard, the same as a list of empty seats.
        return people && std::any_of(people->begin(), people->end(), [](const auto& p) { return p != nullptr; });
    };
    switch (squad->Type()) {
        case ManagementObject::ObjectType::POLICE:
            if (anyone(squad->SuspectsInVehicle()))
                TryTransportToPOI(std::make_shared<TransportToPoliceStationTask>(this, nullptr));
            return;
        case ManagementObject::ObjectType::MEDICAL:
            if (anyone(squad->InjuredInVehicle()))
                TryTransportToPOI(std::make_shared<TransportToHospitalTask>(this, nullptr));
            return;
        case ManagementObject::ObjectType::FIRE:
            // Only an empty tank sends the unit off; one that is partly filled stays where it is.
            if (squad->WaterAmount <= 0) TryEnqueueTask(std::make_shared<RefillWaterTask>(this));
            return;
        default: return;
    }
}

namespace {
// Adds the station of the unit's kind where the unit stands and hides the
// unit in it; the duty controller lists the record (and saves it).
std::shared_ptr<DeployedUnitInfo> DeployHere(Unit& unit, CityArea* area, PoiType kind) {
    GameManager* manager = GameManager::instance();
    if (!manager || !area) return nullptr;
    const engine::Vector3 p = unit.WorldPosition();
    District* district = area->GetDistrictForPoint({p.x, p.z});
    POI* set = nullptr;
    // Outside every district or in a water district the station joins the area's spawn points; on
    // land it joins the district's own set.
    if (!district || dynamic_cast<WaterDistrict*>(district))
        set = area->spawnPoints.get();
    else
        set = dynamic_cast<POI*>(district->POI().get());
    // Every check comes before the unit is hidden, so a null result leaves it visible and
    // unchanged.
    if (!set) return nullptr;
    std::shared_ptr<DeployedUnitInfo> record = set->AddNewPoiFromUnit(unit, kind);
    unit.SetHideState();
    manager->AddDeployedUnit(record, unit.squad ? unit.squad->squadId : std::string());
    return record;
}
}  // namespace

// Works only in duty, for a vehicle type that has a station to deploy into, and for a unit in its
// normal state that is not on site.
std::shared_ptr<DeployedUnitInfo> Unit::DeployPoi() {
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (!InDuty() || !type || type->DeployInto == PoiType::NONE || !IsInNormalState() || atOnsite || killedAtOnSite)
        return nullptr;
    return DeployHere(*this, City(), type->DeployInto);
}

// Applies the same conditions as DeployPoi apart from duty. The unit is first placed at the saved
// position, then its road and district are brought up to date, because DeployHere works from where
// the unit stands.
std::shared_ptr<DeployedUnitInfo> Unit::RestoreDeployment(engine::Vector3 position) {
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (!type || type->DeployInto == PoiType::NONE || !IsInNormalState() || atOnsite || killedAtOnSite)
        return nullptr;
    if (engine::GameObject* go = gameObject()) {
        engine::Vector3 at = position;
        // Keeps the unit's present height; only x and z come from the saved position.
        at.y = go->transform()->position().y;
        go->transform()->SetPosition(at);
    }
    SetAttachedToNode(position);
    // The district follows the road the unit stands on.
    if (CityArea* area = City())
        if (std::shared_ptr<NavConnection> road = area->GetClosestRoad(position)) currentRoad(road.get());
    CheckIfAreaChanged();
    std::shared_ptr<DeployedUnitInfo> record = DeployHere(*this, City(), type->DeployInto);
    // The station was set up before the save: its marker finishes at its next tick.
    if (POIDeployed* marker = record && record->marker.Get() ? record->marker->GetComponent<POIDeployed>() : nullptr)
        marker->deployTime = 0;
    return record;
}
