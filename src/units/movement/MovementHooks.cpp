/*
 * Connects the movement tasks to the running game by filling their static hooks with small
 * functions. Install covers the route lines, road moves, path searches and unit reactions;
 * InstallMovers covers fleeing, city wandering and water moves. The hooks look up the game
 * manager, city, pathfinder or selection when they are called and not when they are installed, so
 * they follow a change of duty and mostly answer with null, false or nothing while those are
 * absent.
 */
#include "units/movement/MovementHooks.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/CameraManager.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/area/CityArea.h"
#include "city/grids/GridsWiring.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/NavGraph.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/poi/PoiType.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/movement/SeekPathTask.h"
#include "units/unit/IUnitRadio.h"
#include "units/scene/ISceneMover.h"
#include "units/scene/IUnitScene.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Followers.h"
#include "units/unit/Unit.h"
#include "units/movement/WaterMoveTask.h"

namespace {

// False as well when there is no game manager, so code asking outside a game takes the ordinary
// path.
bool InManagement() {
    GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}

CityArea* City() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}

// Null for a mover that is not a unit, such as another scene mover; the reactions below then do
// nothing.
Unit* AsUnit(IRoadMover& mover) { return dynamic_cast<Unit*>(&mover); }

// Folds two kinds of "no place" into one: an absent location and one flagged unknown both come
// back empty.
std::optional<engine::Vector3> LocationPoint(const std::optional<Location>& at) {
    if (!at || at->unknown) return std::nullopt;
    return at->position;
}

}  // namespace

void MovementHooks::Install() {
    // The units' route lines: dark blue, orange while the unit is selected.
    PathLineHolder& lines = PathLineHolder::Current();
    lines.standardOuterPathColor = lines.standardOuterPathColorRoadMoveTask = {0.1f, 0.2f, 0.6f, 1};
    lines.selectedOuterPathColor = {1.0f, 0.55f, 0.1f, 1};
    BaseMoveTask::inManagement = InManagement;
    BaseMoveTask::cameraHeight = [] {
        CameraManager* cameras = CameraManager::instance();
        CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
        // The height is the camera's world y, or 0 when there is no manager, camera or game
        // object.
        return camera && camera->gameObject() ? camera->gameObject()->transform()->position().y : 0.0f;
    };
    // Builds a new list from the current selection on each call, leaving out units without an
    // executer.
    BaseMoveTask::selectedRunners = [] {
        std::vector<TaskExecuter*> out;
        for (Unit* u : DutySquads::Current().selectedUnits)
            if (u && u->taskExecuter) out.push_back(u->taskExecuter);
        return out;
    };
    RoadMoveTask::hooks.inManagement = InManagement;
    RoadMoveTask::hooks.nearestRoadNode = [](engine::Vector3 point) -> engine::GraphNode* {
        engine::Pathfinder* pf = engine::Pathfinder::Active();
        if (!pf) return nullptr;
        engine::NNConstraint constraint;
        // The mask has one bit per graph, so 1 admits graph 0 alone.
        constraint.graphMask = 1;
        // With the distance limit off, a target far from every road still gets its nearest node,
        // which the management teleport relies on.
        constraint.constrainDistance = false;
        return pf->GetNearest(point, constraint).node;
    };
    // A ground unit driving into a flooded cell of the duty's flood grid stops there.
    RoadMoveTask::hooks.floodGrid = [] { return GridsWiring::CurrentFloodGrid(); };
    // The type alone decides; whether the cell is flooded is tested by RoadMoveTask::CheckFlood
    // before it immobilises.
    RoadMoveTask::hooks.isGroundUnit = [](IRoadMover& mover) { return dynamic_cast<GroundFollower*>(&mover) != nullptr; };
    RoadMoveTask::hooks.immobilizeByFlood = [](IRoadMover& mover) {
        if (Unit* u = AsUnit(mover)) u->MakeImmobile(ImmobilizedBy::FLOOD);
    };
    RoadMoveTask::hooks.tellUnable = [](IRoadMover& mover) {
        if (Unit* u = AsUnit(mover)) u->TellOnRadioUnable();
    };
    RoadMoveTask::hooks.managementArrival = [](IRoadMover& mover, engine::Vector3& target) {
        // In management a unit sent somewhere makes it its new home.
        if (Unit* u = AsUnit(mover); u && u->squad) u->squad->AssignedToPlace(target);
    };
    RoadMoveTask::hooks.assignDispatcherPlace = [](IRoadMover& mover) {
        // Uses where the unit actually stands on arrival, while the management hook above passes
        // on the ordered target.
        if (Unit* u = AsUnit(mover); u && u->squad) u->squad->DispatcherAssignedToPlace(u->WorldPosition());
    };
    // The VIP convoy drives whatever path it gets, near its target or not.
    RoadMoveTask::hooks.isSceneOfIncident = [](IRoadMover& mover, const char* incidentId) {
        // A mover that is no scene mover, or has no scene at the moment, counts as not belonging
        // to the incident.
        auto* moving = dynamic_cast<ISceneMover*>(&mover);
        IUnitScene* scene = moving ? moving->Scene() : nullptr;
        return scene && scene->IncidentId() == incidentId;
    };
    // A unit changing district in management reshows the map's filtered squads.
    Unit::hooks.refilterView = [] { ViewData::Refilter(true); };
    SeekPathTask::tellUnable = [](engine::GameObject& agent) {
        if (auto* u = agent.GetComponent<Unit>()) u->TellOnRadioUnable();
    };
    // The dispatcher's loss report goes over the radio.
    Unit::hooks.tellDispatcherUnitLost = [](Unit& u) { UnitRadioServices::Radio().TellDispatcherUnitLost(u); };
}

void MovementHooks::InstallMovers() {
    // Gathers the nodes of police and army units alike. A unit without a squad or a current node
    // is skipped, and two units at one node list it twice.
    RunningAwayTask::hooks.policeNodes = [] {
        std::vector<NavNode*> out;
        for (Unit* u : DutySquads::Current().UnitList()) {
            if (!u->squad || !u->currentNode()) continue;
            const auto type = u->squad->Type();
            if (type == ManagementObject::ObjectType::POLICE || type == ManagementObject::ObjectType::ARMY)
                out.push_back(u->currentNode());
        }
        return out;
    };
    RunningAwayTask::hooks.randomCorner = [] {
        CityTileMap* root = CityTileMap::instance();
        // This hook cannot answer "none" as the optional ones below do; without a tile map it
        // returns a default vector.
        return root ? root->RandomCorner() : engine::Vector3{};
    };
    RunningAwayTask::hooks.farthestBorderPoint = [](engine::Vector3 from) -> std::optional<engine::Vector3> {
        CityArea* area = City();
        if (!area) return std::nullopt;
        // The city marks a failed lookup with the unknown flag, which has to be tested before the
        // position is used.
        PoiInfo border = area->GetFarthestSpawnpointOfType(PoiType::BORDER_ROAD, from);
        if (border.unknown) return std::nullopt;
        return border.position;
    };
    // Both wandering hooks pass through LocationPoint, so a missing city, no match and an unknown
    // place all reach the task as an empty answer.
    CityWanderingTask::hooks.randomRoadPoint = [] {
        CityArea* area = City();
        return area ? LocationPoint(area->GetPoiOfType(PoiType::ROAD)) : std::nullopt;
    };
    CityWanderingTask::hooks.closestRoadPoint = [](engine::Vector3 near) {
        CityArea* area = City();
        return area ? LocationPoint(area->GetClosestPoiOfTypeByDistance(PoiType::ROAD, near)) : std::nullopt;
    };
    WaterMoveTask::hooks.inManagement = InManagement;
    WaterMoveTask::hooks.inWaterDistrict = [](engine::Vector3 p) {
        CityArea* area = City();
        // Districts are looked up on the ground plane, so x and z are passed and the height is
        // dropped.
        return area && area->GetWaterDistrictForPoint({p.x, p.z}) != nullptr;
    };
    WaterMoveTask::hooks.nearestWaterNode =
        [](engine::Vector3 point) -> std::pair<engine::GraphNode*, engine::Vector3> {
        engine::Pathfinder* pf = engine::Pathfinder::Active();
        if (!pf) return {nullptr, point};
        engine::NNConstraint constraint;
        // Turns the graph's index into its mask bit: an index of 1 would give 2, admitting only
        // the second graph.
        constraint.graphMask = 1u << WaterMoveTask::WATER_INDEX;
        const engine::NNResult nearest = pf->GetNearest(point, constraint);
        // Returns the position found along with the node, since the two may differ; without a
        // pathfinder the caller gets a null node and its own point back.
        return {nearest.node, nearest.position};
    };
}
