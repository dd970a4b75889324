#include "ui/duty/unitpanels/PanelUnits.h"

#include "city/area/CityArea.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "units/tasks/OrderTasks.h"
#include "units/scene/GoToPOITask.h"
#include "units/unit/UnitStates.h"

namespace {
Unit* AsUnit(ISquadUnit& unit) { return dynamic_cast<Unit*>(&unit); }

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
    return u && std::dynamic_pointer_cast<PatrolTask>(u->CurrentTask()) != nullptr;
}

void UnitsPanelUnits::AddOnTaskIdleForPatrol(ISquadUnit& unit, std::function<void(ISquadUnit&)> hook) {
    Unit* u = AsUnit(unit);
    if (!u || !hook) return;
    // One patrol hook per unit: one the unit made itself (its squad's stored
    // toggle) would queue a second patrol over this one's.
    u->ClearOnTaskIdleForPatrol();
    // Held for the event's life; the clear drops it.
    u->OnTaskIdleForPatrol.Subscribe(static_cast<const engine::Object*>(nullptr),
                                     [hook](Unit* idle) {
                                         if (idle) hook(*idle);
                                     });
}

void UnitsPanelUnits::ClearOnTaskIdleForPatrol(ISquadUnit& unit) {
    if (Unit* u = AsUnit(unit)) u->ClearOnTaskIdleForPatrol();
}

std::shared_ptr<ITask> UnitsPanelUnits::GoToStationTask(ISquadUnit& unit, std::optional<engine::Vector3> position,
                                                        bool searchOutsideCity) {
    // The return-to-base order: its status, the people aboard delivered, a
    // fire squad's tank filled at the station.
    Unit* u = AsUnit(unit);
    if (!u) return nullptr;
    return std::make_shared<GoToPOITask>(u, u->GetPoiType(), true, position, searchOutsideCity);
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
