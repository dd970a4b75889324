#include "units/behaviours/CityFireGrid.h"
#include "units/UnitsWiring.h"

#include "units/UnitsModelServices.h"
#include "model/duty/DutyDiagnostics.h"

#include <charconv>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/AppWiring.h"
#include "app/CameraManager.h"
#include "app/SceneLoader.h"
#include "citybuilder/loading/POIObject.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/view/ViewData.h"
#include "city/grids/GridsWiring.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/weather/UnitsWeatherPenalty.h"
#include "city/view/GameCamera.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewportCamera.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "engine/path/NavGraph.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/Seeker.h"
#include "foundation/UpdateSystem.h"
#include "foundation/WebMercatorMapper.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/PoiType.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/DeployedStation.h"
#include "model/game/LevelData.h"
#include "model/game/ModelServices.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/duty/ISceneMarker.h"
#include "model/input/UserInput.h"
#include "units/chase/ChaseTask.h"
#include "units/flee/RunningAwayTask.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/SeekPathTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/pathcache/PathRequestCache.h"
#include "units/patrol/PatrolTask.h"
#include "units/radio/IUnitRadio.h"
#include "units/transport/GoToPOITask.h"
#include "units/transport/UnitsPoiMarkerActions.h"
#include "units/scene/ISceneMover.h"
#include "units/scene/IUnitScene.h"
#include "units/solve/SolveSceneTask.h"
#include "units/spawn/DutySquads.h"
#include "units/spawn/RoadConnection.h"
#include "units/stacking/TagStacker.h"
#include "units/tags/UnitTag.h"
#include "units/tasks/GenericTask.h"
#include "units/unit/Followers.h"
#include "units/unit/UnitStates.h"
#include "units/water/WaterMoveTask.h"

namespace {

bool InManagement() {
    GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}

CityArea* City() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}

Unit* AsUnit(IRoadMover& mover) { return dynamic_cast<Unit*>(&mover); }

// The squads' homes are kept in map coordinates (Mercator metres) with the
// city's mapper; without a map root they stay in world units.
class UnitsSquadWorld : public ISquadWorld {
public:
    engine::Vector2 MapToWorld(engine::Vector2 map) const override {
        CityTileMap* root = CityTileMap::instance();
        return root && root->posMapper ? root->posMapper->toSceneSpace(map) : map;
    }
    engine::Vector2 WorldToMap(engine::Vector3 world) const override {
        CityTileMap* root = CityTileMap::instance();
        return root && root->posMapper ? root->posMapper->ToWorldSpace(world) : engine::Vector2{world.x, world.z};
    }
    std::shared_ptr<RoadConnection> GetClosestRoad(engine::Vector3 world) const override {
        CityArea* area = City();
        std::shared_ptr<NavConnection> road = area ? area->GetClosestRoad(world) : nullptr;
        return road ? std::make_shared<RoadConnection>(road) : nullptr;
    }
};

// What a duty asks of the units on the map.
// The weather's list of units: every unit of the duty's squads.
class UnitsWeatherList : public IWeatherUnits {
public:
    std::vector<IWeatherUnit*> DutyUnits() override {
        std::vector<IWeatherUnit*> out;
        for (Unit* u : DutySquads::Current().UnitList()) out.push_back(u);
        return out;
    }
};

// The hazard grids' list of units: the same duty units, for burns, the grid's
// extinguishing orders, flood stops and the search cells they work.
class UnitsHazardList : public IHazardUnits {
public:
    std::vector<IHazardUnit*> DutyUnits() override {
        std::vector<IHazardUnit*> out;
        for (Unit* u : DutySquads::Current().UnitList()) out.push_back(u);
        return out;
    }
};

class UnitsDuty : public IDutyUnits {
    // The stations a loaded game had standing go back up with their units;
    // a record whose squad has no unit now, or whose vehicle no longer
    // deploys, is dropped with a warning.
    static void RestoreDeployedStations() {
        GameManager* manager = GameManager::instance();
        const std::shared_ptr<LevelData> game = manager ? manager->levelData() : nullptr;
        if (!game || game->deployedStations.empty()) return;
        // Taken out first: each deployment made here saves its own record.
        const std::vector<std::shared_ptr<DeployedStation>> saved = std::exchange(game->deployedStations, {});
        for (const auto& station : saved) {
            Unit* unit = nullptr;
            for (Unit* u : DutySquads::Current().UnitList())
                if (u->squad && u->squad->squadId == station->squadId) unit = u;
            if (unit && unit->RestoreDeployment(station->position)) {
                engine::Log::Info(fmt::format("Field station of {} put back", unit->squad->Name));
                continue;
            }
            engine::Log::Warning("Saved field station of squad " + station->squadId + " skipped: no unit deploys it");
        }
    }

public:
    // Weather stops and frees the duty's units by their vehicle types' thresholds.
    void EvaluateWeatherPenalty(const WeatherForecast& forecast, int32_t step) override {
        UnitsWeatherPenalty::Evaluate(WeatherServices::Units().DutyUnits(), forecast, step);
    }
    void AbortAllTasks() override {
        for (Unit* u : DutySquads::Current().UnitList()) u->AbortAllTasks();
    }
    void SetImpulsesVisible(bool visible) override { BaseMoveTask::ImpulsesVisible = visible; }
    void CleanRadioTooltips() override { UnitRadioServices::Radio().CleanBubbles(); }
    void ClearPathState() override {
        PathRequestCache::ClearListAllPath();
        BaseMoveTask::ClearList();
        ChaseTask::ResetCountAdvanced();
    }
    void ReleaseAfterDuty() override {
        for (Unit* u : DutySquads::Current().UnitList()) {
            if (u->squad) {
                u->squad->DropOffTransported();
                u->squad->ClearInjuredDead();
            }
            u->MakeMobile(ImmobilizedBy::FLOOD);
            u->MakeMobile(ImmobilizedBy::INCIDENT);
        }
    }
    // The field stations are packed up: each leaves its point set and its
    // unit drives again (and may deploy in the next duty).
    void ReleaseDeployedUnits() override {
        GameManager* manager = GameManager::instance();
        if (!manager) return;
        const std::vector<std::shared_ptr<DeployedUnitInfo>> records = manager->TakeDeployedUnits();
        // A unit that left the map since (a reinforcement sent home) is no
        // longer in the duty's list, and its record's pointer is not read.
        const std::vector<Unit*> live = DutySquads::Current().UnitList();
        for (const auto& record : records) {
            if (!record) continue;
            if (record->poiProvider) record->poiProvider->RemoveDeployedPOI(record);
            for (Unit* u : live)
                if (static_cast<IMapUnit*>(u) == record->unit) {
                    u->SetNormalState();
                    engine::Log::Info(fmt::format("Field station of {} packed up",
                                                  u->squad ? u->squad->Name : std::string()));
                }
        }
    }
    void RefillFireSquadsWater() override {
        for (Unit* u : DutySquads::Current().UnitList())
            if (u->squad && SquadInfo::IsFire(*u->squad)) u->squad->SetStartingWater();
    }
    std::vector<ISquadUnit*> UnitList() const override {
        std::vector<ISquadUnit*> out;
        for (Unit* u : DutySquads::Current().UnitList()) out.push_back(u);
        return out;
    }
    ISquadUnit* SpawnReinforcementUnit(const std::shared_ptr<Squad>& squad) override {
        return DutySquads::Current().SpawnSquad(squad, nullptr);
    }
    void SpawnSquads(LevelData& game) override { DutySquads::Current().SpawnSquads(game); }
    void ResetSquadPositions() override {
        DutySquads::Current().ResetSquadPositions();
        RestoreDeployedStations();
    }
    void SendReinforcementsHome() override {
        for (Unit* u : DutySquads::Current().UnitList()) {
            if (!u->squad || !u->squad->reinforcements) continue;
            const std::shared_ptr<Squad> squad = u->squad;
            squad->DropOffTransported();
            DutySquads::Current().RemoveSquad(squad);
        }
    }
};

std::string ServiceName(ManagementObject::ObjectType type) {
    switch (type) {
        case ManagementObject::ObjectType::POLICE: return "police";
        case ManagementObject::ObjectType::MEDICAL: return "medical";
        case ManagementObject::ObjectType::FIRE: return "fire";
        case ManagementObject::ObjectType::ARMY: return "army";
        default: return "none";
    }
}

// The usable station of the unit's kind (a port for a water unit) in the
// unit's district nearest to it; none for kinds without stations and
// districts without one (a squad put there starts on a road).
std::optional<Location> OwnStation(Unit& unit) {
    if (!unit.squad) return std::nullopt;
    const auto type = unit.squad->Type();
    if (!unit.squad->IsWaterUnit() && type != ManagementObject::ObjectType::POLICE &&
        type != ManagementObject::ObjectType::MEDICAL && type != ManagementObject::ObjectType::FIRE)
        return std::nullopt;
    District* d = unit.GetDistrict();
    if (!d || !d->HasPoiOfType(unit.GetPoiType())) return std::nullopt;
    Location own = d->GetClosestPoiOfTypeByDistance(unit.GetPoiType(), unit.WorldPosition());
    if (own.unknown) return std::nullopt;
    return own;
}

std::string DistrictOf(Unit& unit) {
    District* d = unit.GetDistrict();
    return d ? d->DistrictName() : std::string("(none)");
}

// Logs every unit on the map, its district and whether it stands on a
// station of its kind.
void ShowUnits() {
    CityArea* area = City();
    std::vector<Unit*> units = DutySquads::Current().UnitList();
    int off = 0;
    for (Unit* u : units) {
        const engine::Vector3 p = u->WorldPosition();
        const std::optional<Location> own = OwnStation(*u);
        const bool kind = own.has_value();
        // The city's test looks in the district under the point; a station
        // listed by the unit's own district may lie just over its border.
        bool onStation = kind && area && area->IsPointMyStation(p, *u);
        if (kind && !onStation) {
            const float dx = own->position.x - p.x, dz = own->position.z - p.z;
            onStation = dx * dx + dz * dz < 0.1f;
        }
        if (kind && !onStation) ++off;
        engine::Log::Info(fmt::format("Unit {} {} vehicle={} district={} at {:.3f},{:.3f} status={} station={}",
                                      u->squad ? u->squad->Name : std::string(),
                                      ServiceName(u->squad ? u->squad->Type() : ManagementObject::ObjectType::NONE),
                                      u->squad && u->squad->VehicleType() ? u->squad->VehicleType()->Id : "",
                                      DistrictOf(*u), p.x, p.z, Name(u->Status.currentState
                                                                          ? u->Status.currentState->UnitStatus()
                                                                          : UnitStatusType::IDLE),
                                      !kind ? "none" : onStation ? "yes" : "no"));
    }
    engine::Log::Info(fmt::format("Units on the map: {}, off a station of their kind: {}", units.size(), off));
    if (GameManager* manager = GameManager::instance())
        for (const auto& record : manager->DeployedUnits()) {
            if (!record) continue;
            // The record's unit pointer is read only when the unit is still on the map.
            Unit* unit = nullptr;
            for (Unit* u : units)
                if (static_cast<IMapUnit*>(u) == record->unit) unit = u;
            const POIDeployed* marker = record->marker.Get() ? record->marker->GetComponent<POIDeployed>() : nullptr;
            const engine::Vector3 p = unit ? unit->WorldPosition() : engine::Vector3{};
            engine::Log::Info(fmt::format("Field station of {} {} at {:.3f},{:.3f} set up={}",
                                          unit && unit->squad ? unit->squad->Name : std::string(),
                                          ToString(record->type), p.x, p.z,
                                          !marker || marker->deployed ? "yes" : "no"));
        }
}

const char* IconName(UnitStatusIcon::Icon icon) {
    static constexpr const char* kNames[] = {"Chase", "Fight", "Off", "OnSite", "OnWay", "Patrol", "ToBase", "Waiting"};
    return kNames[static_cast<int>(icon)];
}

// Logs every unit's tag: its status icon, whether it shows its picture, and
// the tag below it in its stack.
void ShowUnitTags() {
    int count = 0, stacked = 0;
    for (Unit* u : DutySquads::Current().UnitList()) {
        UnitTag* tag = u->Tag();
        if (!tag) continue;
        ++count;
        TagStacker* stacker = tag->tagStacker;
        TagStacker* below = stacker ? stacker->prevStacker : nullptr;
        UnitTag* belowTag = below && below->ObjectToMove ? below->ObjectToMove->gameObject()->GetComponent<UnitTag>() : nullptr;
        if (below) ++stacked;
        const engine::Vector3 p = tag->transform()->position();
        // Where the game camera shows it (window pixels from the top left).
        std::string screen = "-";
        CameraManager* cameras = CameraManager::instance();
        if (CameraBase* camera = cameras ? cameras->GameCamera() : nullptr) {
            const engine::Vector3 s = camera->Cam()->WorldToScreenPoint(p);
            screen = fmt::format("{:.0f},{:.0f}", s.x, static_cast<float>(engine::Screen::height()) - s.y);
        }
        GameManager* manager = GameManager::instance();
        engine::Log::Info(fmt::format("Unit tag {} icon={} picture={} at {:.3f},{:.3f} screen={} selected={} below={}",
                                      u->squad ? u->squad->Name : std::string(),
                                      IconName(UnitStatusIcon::IconFor(u->CurrentTask().get())),
                                      tag->statusIcon && tag->statusIcon->renderer->sprite ? "yes" : "no", p.x, p.z,
                                      screen, manager && manager->IsSelected(u) ? "yes" : "no",
                                      belowTag && belowTag->unit && belowTag->unit->squad ? belowTag->unit->squad->Name
                                                                                          : std::string("-")));
    }
    engine::Log::Info(fmt::format("Unit tags: {}, stacked on another: {}", count, stacked));
}

// By vehicle id or squad name; by service name the first road unit of the
// service (the air and water moves are not built yet).
Unit* FindUnit(const std::string& who) {
    for (Unit* u : DutySquads::Current().UnitList()) {
        if (!u->squad) continue;
        if (ServiceName(u->squad->Type()) == who && dynamic_cast<GroundFollower*>(u)) return u;
        if (u->squad->VehicleType() && u->squad->VehicleType()->Id == who) return u;
        if (u->squad->Name == who) return u;
    }
    return nullptr;
}

// A district's centre, or "x,z" in world units.
std::optional<engine::Vector3> Destination(const std::string& where) {
    const std::size_t comma = where.find(',');
    if (comma != std::string::npos) {
        float x = 0, z = 0;
        const char* b = where.data();
        auto rx = std::from_chars(b, b + comma, x);
        auto rz = std::from_chars(b + comma + 1, b + where.size(), z);
        if (rx.ec == std::errc() && rz.ec == std::errc() && rx.ptr == b + comma && rz.ptr == b + where.size())
            return engine::Vector3{x, 0, z};
        return std::nullopt;
    }
    CityArea* area = City();
    District* d = area ? area->GetAreaByName(where) : nullptr;
    if (!d) return std::nullopt;
    // A thin coastal district's centre can lie on its edge or in the sea; an
    // aircraft flies straight to the point, so it must be inside.
    const engine::Vector3 centre = d->CenterPoint;
    if (area->GetDistrictForPoint({centre.x, centre.z}) == d) return centre;
    const Location road = d->GetPoiOfType(PoiType::ROAD);
    return road.unknown ? centre : road.position;
}

// The unit runs a patrol (between legs the patrol itself is current, during
// a leg its drive).
bool Patrolling(const Unit& unit) {
    return dynamic_cast<PatrolTask*>(unit.CurrentTask().get()) ||
           (unit.Status.currentState && unit.Status.currentState->UnitStatus() == UnitStatusType::PATROLLING);
}

// Sends a unit to a place; the order's end is logged.
void SendUnit(const std::string& who, const std::string& where) {
    Unit* unit = FindUnit(who);
    if (!unit || !unit->taskExecuter) throw std::runtime_error("no unit '" + who + "' on the map");
    std::optional<engine::Vector3> to = Destination(where);
    if (!to) throw std::runtime_error("no district or point '" + where + "'");
    // The order replaces what the unit was doing (a patrol, a trip to base);
    // that ends before the watch starts.
    unit->AbortAllTasks();
    static std::map<const Unit*, std::vector<engine::Subscription>> watches;
    auto& watch = watches[unit];
    watch.clear();
    engine::Handle<Unit> handle(unit);
    const std::string name = unit->squad ? unit->squad->Name : std::string();
    // Filled once the order is queued: a scene found on the way may take the
    // unit elsewhere, and that move's end is logged under the scene.
    auto order = std::make_shared<std::weak_ptr<ITask>>();
    watch.push_back(unit->taskExecuter->OnTaskFinished.Subscribe([handle, name, where, order] {
        Unit* u = handle.Get();
        if (!u) return;
        const engine::Vector3 p = u->WorldPosition();
        engine::Log::Info(fmt::format("Unit {} arrived at {} ({:.3f},{:.3f}) district={}", name,
                                      UnitsWiring::ArrivalPlace(*u, order->lock().get(), where), p.x, p.z,
                                      DistrictOf(*u)));
        watches.erase(u);
    }));
    watch.push_back(unit->taskExecuter->OnTaskAborted.Subscribe([handle, name, where] {
        engine::Log::Info(fmt::format("Unit {} stopped before reaching {}", name, where));
        if (Unit* u = handle.Get()) watches.erase(u);
    }));
    engine::Log::Info(fmt::format("Unit {} sent to {} ({:.3f},{:.3f})", name, where, to->x, to->z));
    unit->MoveToPosition(*to, true);
    const TaskExecuter& runner = *unit->taskExecuter;
    *order = runner.Queue().empty() ? runner.CurrentTask() : runner.Queue().back();
}

// The duty's scene marker with the incident scene id (the first one without
// an id) that units can be sent to.
IUnitScene* FindScene(const std::string& id, ISceneMarker*& marker) {
    for (ISceneMarker* m : DutyServices::Incidents().Scenes()) {
        auto* scene = dynamic_cast<IUnitScene*>(m);
        if (!scene || (!id.empty() && m->SceneId() != id)) continue;
        marker = m;
        return scene;
    }
    return nullptr;
}

// Sends a unit to solve a scene through its solve order; the drive's
// statuses and the order's end are logged.
void SendUnitToScene(const std::string& who, const std::string& sceneId) {
    Unit* unit = FindUnit(who);
    if (!unit || !unit->taskExecuter) throw std::runtime_error("no unit '" + who + "' on the map");
    ISceneMarker* marker = nullptr;
    IUnitScene* scene = FindScene(sceneId, marker);
    if (!scene) throw std::runtime_error(sceneId.empty() ? "no scene on the map" : "no scene '" + sceneId + "'");
    if (Patrolling(*unit)) unit->AbortAllTasks();
    static std::map<const Unit*, std::vector<engine::Subscription>> watches;
    auto& watch = watches[unit];
    watch.clear();
    engine::Handle<Unit> handle(unit);
    const std::string name = unit->squad ? unit->squad->Name : std::string();
    const std::string id = marker->SceneId();
    watch.push_back(unit->Status.OnStatusChanged.Subscribe([name, id](UnitStatusType status) {
        engine::Log::Info(fmt::format("Unit {} {} to scene {}", name, Name(status), id));
    }));
    auto ended = [handle, name, id](const char* how) {
        Unit* u = handle.Get();
        if (!u || dynamic_cast<SolveSceneTask*>(u->CurrentTask().get()) == nullptr) return;
        const engine::Vector3 p = u->WorldPosition();
        engine::Log::Info(fmt::format("Unit {} {} scene {} ({:.3f},{:.3f})", name, how, id, p.x, p.z));
    };
    watch.push_back(unit->taskExecuter->OnTaskFinished.Subscribe([ended] { ended("reached"); }));
    watch.push_back(unit->taskExecuter->OnTaskAborted.Subscribe([ended] { ended("stopped short of"); }));
    engine::Log::Info(fmt::format("Unit {} sent to scene {}", name, id));
    unit->EnqueueSolveIncidentTask(scene, true, true);
}

// The patrol toggle's effect on a unit.
void SetPatrol(const std::string& who, const std::string& state) {
    Unit* unit = FindUnit(who);
    if (!unit || !unit->squad) throw std::runtime_error("no unit '" + who + "' on the map");
    if (state != "on" && state != "off") throw std::runtime_error("patrol state must be on or off");
    const auto* patrol = dynamic_cast<const PatrolTask*>(unit->CurrentTask().get());
    const bool onLeg = patrol && patrol->drivingLeg;
    unit->SetPatrolling(state == "on");
    const UnitState* now = unit->Status.currentState ? unit->Status.currentState : unit->CurrentState();
    engine::Log::Info(fmt::format("Unit {} patrolling {} (leg={} tasks={} status={})", unit->squad->Name, state,
                                  onLeg ? "yes" : "no", unit->taskExecuter && unit->taskExecuter->HasAnyTask() ? "yes" : "no",
                                  Name(now ? now->UnitStatus() : UnitStatusType::IDLE)));
}

// Selects a unit as a click on its tag does (the order panels then act on it).
void SelectUnit(const std::string& who) {
    Unit* unit = FindUnit(who);
    GameManager* manager = GameManager::instance();
    if (!unit || !unit->squad) throw std::runtime_error("no unit '" + who + "' on the map");
    if (!manager) throw std::runtime_error("no duty controller");
    manager->SelectUnit(unit, false, true);
    engine::Log::Info(fmt::format("Unit {} selected: {}", unit->squad->Name, manager->IsSelected(unit) ? "yes" : "no"));
}

// A unit's water: "full", or what it holds of its tank.
void ShowUnitWater(const std::string& who) {
    Unit* unit = FindUnit(who);
    const ::VehicleType* type = unit && unit->squad ? unit->squad->VehicleType() : nullptr;
    if (!type) throw std::runtime_error("no unit '" + who + "' on the map");
    const float amount = unit->squad->WaterAmount;
    engine::Log::Info(fmt::format("Water of {} ({}): {}", who, unit->squad->Name,
                                  amount >= type->WaterCapacity ? std::string("full")
                                                                : fmt::format("{:.0f}/{:.0f}", amount, type->WaterCapacity)));
}

// Empties or fills a fire unit's tank to the amount.
void SetUnitWater(const std::string& who, const std::string& amount) {
    Unit* unit = FindUnit(who);
    if (!unit || !unit->squad) throw std::runtime_error("no unit '" + who + "' on the map");
    float value = 0;
    const auto parsed = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != amount.data() + amount.size() || value < 0)
        throw std::runtime_error("water must be a number of 0 or more");
    unit->squad->AddWater(value - unit->squad->WaterAmount);
    engine::Log::Info(fmt::format("Unit {} water set to {:.0f}", unit->squad->Name, value));
}

// Sends a unit to its base through the return-to-base order; its arrival is
// logged with whether it stands on a station of its kind.
void SendUnitToBase(const std::string& who) {
    Unit* unit = FindUnit(who);
    if (!unit || !unit->squad || !unit->taskExecuter) throw std::runtime_error("no unit '" + who + "' on the map");
    static std::map<const Unit*, engine::Subscription> watches;
    engine::Handle<Unit> handle(unit);
    const std::string name = unit->squad->Name;
    watches[unit] = unit->taskExecuter->OnTaskFinished.Subscribe([handle, name] {
        Unit* u = handle.Get();
        if (!u || dynamic_cast<GoToPOITask*>(u->CurrentTask().get()) == nullptr) return;
        const engine::Vector3 p = u->WorldPosition();
        CityArea* area = City();
        engine::Log::Info(fmt::format("Unit {} arrived at base ({:.3f},{:.3f}) station={}", name, p.x, p.z,
                                      area && area->IsPointMyStation(p, *u) ? "yes" : "no"));
    });
    engine::Log::Info(fmt::format("Unit {} sent to base", name));
    unit->AbortAllTasks();
    unit->TryEnqueueTask(std::make_shared<GoToPOITask>(unit, unit->GetPoiType(), true, std::nullopt, false));
}

// Deploys a unit into its field station.
void DeployUnit(const std::string& who) {
    Unit* unit = FindUnit(who);
    if (!unit || !unit->squad) throw std::runtime_error("no unit '" + who + "' on the map");
    const bool deployed = unit->DeployPoi() != nullptr;
    engine::Log::Info(fmt::format("Unit {} {}", unit->squad->Name, deployed ? "deploys" : "cannot deploy"));
}

std::optional<engine::Vector3> LocationPoint(const std::optional<Location>& at) {
    if (!at || at->unknown) return std::nullopt;
    return at->position;
}

// The fleeing, wandering and water movers' view of the duty and the map.
void InstallMovers() {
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
        return root ? root->RandomCorner() : engine::Vector3{};
    };
    RunningAwayTask::hooks.farthestBorderPoint = [](engine::Vector3 from) -> std::optional<engine::Vector3> {
        CityArea* area = City();
        if (!area) return std::nullopt;
        PoiInfo border = area->GetFarthestSpawnpointOfType(PoiType::BORDER_ROAD, from);
        if (border.unknown) return std::nullopt;
        return border.position;
    };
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
        return area && area->GetWaterDistrictForPoint({p.x, p.z}) != nullptr;
    };
    WaterMoveTask::hooks.nearestWaterNode =
        [](engine::Vector3 point) -> std::pair<engine::GraphNode*, engine::Vector3> {
        engine::Pathfinder* pf = engine::Pathfinder::Active();
        if (!pf) return {nullptr, point};
        engine::NNConstraint constraint;
        constraint.graphMask = 1u << WaterMoveTask::WATER_INDEX;
        const engine::NNResult nearest = pf->GetNearest(point, constraint);
        return {nearest.node, nearest.position};
    };
}

void RegisterCommands() {
    engine::ConsoleCommand show;
    show.name = "ShowUnits";
    show.description = "Logs every unit on the map, its district and whether it stands on a station of its kind";
    show.invoke = [](const std::vector<engine::ConsoleValue>&) { ShowUnits(); };
    engine::Console::Instance().RegisterDeveloper(std::move(show));

    engine::ConsoleCommand tags;
    tags.name = "ShowUnitTags";
    tags.description = "Logs every unit's map tag: its status icon, its place and the tag below it in its stack";
    tags.invoke = [](const std::vector<engine::ConsoleValue>&) { ShowUnitTags(); };
    engine::Console::Instance().RegisterDeveloper(std::move(tags));

    engine::ConsoleCommand send;
    send.name = "SendUnit";
    send.description = "Sends a unit (a service or vehicle id) to a district's centre or to x,z";
    engine::ConsoleParam who;
    who.name = "unit";
    engine::ConsoleParam where;
    where.name = "destination";
    send.params = {who, where};
    send.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        SendUnit(std::get<std::string>(args.at(0)), std::get<std::string>(args.at(1)));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(send));

    engine::ConsoleCommand toScene;
    toScene.name = "SendUnitToScene";
    toScene.description = "Sends a unit (a service, vehicle id or squad name) to solve a scene (the first, or by id)";
    engine::ConsoleParam unitParam;
    unitParam.name = "unit";
    engine::ConsoleParam sceneParam;
    sceneParam.name = "scene";
    sceneParam.defaultValue = engine::ConsoleValue{std::string()};
    toScene.params = {unitParam, sceneParam};
    toScene.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        SendUnitToScene(std::get<std::string>(args.at(0)),
                        std::get<std::string>(args.at(1)));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(toScene));

    engine::ConsoleCommand patrol;
    patrol.name = "SetPatrol";
    patrol.description = "Switches a unit's patrolling on or off (a service, vehicle id or squad name)";
    engine::ConsoleParam stateParam;
    stateParam.name = "state";
    patrol.params = {unitParam, stateParam};
    patrol.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        SetPatrol(std::get<std::string>(args.at(0)), std::get<std::string>(args.at(1)));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(patrol));

    engine::ConsoleCommand toBase;
    toBase.name = "SendUnitToBase";
    toBase.description = "Sends a unit (a service, vehicle id or squad name) back to its base";
    toBase.params = {unitParam};
    toBase.invoke = [](const std::vector<engine::ConsoleValue>& args) { SendUnitToBase(std::get<std::string>(args.at(0))); };
    engine::Console::Instance().RegisterDeveloper(std::move(toBase));

    engine::ConsoleCommand select;
    select.name = "SelectUnit";
    select.description = "Selects a unit (a service, vehicle id or squad name) as a click on its tag";
    select.params = {unitParam};
    select.invoke = [](const std::vector<engine::ConsoleValue>& args) { SelectUnit(std::get<std::string>(args.at(0))); };
    engine::Console::Instance().RegisterDeveloper(std::move(select));

    engine::ConsoleCommand water;
    water.name = "SetUnitWater";
    water.description = "Sets the water in a unit's tank (a service, vehicle id or squad name)";
    engine::ConsoleParam amountParam;
    amountParam.name = "amount";
    water.params = {unitParam, amountParam};
    water.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        SetUnitWater(std::get<std::string>(args.at(0)), std::get<std::string>(args.at(1)));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(water));

    engine::ConsoleCommand showWater;
    showWater.name = "ShowUnitWater";
    showWater.description = "Logs the water in a unit's tank (a service, vehicle id or squad name)";
    showWater.params = {unitParam};
    showWater.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        ShowUnitWater(std::get<std::string>(args.at(0)));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(showWater));

    engine::ConsoleCommand deploy;
    deploy.name = "DeployUnit";
    deploy.description = "Deploys a unit (a service, vehicle id or squad name) into its field station";
    deploy.params = {unitParam};
    deploy.invoke = [](const std::vector<engine::ConsoleValue>& args) { DeployUnit(std::get<std::string>(args.at(0))); };
    engine::Console::Instance().RegisterDeveloper(std::move(deploy));
}

}  // namespace

// The map view and the box selection learn from the tag that a collider is a
// unit's label.
static void InstallTags() {
    auto tagOf = [](engine::GameObject* go) -> UnitTag* {
        UnitTag* tag = go ? go->GetComponent<UnitTag>() : nullptr;
        return tag && tag->unit ? tag : nullptr;
    };
    SelectionManager::hooks().selectLabelUnit = [tagOf](engine::GameObject* go) {
        UnitTag* tag = tagOf(go);
        GameManager* manager = GameManager::instance();
        if (!tag || !manager || manager->IsSelected(tag->unit)) return false;
        manager->SelectUnitWithoutDeselect(tag->unit, true);
        return true;
    };
    SelectionManager::hooks().deselectLabelUnit = [tagOf](engine::GameObject* go) {
        UnitTag* tag = tagOf(go);
        GameManager* manager = GameManager::instance();
        if (!tag || !manager || !manager->IsSelected(tag->unit)) return false;
        manager->DeselectUnit(tag->unit);
        return true;
    };
    GameCamera::hooks().cursorOverUnitLabel = [] {
        GameManager* manager = GameManager::instance();
        UserInput* input = manager ? manager->userInput() : nullptr;
        return input && dynamic_cast<UnitTag*>(input->ObjectOnCursor()) != nullptr;
    };
    ManagementViewportCamera::hooks().isUnitLabel = [tagOf](engine::GameObject* go) { return tagOf(go) != nullptr; };
}

Unit* UnitsWiring::UnitByName(const std::string& who) { return FindUnit(who); }

std::string UnitsWiring::ArrivalPlace(const Unit& unit, const ITask* order, const std::string& where) {
    const std::shared_ptr<ITask> current = unit.CurrentTask();
    if (order && current.get() == order) return where;
    if (const auto* solve = dynamic_cast<const SolveSceneTask*>(current.get()))
        if (const IUnitScene* scene = solve->Scene()) {
            const std::string id = scene->IncidentSceneId();
            return "scene " + (id.empty() ? scene->IncidentSceneName() : id);
        }
    return "another order";
}

void UnitsWiring::Install() {
    // #mouse-move-to also takes a squad's name ("Unit 7"): the pointer goes to
    // its unit's map tag, where the main camera shows it.
    static auto byPath = engine::ConsoleRunner::MapObjectLocator();
    engine::ConsoleRunner::MapObjectLocator() = [](const std::string& name) -> std::optional<engine::Vector2> {
        if (byPath)
            if (std::optional<engine::Vector2> at = byPath(name)) return at;
        for (Unit* u : DutySquads::Current().UnitList())
            if (u && u->squad && u->squad->Name == name && u->Tag())
                return AppWiring::ScreenPointOf(u->Tag()->transform()->position());
        CityArea* area = City();
        if (District* district = area ? area->GetAreaByName(name) : nullptr)
            return AppWiring::ScreenPointOf(district->CenterPoint);
        return std::nullopt;
    };
    static CityFireGrid fireGrid;
    UnitFireGridServices::SetGrid(&fireGrid);
    DutyDiagnostics::Add("units", {[] {
        using engine::Log;
        Log::Info(fmt::format("SeekPathTask.debugeAstartSearchMaxTime ={}", SeekPathTask::debugeAstartSearchMaxTime));
        Log::Info(fmt::format("SeekPathTask.debugAvarageAstarSearchTime ={}", SeekPathTask::debugAvarageAstarSearchTime));
        Log::Info(fmt::format("SeekPathTask.debugCountHowManyTimeStartSearchAstar ={}", SeekPathTask::countStartPath));
        Log::Info(fmt::format("SeekPathTask.debugCountHowManyTimeEndSearcgAstar ={}", SeekPathTask::countEndPath));
        Log::Info(fmt::format("SeekPathTask.debugCountNodeInFindPathAstar ={}", SeekPathTask::debugCountNodeInFindPathAstar));
        Log::Info(fmt::format("SeekPathTask.totalDistanceAtoBInAllAstarSearch ={}", SeekPathTask::totalDistanceAtoBInAllAstarSearch));
        Log::Info(fmt::format("BaseMoveTask.redrawRemoveBeforeDraw ={}", BaseMoveTask::redrawRemoveBeforeDraw));
        Log::Info(fmt::format("BaseMoveTask.redrawRemoveBeforeDraw2 ={}", BaseMoveTask::redrawRemoveBeforeDraw2));
        Log::Info(fmt::format("PathRequestCache.countAlredySearchOptymalization ={}", PathRequestCache::countAlredySearchOptymalization));
        Log::Info(fmt::format("PathRequestCache.distanceAlredySearchOptymalization ={}", PathRequestCache::distanceAlredySearchOptymalization));
    }, [] {
        SeekPathTask::ResetDiagnostics();
        BaseMoveTask::redrawRemoveBeforeDraw = BaseMoveTask::redrawRemoveBeforeDraw2 = 0;
        PathRequestCache::countAlredySearchOptymalization = 0;
        PathRequestCache::distanceAlredySearchOptymalization = 0;
    }});
    UpdateSystem::hooks.resetFrameTaskCounter = [] { GenericTask::ResetFrameCounter(); };
    UpdateSystem::hooks.baseMoveTaskUpdateLines = [] { BaseMoveTask::UpdateLines(); };
    engine::Seeker::SetRequestEntry([](std::shared_ptr<engine::Path> path, bool pushToFront, bool useCache) {
        PathRequestCache::StartPath(path, pushToFront, useCache);
    });
    SceneLoader::RegisterCleanStatic("BaseMoveTask", [] { BaseMoveTask::CleanStatic(); });
    // Each gameplay scene starts with an empty cache, and the by-road
    // closest search asks the run's path-finding facility (made after the
    // installs).
    SceneLoader::RegisterCleanStatic("PathRequests", [] {
        PathRequestCache::CleanStatic();
        // The marks belong to the road graph of the scene that is going.
        PoliceRoadMarks::Clear();
        POI::SetPathfinder(engine::Pathfinder::Active());
        DutySquads::Current().Clear();
    });

    // Flights' police marks point at road nodes: they go with the graphs
    // (the map's tear-down drops them before the fleeing markers abort).
    static engine::Subscription graphsCleared =
        engine::Pathfinder::GraphsCleared().Subscribe([] { PoliceRoadMarks::Clear(); });
    static UnitsDuty duty;
    DutyServices::units = &duty;
    static UnitsWeatherList weatherUnits;
    WeatherServices::SetUnits(&weatherUnits);
    static UnitsHazardList hazardUnits;
    HazardServices::SetUnits(&hazardUnits);
    static UnitsSquadWorld world;
    Squad::world = &world;
    static UnitsModelServices modelUnits;
    ModelSeams::units = &modelUnits;

    // The units' route lines: dark blue, orange while the unit is selected.
    PathLineHolder& lines = PathLineHolder::Current();
    lines.standardOuterPathColor = lines.standardOuterPathColorRoadMoveTask = {0.1f, 0.2f, 0.6f, 1};
    lines.selectedOuterPathColor = {1.0f, 0.55f, 0.1f, 1};
    BaseMoveTask::inManagement = InManagement;
    BaseMoveTask::cameraHeight = [] {
        CameraManager* cameras = CameraManager::instance();
        CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
        return camera && camera->gameObject() ? camera->gameObject()->transform()->position().y : 0.0f;
    };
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
        constraint.graphMask = 1;
        constraint.constrainDistance = false;
        return pf->GetNearest(point, constraint).node;
    };
    // A ground unit driving into a flooded cell of the duty's flood grid stops there.
    RoadMoveTask::hooks.floodGrid = [] { return GridsWiring::CurrentFloodGrid(); };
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
        if (Unit* u = AsUnit(mover); u && u->squad) u->squad->DispatcherAssignedToPlace(u->WorldPosition());
    };
    // The VIP convoy drives whatever path it gets, near its target or not.
    RoadMoveTask::hooks.isSceneOfIncident = [](IRoadMover& mover, const char* incidentId) {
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
    IPoiMarkerActions::Install(std::make_shared<UnitsPoiMarkerActions>());
    InstallMovers();
    InstallTags();
    RegisterCommands();
}
