#include "units/orders/OrderGate.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/duty/ISceneMarker.h"
#include "model/duty/TimeController.h"
#include "model/duty/Order.h"
#include "model/game/ModelText.h"
#include "model/input/IHoldable.h"
#include "model/input/IMapInput.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/replay/OrderRecording.h"
#include "units/scene/GoToPOITask.h"
#include "units/scene/IUnitScene.h"
#include "units/scene/SolveSceneTask.h"
#include "units/tags/UnitTag.h"
#include "units/tasks/OrderTasks.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

using engine::Log;

namespace {

std::string OperatorName() { return ModelText::Get("text.aar.aar_the_operator"); }

// The scene the units work for a marker: an incident's scene component is
// both; a marker that is not (a plain test marker) gives the units no scene.
IUnitScene* UnitSceneOf(ISceneMarker* marker) { return dynamic_cast<IUnitScene*>(marker); }

std::string UnitName(const ISquadUnit& unit) {
    std::shared_ptr<Squad> squad = unit.GetSquad();
    return squad ? squad->Name : std::string("?");
}

// An order to a unit on a site runs once its squad has left.
struct ParkedOrder {
    std::function<void()> handOver;
    bool done = false;
};
// A unit's waiting order. The unit is held by reference, so a unit gone (or a
// new one at its address) never meets it; the site holds the order.
struct ParkedEntry {
    MapObjectRef<ISquadUnit> unit;
    std::weak_ptr<ParkedOrder> order;
};
std::vector<ParkedEntry>& Parked() {
    static std::vector<ParkedEntry> parked;
    return parked;
}

void PruneParkedOrders() {
    std::erase_if(Parked(), [](const ParkedEntry& e) {
        std::shared_ptr<ParkedOrder> parked = e.order.lock();
        return !e.unit.Get() || !parked || parked->done;
    });
}

void RetireParkedOrder(const ISquadUnit& unit) {
    for (ParkedEntry& e : Parked())
        if (e.unit.Get() == &unit)
            if (std::shared_ptr<ParkedOrder> parked = e.order.lock()) {
                parked->done = true;
                parked->handOver = nullptr;
            }
    PruneParkedOrders();
}

void HandOverAfterLeave(ISquadUnit& unit, IOnsiteScene& onsite, Squad& squad, std::function<void()> handOver,
                        std::optional<engine::Vector3> towards) {
    PruneParkedOrders();
    auto entry = std::find_if(Parked().begin(), Parked().end(),
                              [&](const ParkedEntry& e) { return e.unit.Get() == &unit; });
    std::shared_ptr<ParkedOrder> parked = entry != Parked().end() ? entry->order.lock() : nullptr;
    if (!parked) {
        parked = std::make_shared<ParkedOrder>();
        Parked().push_back({MapObjectRef<ISquadUnit>(&unit), parked});
    }
    parked->handOver = std::move(handOver);
    // The site may keep an earlier leave's action queued (a squad already
    // driving off takes no new one); every copy runs the latest order, once.
    onsite.SquadLeave(
        squad,
        [parked] {
            if (parked->done) return;
            parked->done = true;
            std::function<void()> run = std::move(parked->handOver);
            parked->handOver = nullptr;
            if (run) run();
        },
        towards);
}

// Runs the hand-over now, or once the unit's squad has left the site it
// works on; a squad that cannot leave says so.
void RunOrLeave(ISquadUnit& unit, std::function<void()> handOver, std::optional<engine::Vector3> towards) {
    IOnsiteScene* onsite = unit.AtOnsite();
    std::shared_ptr<Squad> squad = unit.GetSquad();
    if (!onsite || !squad) {
        RetireParkedOrder(unit);
        handOver();
    } else if (onsite->CanInterruptScene(*squad, true)) {
        HandOverAfterLeave(unit, *onsite, *squad, std::move(handOver), towards);
    } else {
        unit.TellOnRadio("unable");
    }
}

void MoveNow(ISquadUnit& unit, engine::Vector3 position, bool takeFromDispatcher) {
    if (!unit.AtOnsite() || !unit.GetSquad()) {
        RetireParkedOrder(unit);
        unit.MoveToPosition(position, takeFromDispatcher);
        return;
    }
    IOnsiteScene& onsite = *unit.AtOnsite();
    Squad& squad = *unit.GetSquad();
    if (onsite.CanInterruptScene(squad, true)) {
        const MapObjectRef<ISquadUnit> ref(&unit);
        HandOverAfterLeave(
            unit, onsite, squad,
            [ref, position, takeFromDispatcher] {
                if (ISquadUnit* u = ref.Get()) u->MoveToPosition(position, takeFromDispatcher);
            },
            position);
    } else if (unit.IsImmobilizedByWeather()) {
        unit.TellOnRadio("immobilizedByWeather");
    } else {
        unit.TellOnRadio("unable");
    }
}

using TaskMaker = std::function<std::shared_ptr<ITask>(Unit&)>;

// The common hand-over of a task order: the unit drops its tasks (unless the
// order is queued), leaves its dispatcher when the order says so and takes
// the task. A scene gone while the squad waited to leave drops the order.
void HandTask(ISquadUnit& unit, const TaskMaker& make, ISceneMarker* targetScene, bool takeFromDispatcher,
              bool abortAllTasks) {
    Unit* mapUnit = dynamic_cast<Unit*>(&unit);
    std::shared_ptr<ITask> task = mapUnit ? make(*mapUnit) : nullptr;
    const MapObjectRef<ISceneMarker> target(targetScene);
    const MapObjectRef<ISquadUnit> ref(&unit);
    auto handOver = [ref, task, target, hadTarget = targetScene != nullptr, takeFromDispatcher, abortAllTasks] {
        ISquadUnit* u = ref.Get();
        if (!u) return;
        if (hadTarget && !target.Get()) {
            // The squad's work on the site it left ends too.
            Log::Info("Order dropped, its scene is gone");
            u->AbortAllTasks();
            return;
        }
        if (abortAllTasks) u->AbortAllTasks();
        u->TakeUnit(takeFromDispatcher);
        u->TryEnqueueTask(task);
    };
    std::optional<engine::Vector3> towards;
    if (targetScene) towards = targetScene->GetPosition();
    RunOrLeave(unit, handOver, towards);
}

// The squad's assigned place becomes its dispatcher's post too; a station of
// its own kind there is a return to base (its people delivered, its tank
// filled), anywhere else a drive to the point.
void ToAssignedPlace(ISquadUnit& unit, engine::Vector3 place) {
    if (std::shared_ptr<Squad> squad = unit.GetSquad()) squad->DispatcherAssignedToPlace(place);
    HandTask(
        unit,
        [place](Unit& u) -> std::shared_ptr<ITask> {
            GameManager* manager = GameManager::instance();
            CityArea* city = manager ? manager->cityArea.get() : nullptr;
            if (city && city->IsPointMyStation(place, u))
                return std::make_shared<GoToPOITask>(&u, u.GetPoiType(), true, place, true);
            return u.GetMoveTask(place, false, false);
        },
        nullptr, false, true);
}

// What the order's units are: its own, or the player's selection.
std::vector<ISquadUnit*> UnitsOf(const Order& order) {
    std::vector<ISquadUnit*> units;
    if (!order.selected) {
        units = order.LiveUnits();
    } else if (GameManager* manager = GameManager::instance()) {
        units = manager->SelectedUnits();
    }
    return units;
}

// A scene order leaves out the units already on that scene's site when it says so.
void LeaveThoseOnTheSite(const Order& order, std::vector<ISquadUnit*>& units) {
    if (ISceneMarker* scene = order.scene.Get(); scene && order.skipUnitsOnTheSite)
        std::erase_if(units, [scene](ISquadUnit* u) { return u->AtOnsite() && u->AtOnsite() == scene->Onsite(); });
}

// The reason an order is refused, or none.
std::optional<std::string> Refusal(const Order& order, const std::vector<ISquadUnit*>& units) {
    const bool needsScene = order.kind == Order::Kind::TO_SCENE || order.kind == Order::Kind::EXTINGUISH;
    if (needsScene && !order.scene.Get()) return std::string("its scene is gone");
    if (needsScene && order.sceneRefuses) return std::string("the scene takes no squads");
    GameManager* manager = GameManager::instance();
    const bool inManagement = manager && manager->GetGameMode() == GameManager::GameMode::MANAGEMENT;
    // Scenes stand only in a duty.
    if (inManagement && needsScene) return std::string("the game is in management");
    if (order.kind == Order::Kind::CHASE && !order.target.Get()) return std::string("its target is gone");
    // A dead unit still leaves the selection.
    if (order.kind == Order::Kind::SELECT && order.deselect) return std::nullopt;
    for (ISquadUnit* unit : units) {
        if (unit->IsDead()) return UnitName(*unit) + " is dead";
        std::shared_ptr<Squad> squad = unit->GetSquad();
        const VehicleType* type = squad ? squad->VehicleType() : nullptr;
        if (order.kind == Order::Kind::DEPLOY && (!type || type->DeployInto == PoiType::NONE))
            return UnitName(*unit) + " sets up no station";
        if (order.kind == Order::Kind::REFILL && (!type || type->WaterCapacity <= 0))
            return UnitName(*unit) + " carries no water";
    }
    return std::nullopt;
}

void AddAar(const Order& order, ISceneMarker& scene, ISquadUnit& unit) {
    if (order.aarKey.empty()) return;
    const std::string who = order.dispatcher.empty() ? OperatorName() : order.dispatcher;
    scene.AddAarFormat(order.aarKey, {who, UnitName(unit), scene.SceneName()});
}

// A drag of something else than a unit's tag (a facility, a scene) ends
// over the tag it is released on: that tag's click selects nothing.
bool DraggingSomethingElse(const Order& order, GameManager& manager) {
    if (order.deselect) return false;
    IMapInput* input = manager.userInput();
    IHoldable* held = input ? input->HeldObject() : nullptr;
    return held && !dynamic_cast<UnitTag*>(held);
}

// Whether the selection order would change nothing: a deselection of units
// not selected, an addition of (or a kept selection of) units selected.
bool ChangesNothing(const Order& order, GameManager& manager, const std::vector<ISquadUnit*>& units) {
    if (units.empty()) return manager.SelectedUnits().empty();
    const bool allSelected =
        std::all_of(units.begin(), units.end(), [&](ISquadUnit* u) { return manager.IsSelected(u); });
    const bool noneSelected =
        std::none_of(units.begin(), units.end(), [&](ISquadUnit* u) { return manager.IsSelected(u); });
    if (order.deselect) return noneSelected;
    return (order.addToSelection || order.unlessSelected) && allSelected;
}

void RunSelect(const Order& order, GameManager& manager, const std::vector<ISquadUnit*>& units) {
    if (units.empty()) {
        manager.DeselectAllUnits();
        return;
    }
    for (ISquadUnit* unit : units) {
        if (order.deselect)
            manager.DeselectUnit(unit);
        else if (order.addToSelection)
            manager.SelectUnitWithoutDeselect(unit, true);
        else
            manager.SelectUnit(unit, order.followCamera, order.clicked);
    }
}

void RunToScene(const Order& order, ISceneMarker& scene, const std::vector<ISquadUnit*>& units) {
    IUnitScene* target = UnitSceneOf(&scene);
    if (order.when == Order::When::QUEUED || order.direct) {
        for (ISquadUnit* unit : units)
            if (auto* mapUnit = dynamic_cast<Unit*>(unit)) mapUnit->EnqueueSolveIncidentTask(target, order.direct, true);
        return;
    }
    const MapObjectRef<ISceneMarker> ref(&scene);
    const bool waiting = order.when == Order::When::WAITING;
    const std::string taskDispatcher = order.together ? order.dispatcher : std::string();
    for (ISquadUnit* unit : units) {
        // The report line is written when the task is made, the squad still
        // on its old site.
        AddAar(order, scene, *unit);
        TaskMaker make = [ref, waiting, taskDispatcher](Unit& u) -> std::shared_ptr<ITask> {
            IUnitScene* s = UnitSceneOf(ref.Get());
            if (!s) return nullptr;
            if (waiting) return std::make_shared<GoToTheSceneAndWaitTask>(s, &u, taskDispatcher);
            return std::make_shared<SolveSceneTask>(&u, s, u.squad.get(), true);
        };
        HandTask(*unit, make, waiting ? nullptr : &scene, order.takeFromDispatcher, true);
    }
}

void Run(const Order& order, const std::vector<ISquadUnit*>& units) {
    GameManager* manager = GameManager::instance();
    switch (order.kind) {
        case Order::Kind::SELECT:
            if (manager) RunSelect(order, *manager, units);
            return;
        case Order::Kind::MOVE:
            for (ISquadUnit* unit : units) {
                if (order.when == Order::When::QUEUED)
                    unit->EnqueueMoveTask(order.position, order.assignDispatcherPosition);
                else if (order.direct)
                    unit->MoveToPosition(order.position, order.takeFromDispatcher);
                else
                    MoveNow(*unit, order.position, order.takeFromDispatcher);
            }
            return;
        case Order::Kind::SIREN:
            for (ISquadUnit* unit : units)
                if (!unit->AtOnsite()) unit->TurnOnSiren();
            return;
        case Order::Kind::PATROL:
            // The squad's switch: while on, the unit patrols whenever it has
            // nothing else to do; off, a patrol under way ends.
            for (ISquadUnit* unit : units) unit->SetPatrolling(!order.patrolOff);
            return;
        case Order::Kind::TO_ASSIGNED_PLACE:
            for (ISquadUnit* unit : units) ToAssignedPlace(*unit, order.position);
            return;
        case Order::Kind::CALL_OFF:
            for (ISquadUnit* unit : units) {
                RetireParkedOrder(*unit);
                unit->AbortAllTasks();
            }
            return;
        case Order::Kind::TO_SCENE:
            RunToScene(order, *order.scene.Get(), units);
            return;
        case Order::Kind::CHASE: {
            // Queued behind what the units do, as a chase of a scene's
            // runaway is.
            auto* target = dynamic_cast<Unit*>(order.target.Get());
            TaskExecuter* followed = target ? target->GetTaskExecuter() : nullptr;
            if (!followed) return;
            for (ISquadUnit* unit : units)
                if (auto* mapUnit = dynamic_cast<Unit*>(unit); mapUnit && mapUnit != target)
                    mapUnit->EnequeueChaseTask(*followed);
            return;
        }
        case Order::Kind::TO_BASE:
            for (ISquadUnit* unit : units)
                HandTask(
                    *unit,
                    [](Unit& u) -> std::shared_ptr<ITask> {
                        return std::make_shared<GoToPOITask>(&u, u.GetPoiType(), true, std::nullopt, false);
                    },
                    nullptr, order.takeFromDispatcher, true);
            return;
        case Order::Kind::EXTINGUISH: {
            IUnitScene* target = UnitSceneOf(order.scene.Get());
            for (ISquadUnit* unit : units) {
                auto* mapUnit = dynamic_cast<Unit*>(unit);
                if (!mapUnit || !mapUnit->CanExtinguish()) continue;
                HandTask(
                    *unit,
                    [target](Unit& u) -> std::shared_ptr<ITask> {
                        return std::make_shared<ExtinguishAnyGridFireTask>(&u, target);
                    },
                    nullptr, order.takeFromDispatcher, order.when != Order::When::QUEUED);
            }
            return;
        }
        case Order::Kind::DEPLOY:
            // Its station is set up where it stands, once off any site.
            for (ISquadUnit* unit : units) {
                const MapObjectRef<ISquadUnit> ref(unit);
                RunOrLeave(
                    *unit,
                    [ref] {
                        ISquadUnit* u = ref.Get();
                        auto* mapUnit = dynamic_cast<Unit*>(u);
                        if (!mapUnit) return;
                        u->AbortAllTasks();
                        mapUnit->DeployPoi();
                    },
                    std::nullopt);
            }
            return;
        case Order::Kind::REFILL:
            for (ISquadUnit* unit : units)
                HandTask(
                    *unit, [](Unit& u) -> std::shared_ptr<ITask> { return std::make_shared<RefillWaterTask>(&u); },
                    nullptr, order.takeFromDispatcher, order.when != Order::When::QUEUED);
            return;
        case Order::Kind::TRANSPORT:
            // To the station of its service (a hospital, a police station),
            // where the people it carries are dropped off.
            for (ISquadUnit* unit : units)
                HandTask(
                    *unit,
                    [](Unit& u) -> std::shared_ptr<ITask> {
                        return std::make_shared<GoToPOITask>(&u, u.GetPoiType(), true, std::nullopt, false);
                    },
                    nullptr, order.takeFromDispatcher, order.when != Order::When::QUEUED);
            return;
    }
}

}  // namespace

std::string OrderGate::Describe(const Order& order) {
    std::string line = Name(order.kind);
    if (order.kind == Order::Kind::SELECT && order.deselect) line = "deselect";
    if (order.kind == Order::Kind::MOVE || order.kind == Order::Kind::TO_SCENE ||
        order.kind == Order::Kind::EXTINGUISH)
        line += std::string(" ") + Name(order.when);
    if (ISceneMarker* scene = order.scene.Get()) {
        if (!scene->IncidentTypeId().empty()) line += " " + scene->IncidentTypeId();
        line += " scene " + scene->SceneId();
    }
    if (order.kind == Order::Kind::PATROL && order.patrolOff) line += " off";
    // In two steps: `" " + name` draws a false -Wstringop-overflow from GCC 12 at -O3.
    if (ISquadUnit* target = order.target.Get()) {
        line += ' ';
        line += OrderRecording::NameOf(*target);
    }
    if (order.kind == Order::Kind::MOVE || order.kind == Order::Kind::TO_ASSIGNED_PLACE)
        line += fmt::format(" ({:.1f},{:.1f})", order.position.x, order.position.z);
    if (!order.dispatcher.empty()) line += " by " + order.dispatcher;
    return line;
}

bool OrderGate::Issue(const Order& order) {
    std::vector<ISquadUnit*> units = UnitsOf(order);
    // Without units there is no order (a click on the map with nothing selected).
    if (units.empty() && !(order.kind == Order::Kind::SELECT && order.deselect)) return false;
    GameManager* manager = GameManager::instance();
    if (order.kind == Order::Kind::SELECT) {
        if (!manager) return false;
        // A selection that changes nothing is no order either.
        if (ChangesNothing(order, *manager, units)) return order.unlessSelected;
        if (DraggingSomethingElse(order, *manager)) return false;
    }
    std::string names;
    for (ISquadUnit* unit : units) names += (names.empty() ? "" : ", ") + UnitName(*unit);
    const std::string line = Describe(order) + (names.empty() ? std::string() : ": " + names);
    if (const std::optional<std::string> refusal = Refusal(order, units)) {
        Log::Info("Order refused (" + *refusal + "): " + line);
        if (order.sceneRefuses) units.front()->TellOnRadio("unable");
        return false;
    }
    LeaveThoseOnTheSite(order, units);
    Log::Info("Order: " + line);
    // A duty's orders are kept for a replay; management's placements are part
    // of the saved game, not of the duty.
    if (manager && manager->GetGameMode() == GameManager::GameMode::DUTY) {
        std::vector<std::string> unitNames;
        for (ISquadUnit* unit : units) unitNames.push_back(UnitName(*unit));
        OrderRecording::Record(order, unitNames, TimeController::TimeSinceDutyStart());
    }
    Run(order, units);
    if (order.kind == Order::Kind::SELECT && order.unlessSelected)
        return std::all_of(units.begin(), units.end(), [&](ISquadUnit* u) { return manager->IsSelected(u); });
    return true;
}

std::size_t OrderGate::WaitingOrders() { return Parked().size(); }

void OrderGate::Reset() { Parked().clear(); }
