#include "devtools/reports/units/UnitsReports.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "devtools/DevCommandSupport.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "citybuilder/loading/POIObject.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/PoiType.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/ISceneMarker.h"
#include "model/duty/Order.h"
#include "incidents/live/Scene.h"
#include "model/squads/Squad.h"
#include "units/UnitsWiring.h"
#include "units/tasks/PatrolTask.h"
#include "units/scene/IUnitScene.h"
#include "units/scene/SolveSceneTask.h"
#include "units/spawn/DutySquads.h"
#include "units/spawn/UnitLookup.h"
#include "units/tags/TagStacker.h"
#include "units/tags/UnitTag.h"
#include "units/unit/Unit.h"
#include "units/scene/GoToPOITask.h"
#include "units/unit/UnitStates.h"

namespace {

CityArea* City() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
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
                                      UnitLookup::ServiceName(u->squad ? u->squad->Type() : ManagementObject::ObjectType::NONE),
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

// The unit drops what it does, as the console's orders give it.
void CallOff(Unit& unit) {
    Order order = Order::Of(Order::Kind::CALL_OFF, {&unit});
    order.takeFromDispatcher = false;
    Orders::Issue(order);
}

// Sends a unit to a place; the order's end is logged.
void SendUnit(const std::string& who, const std::string& where) {
    Unit* unit = UnitLookup::Find(who);
    if (!unit || !unit->taskExecuter) throw std::runtime_error("no unit '" + who + "' on the map");
    std::optional<engine::Vector3> to = Destination(where);
    if (!to) throw std::runtime_error("no district or point '" + where + "'");
    // The order replaces what the unit was doing (a patrol, a trip to base);
    // that ends before the watch starts.
    CallOff(*unit);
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
    Order move = Order::Move({unit}, *to);
    move.direct = true;
    Orders::Issue(move);
    const TaskExecuter& runner = *unit->taskExecuter;
    *order = runner.Queue().empty() ? runner.CurrentTask() : runner.Queue().back();
}

// The duty's scene marker with the incident scene id (the first one without
// an id) that units can be sent to.
Scene* FindScene(const std::string& id) {
    for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
        if (auto* scene = dynamic_cast<Scene*>(marker); scene && (id.empty() || marker->SceneId() == id)) return scene;
    return nullptr;
}

// Sends a unit to solve a scene through its solve order; the drive's
// statuses and the order's end are logged.
void SendUnitToScene(const std::string& who, const std::string& sceneId) {
    Unit* unit = UnitLookup::Find(who);
    if (!unit || !unit->taskExecuter) throw std::runtime_error("no unit '" + who + "' on the map");
    Scene* scene = FindScene(sceneId);
    if (!scene) throw std::runtime_error(sceneId.empty() ? "no scene on the map" : "no scene '" + sceneId + "'");
    if (Patrolling(*unit)) CallOff(*unit);
    static std::map<const Unit*, std::vector<engine::Subscription>> watches;
    auto& watch = watches[unit];
    watch.clear();
    engine::Handle<Unit> handle(unit);
    const std::string name = unit->squad ? unit->squad->Name : std::string();
    const std::string id = scene->SceneId();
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
    Order order = Order::ToScene({unit}, *scene);
    order.direct = true;
    Orders::Issue(order);
}

// For scripts that play the dispatcher: the nearest free squad of each
// service to a scene, as the crow flies (what a player reads off the map),
// among the units that can reach it (boats for a scene on the water, road
// and air units for one on land). Free: standing, patrolling or driving home.
void ShowNearestFreeSquads(const std::string& sceneId) {
    Scene* found = FindScene(sceneId);
    if (!found) throw std::runtime_error(sceneId.empty() ? "no scene on the map" : "no scene '" + sceneId + "'");
    IUnitScene* scene = found;
    const engine::Vector3 at = scene->Position();
    const bool onWater = scene->location().IsOnWater();
    std::string line = fmt::format("Nearest free squads to {}:", found->SceneId());
    for (const auto service : {ManagementObject::ObjectType::POLICE, ManagementObject::ObjectType::MEDICAL,
                               ManagementObject::ObjectType::FIRE}) {
        const Unit* nearest = nullptr;
        float best = 0;
        for (Unit* unit : DutySquads::Current().UnitList()) {
            if (!unit || !unit->squad || unit->squad->Type() != service || unit->IsWaterUnit() != onWater) continue;
            const UnitStatusType status =
                unit->Status.currentState ? unit->Status.currentState->UnitStatus() : UnitStatusType::IDLE;
            if (status != UnitStatusType::IDLE && status != UnitStatusType::PATROLLING &&
                status != UnitStatusType::GOING_TO_BASE)
                continue;
            const engine::Vector3 p = unit->WorldPosition();
            const float d = std::hypot(p.x - at.x, p.z - at.z);
            if (!nearest || d < best) nearest = unit, best = d;
        }
        line += fmt::format(" {} {}", UnitLookup::ServiceName(service),
                            nearest ? fmt::format("{} ({:.2f})", nearest->squad->Name, best) : std::string("none"));
    }
    engine::Log::Info(line);
}

// The patrol toggle's effect on a unit.
void SetPatrol(const std::string& who, const std::string& state) {
    Unit* unit = UnitLookup::Find(who);
    if (!unit || !unit->squad) throw std::runtime_error("no unit '" + who + "' on the map");
    if (state != "on" && state != "off") throw std::runtime_error("patrol state must be on or off");
    const auto* patrol = dynamic_cast<const PatrolTask*>(unit->CurrentTask().get());
    const bool onLeg = patrol && patrol->drivingLeg;
    Order order = Order::Of(Order::Kind::PATROL, {unit});
    order.patrolOff = state == "off";
    order.takeFromDispatcher = false;
    Orders::Issue(order);
    const UnitState* now = unit->Status.currentState ? unit->Status.currentState : unit->CurrentState();
    engine::Log::Info(fmt::format("Unit {} patrolling {} (leg={} tasks={} status={})", unit->squad->Name, state,
                                  onLeg ? "yes" : "no", unit->taskExecuter && unit->taskExecuter->HasAnyTask() ? "yes" : "no",
                                  Name(now ? now->UnitStatus() : UnitStatusType::IDLE)));
}

// Selects a unit as a click on its tag does (the order panels then act on it).
void SelectUnit(const std::string& who) {
    Unit* unit = UnitLookup::Find(who);
    GameManager* manager = GameManager::instance();
    if (!unit || !unit->squad) throw std::runtime_error("no unit '" + who + "' on the map");
    if (!manager) throw std::runtime_error("no duty controller");
    Order order = Order::Of(Order::Kind::SELECT, {unit});
    order.clicked = true;
    Orders::Issue(order);
    engine::Log::Info(fmt::format("Unit {} selected: {}", unit->squad->Name, manager->IsSelected(unit) ? "yes" : "no"));
}

// A unit's water: "full", or what it holds of its tank.
void ShowUnitWater(const std::string& who) {
    Unit* unit = UnitLookup::Find(who);
    const ::VehicleType* type = unit && unit->squad ? unit->squad->VehicleType() : nullptr;
    if (!type) throw std::runtime_error("no unit '" + who + "' on the map");
    const float amount = unit->squad->WaterAmount;
    engine::Log::Info(fmt::format("Water of {} ({}): {}", who, unit->squad->Name,
                                  amount >= type->WaterCapacity ? std::string("full")
                                                                : fmt::format("{:.0f}/{:.0f}", amount, type->WaterCapacity)));
}

// Empties or fills a fire unit's tank to the amount.
void SetUnitWater(const std::string& who, const std::string& amount) {
    Unit* unit = UnitLookup::Find(who);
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
    Unit* unit = UnitLookup::Find(who);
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
    Order order = Order::Of(Order::Kind::TO_BASE, {unit});
    order.takeFromDispatcher = false;
    Orders::Issue(order);
}

// Deploys a unit into its field station.
void DeployUnit(const std::string& who) {
    Unit* unit = UnitLookup::Find(who);
    if (!unit || !unit->squad) throw std::runtime_error("no unit '" + who + "' on the map");
    // The order is carried out at once off a site; a set-up the unit cannot
    // make (on a site, not in a duty) adds no station.
    GameManager* manager = GameManager::instance();
    const std::size_t before = manager ? manager->DeployedUnits().size() : 0;
    Order order = Order::Of(Order::Kind::DEPLOY, {unit});
    order.takeFromDispatcher = false;
    const bool deployed = Orders::Issue(order) && manager && manager->DeployedUnits().size() > before;
    engine::Log::Info(fmt::format("Unit {} {}", unit->squad->Name, deployed ? "deploys" : "cannot deploy"));
}

}  // namespace

void UnitsReports::Register() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowUnits", "Logs every unit on the map, its district and whether it stands on a station of its kind",
        [](const std::vector<engine::ConsoleValue>&) { ShowUnits(); }));

    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowUnitTags", "Logs every unit's map tag: its status icon, its place and the tag below it in its stack",
        [](const std::vector<engine::ConsoleValue>&) { ShowUnitTags(); }));

    engine::ConsoleParam who = engine::MakeParam("unit", engine::ConsoleParamKind::Text);
    engine::ConsoleParam where = engine::MakeParam("destination", engine::ConsoleParamKind::Text);
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "SendUnit", "Sends a unit (a service or vehicle id) to a district's centre or to x,z",
        {who, where},
        [](const std::vector<engine::ConsoleValue>& args) {
            SendUnit(std::get<std::string>(args.at(0)), std::get<std::string>(args.at(1)));
        }));

    engine::ConsoleParam unitParam = engine::MakeParam("unit", engine::ConsoleParamKind::Text);
    engine::ConsoleParam sceneParam = engine::MakeParam("scene", engine::ConsoleParamKind::Text);
    sceneParam.defaultValue = engine::ConsoleValue{std::string()};
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "SendUnitToScene", "Sends a unit (a service, vehicle id or squad name) to solve a scene (the first, or by id)",
        {unitParam, sceneParam},
        [](const std::vector<engine::ConsoleValue>& args) {
            SendUnitToScene(std::get<std::string>(args.at(0)),
                            std::get<std::string>(args.at(1)));
        }));

    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowNearestFreeSquads", "Logs each service's nearest free squad to a scene (the first, or by id)",
        {sceneParam},
        [](const std::vector<engine::ConsoleValue>& args) {
            ShowNearestFreeSquads(std::get<std::string>(args.at(0)));
        }));

    engine::ConsoleParam stateParam = engine::MakeParam("state", engine::ConsoleParamKind::Text);
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "SetPatrol", "Switches a unit's patrolling on or off (a service, vehicle id or squad name)",
        {unitParam, stateParam},
        [](const std::vector<engine::ConsoleValue>& args) {
            SetPatrol(std::get<std::string>(args.at(0)), std::get<std::string>(args.at(1)));
        }));

    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "SendUnitToBase", "Sends a unit (a service, vehicle id or squad name) back to its base",
        {unitParam},
        [](const std::vector<engine::ConsoleValue>& args) { SendUnitToBase(std::get<std::string>(args.at(0))); }));

    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "SelectUnit", "Selects a unit (a service, vehicle id or squad name) as a click on its tag",
        {unitParam},
        [](const std::vector<engine::ConsoleValue>& args) { SelectUnit(std::get<std::string>(args.at(0))); }));

    engine::ConsoleParam amountParam = engine::MakeParam("amount", engine::ConsoleParamKind::Text);
    engine::Console::Instance().RegisterDeveloper(DevCommands::Marking(engine::MakeCommand(
        "SetUnitWater", "Sets the water in a unit's tank (a service, vehicle id or squad name)",
        {unitParam, amountParam},
        [](const std::vector<engine::ConsoleValue>& args) {
            SetUnitWater(std::get<std::string>(args.at(0)), std::get<std::string>(args.at(1)));
        })));

    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowUnitWater", "Logs the water in a unit's tank (a service, vehicle id or squad name)",
        {unitParam},
        [](const std::vector<engine::ConsoleValue>& args) {
            ShowUnitWater(std::get<std::string>(args.at(0)));
        }));

    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "DeployUnit", "Deploys a unit (a service, vehicle id or squad name) into its field station",
        {unitParam},
        [](const std::vector<engine::ConsoleValue>& args) { DeployUnit(std::get<std::string>(args.at(0))); }));
}
