/*
 * Answers the duty panels' questions about a unit by casting it to the map's Unit; a unit of
 * another class yields no status, a null event or false. It also defines the seam through which
 * PanelUnits::Get reaches the installed implementation.
 */
#include "ui/duty/unitpanels/PanelUnits.h"

#include "city/area/CityArea.h"
#include "model/duty/GameManager.h"
#include "units/unit/Unit.h"
#include "units/unit/UnitStates.h"

Seam<IPanelUnits> PanelUnits::installed{"PanelUnits::installed"};

namespace {
// Gives null, not an exception, for a unit of another class.
Unit* AsUnit(ISquadUnit& unit) { return dynamic_cast<Unit*>(&unit); }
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
    // The event lives inside the unit, so the pointer must not be used after the unit is gone.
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

bool UnitsPanelUnits::IsPointMyStation(engine::Vector3 place, ISquadUnit& unit) {
    Unit* u = AsUnit(unit);
    GameManager* manager = GameManager::instance();
    CityArea* city = manager ? manager->cityArea.get() : nullptr;
    // Without a city the answer is false, whatever the place.
    return u && city && city->IsPointMyStation(place, *u);
}
