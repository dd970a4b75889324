#pragma once
// What the duty screen's unit panels ask of a unit beyond the model's
// ISquadUnit: its status and status changes and its selection events (its
// orders go to the order gate as records). The base does nothing (no status,
// no event); UnitsPanelUnits answers for the units library's map units and is
// installed by UiDutyWiring; tests install recording fakes.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "units/unit/UnitStatus.h"
#include "engine/core/Seam.h"

class ISquadUnit;
class Unit;

class IPanelUnits {
public:
    virtual ~IPanelUnits() = default;
    // The current state's status; none without a state.
    virtual std::optional<UnitStatusType> Status(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::Status");
        return std::nullopt;
    }
    // Raised with the new status; none for a unit that has none.
    virtual engine::Event<UnitStatusType>* StatusChanged(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::StatusChanged");
        return nullptr;
    }
    // Raised when the unit's list place may change.
    virtual engine::Event<>* SortOrderChanged(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::SortOrderChanged");
        return nullptr;
    }
    // The unit's own selected and deselected events.
    virtual engine::Event<Unit*>* Selected(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::Selected");
        return nullptr;
    }
    virtual engine::Event<>* Deselected(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::Deselected");
        return nullptr;
    }
    // The place is a station of the unit's own kind (the console's panel report).
    virtual bool IsPointMyStation(engine::Vector3 /*place*/, ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::IsPointMyStation");
        return false;
    }
};

// Over the units library's Unit.
class UnitsPanelUnits : public IPanelUnits {
public:
    std::optional<UnitStatusType> Status(ISquadUnit& unit) override;
    engine::Event<UnitStatusType>* StatusChanged(ISquadUnit& unit) override;
    engine::Event<>* SortOrderChanged(ISquadUnit& unit) override;
    engine::Event<Unit*>* Selected(ISquadUnit& unit) override;
    engine::Event<>* Deselected(ISquadUnit& unit) override;
    bool IsPointMyStation(engine::Vector3 place, ISquadUnit& unit) override;
};

struct PanelUnits {
    static IPanelUnits& Get() { return installed.Get(); }
    static Seam<IPanelUnits> installed;
};
