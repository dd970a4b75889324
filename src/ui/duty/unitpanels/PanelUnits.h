#pragma once
// What the duty screen's unit panels ask of a unit beyond the model's
// ISquadUnit: its status and status changes, its task runner (current task,
// idle hooks for patrols) and the order tasks the panel builds. The base
// does nothing (no status, no task, orders make nothing); UnitsPanelUnits
// answers for the units library's map units and is installed by
// UiDutyWiring; tests install recording fakes.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "units/unit/UnitStatus.h"
#include "engine/core/Seam.h"

class ISquadUnit;
class ITask;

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

    virtual void AbortCurrentTask(ISquadUnit& /*unit*/) { SeamBase::DefaultReached("IPanelUnits::AbortCurrentTask"); }
    virtual bool IsExecutingTask(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::IsExecutingTask");
        return false;
    }
    // The current task is a patrol (or derives from one).
    virtual bool IsPatrolling(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::IsPatrolling");
        return false;
    }
    // Every time the unit falls idle, the hook runs (patrols).
    virtual void AddOnTaskIdleForPatrol(ISquadUnit& /*unit*/, std::function<void(ISquadUnit&)> /*hook*/) {
        SeamBase::DefaultReached("IPanelUnits::AddOnTaskIdleForPatrol");
    }
    virtual void ClearOnTaskIdleForPatrol(ISquadUnit& /*unit*/) {
        SeamBase::DefaultReached("IPanelUnits::ClearOnTaskIdleForPatrol");
    }

    // The assigned-place key's tasks: to the nearest station of the unit's
    // kind (at the position when given, looking outside the city when
    // asked), and a move to a place.
    virtual std::shared_ptr<ITask> GoToStationTask(ISquadUnit& /*unit*/, std::optional<engine::Vector3> /*position*/,
                                                   bool /*searchOutsideCity*/) {
        SeamBase::DefaultReached("IPanelUnits::GoToStationTask");
        return nullptr;
    }
    virtual std::shared_ptr<ITask> MoveTask(ISquadUnit& /*unit*/, engine::Vector3 /*place*/) {
        SeamBase::DefaultReached("IPanelUnits::MoveTask");
        return nullptr;
    }
    // The place is a station of the unit's own kind.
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
    void AbortCurrentTask(ISquadUnit& unit) override;
    bool IsExecutingTask(ISquadUnit& unit) override;
    bool IsPatrolling(ISquadUnit& unit) override;
    void AddOnTaskIdleForPatrol(ISquadUnit& unit, std::function<void(ISquadUnit&)> hook) override;
    void ClearOnTaskIdleForPatrol(ISquadUnit& unit) override;
    std::shared_ptr<ITask> GoToStationTask(ISquadUnit& unit, std::optional<engine::Vector3> position,
                                           bool searchOutsideCity) override;
    std::shared_ptr<ITask> MoveTask(ISquadUnit& unit, engine::Vector3 place) override;
    bool IsPointMyStation(engine::Vector3 place, ISquadUnit& unit) override;
};

struct PanelUnits {
    static IPanelUnits& Get() { return installed.Get(); }
    static inline Seam<IPanelUnits> installed{"PanelUnits::installed"};
};
