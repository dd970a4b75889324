/*
 * Answers questions about a squad unit, and passes on a few commands, by casting it to the map's
 * Unit. A unit of another class gets a neutral answer: no status, a null event, false or no task.
 * Station lookups also need the city held by the GameManager and give the same neutral answer
 * without it. Task builders hand the task back to the caller.
 */
#include "ui/duty/unitlink/PanelUnits.h"

#include "city/area/CityArea.h"
#include "model/duty/GameManager.h"
#include "units/tasks/OrderTasks.h"
#include "units/unit/UnitStates.h"

namespace {
// The pointer form of dynamic_cast gives null for another class instead of throwing; the methods
// below rely on that.
Unit* AsUnit(ISquadUnit& unit) { return dynamic_cast<Unit*>(&unit); }

// Null both without a manager and while the manager has no city. The pointer is borrowed, as the
// manager owns the city.
CityArea* City() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea.get() : nullptr;
}
}  // namespace

std::optional<UnitStatusType> UnitsPanelUnits::Status(ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    // The proxy learns the state at its first status change; the unit knows it from the start.
    UnitState* state = u ? (u->Status.currentState ? u->Status.currentState : u->CurrentState()) : nullptr;
    if (!state) return std::nullopt;
    return state->UnitStatus();
}

engine::Event<UnitStatusType>* UnitsPanelUnits::StatusChanged(ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    // The event is a member of the unit, so the pointer is good only as long as the unit lives.
    // The same holds for the three getters below.
    return u ? &u->Status.OnStatusChanged : nullptr;
}

engine::Event<>* UnitsPanelUnits::SortOrderChanged(ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    return u ? &u->SetSortingOrderChange : nullptr;
}

engine::Event<Unit*>* UnitsPanelUnits::Selected(ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    return u ? &u->unitSelected : nullptr;
}

engine::Event<>* UnitsPanelUnits::Deselected(ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    return u ? &u->unitDeselected : nullptr;
}

void UnitsPanelUnits::AbortCurrentTask(ISquadUnit& unit) {
    if (Unit* u = AsUnit(unit)) u->AbortCurrentTask();
}

bool UnitsPanelUnits::IsExecutingTask(ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    return u && u->IsExecutingTask();
}

bool UnitsPanelUnits::IsPatrolling(ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    // Casting an empty task pointer gives an empty pointer, so a unit without a task counts as not
    // patrolling.
    return u && std::dynamic_pointer_cast<PatrolTask>(u->CurrentTask()) != nullptr;
}

void UnitsPanelUnits::AddOnTaskIdleForPatrol(ISquadUnit& unit, std::function<void(ISquadUnit&)> hook) {
    Unit* u = AsUnit(unit);
    // An empty function is refused here because calling it later would throw.
    if (!u || !hook) return;
    // Held for the event's life; the clear drops it.
    u->OnTaskIdleForPatrol.Subscribe(static_cast<const engine::Object*>(nullptr),
                                     [hook](Unit* idle) {
                                         if (idle) hook(*idle);
                                     });
}

void UnitsPanelUnits::ClearOnTaskIdleForPatrol(ISquadUnit& unit) {
    // No handle is kept for a single hook, so removal here means clearing the whole event.
    if (Unit* u = AsUnit(unit)) u->OnTaskIdleForPatrol.Clear();
}

std::shared_ptr<ITask> UnitsPanelUnits::GoToStationTask(ISquadUnit& unit, std::optional<engine::Vector3> position,
                                                        bool /*searchOutsideCity*/) {
    // Until the units' own station order is built, a move to the nearest
    // station of the unit's kind (or to the given station place).
    Unit* u = AsUnit(unit);
    if (!u) return nullptr;
    // A given position wins and needs no city; the search below runs only without one.
    if (position) return u->GetMoveTask(*position, true, false);
    CityArea* city = City();
    if (!city) return nullptr;
    // The search starts from where the unit stands now, so the chosen station can differ from call
    // to call.
    std::optional<Location> station = city->GetClosestPoiOfTypeByDistance(u->GetPoiType(), u->WorldPosition());
    if (!station) return nullptr;
    return u->GetMoveTask(station->position, true, false);
}

std::shared_ptr<ITask> UnitsPanelUnits::MoveTask(ISquadUnit& unit, engine::Vector3 place) {
    Unit* u = AsUnit(unit);
    return u ? u->GetMoveTask(place, false, false) : nullptr;
}

bool UnitsPanelUnits::IsPointMyStation(engine::Vector3 place, ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    CityArea* city = City();
    return u && city && city->IsPointMyStation(place, *u);
}
