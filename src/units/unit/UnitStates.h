/*
 * Defines how a unit reacts to orders and events in each of its states. The base class holds the
 * ordinary behaviour, and a derived state refuses a call by overriding it with an empty body or a
 * false result. SetStatus is the gate others go through, while BaseSetStatus lets a state announce
 * its own status past that gate. The states work on the same Unit and TaskExecuter, but each
 * object keeps its own status value.
 */
#pragma once
// The six states of a map unit. The unit forwards every order, member report
// and status change to its current state, which queues, refuses, keeps or
// reshapes it. Each state object lives as long as its unit (the hidden state
// is made anew at each deployment), so its fields carry over between stays.
#include <memory>
#include <string>

#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

class UnitState {
public:
    // Both are kept as plain pointers and not owned, so the unit and the executer must outlive the
    // state.
    UnitState(Unit& unit, TaskExecuter& runner) : unit(&unit), taskExecuter(&runner) {}
    virtual ~UnitState() = default;

    Unit* unit;
    TaskExecuter* taskExecuter;

    UnitStatusType UnitStatus() const { return unitStatus_; }
    // Stores the value without announcing it, unlike SetStatus.
    void UnitStatus(UnitStatusType status) { unitStatus_ = status; }
    virtual const char* ClassName() const = 0;

    // A factor on the speed: 1 leaves it unchanged, 0 in the hidden, immobilised and dead states
    // holds the unit still.
    virtual float SpeedModifier() { return 1; }
    virtual void SetStatus(UnitStatusType status) { BaseSetStatus(status); }
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    // False tells the caller that the task was not taken and will not run.
    virtual bool TryEnqueueTask(const std::shared_ptr<ITask>& task);
    virtual void TryEnqueueTaskAsFirst(const std::shared_ptr<ITask>& task);
    virtual void AbortAllTasks();
    virtual void AbortCurrentTask();
    virtual void CustomUpdate() {}
    virtual void OnTaskAbort();
    virtual void OnTaskFinish();
    virtual void TakeBurningDamage(BigFireGrid& grid);
    virtual void MoveToPosition(engine::Vector3 point, bool takeFromDispatcher);
    virtual void MemberFighting() { SetStatus(UnitStatusType::FIGHTING); }
    // Returns to SOLVING_INCIDENT whatever the status was before the fight.
    virtual void MemberStopsFighting() { SetStatus(UnitStatusType::SOLVING_INCIDENT); }
    virtual void TryTransportToPOI(const std::shared_ptr<ITask>& task);
    virtual void TransportedToPOI();
    virtual void EnqueueSolveIncidentTask(IUnitScene* scene, bool abortAllTasks, bool moveToIncident);
    void Destroyed() { SetStatus(UnitStatusType::INACTIVE); }

protected:
    // The announcement itself, bypassing a state's own SetStatus.
    void BaseSetStatus(UnitStatusType status);
    std::shared_ptr<ITask> MakeSolveTask(IUnitScene* scene, bool moveToIncident);

private:
    // Belongs to this state object alone, so it can lag behind the unit's current state;
    // BaseSetStatus compares the two for that reason.
    UnitStatusType unitStatus_ = UnitStatusType::IDLE;
};

class UnitNormalState : public UnitState {
public:
    using UnitState::UnitState;
    const char* ClassName() const override { return "UnitNormalState"; }
    void OnStateEnter() override;
    void CustomUpdate() override;
};

// Leaves status and running tasks as they are and turns new orders away. TransportedToPOI is not
// overridden: its SetStatus has no effect here, but its SetNormalState call still leads out of the
// state.
class UnitDontDisturbState : public UnitState {
public:
    using UnitState::UnitState;
    const char* ClassName() const override { return "UnitDontDisturbState"; }
    void SetStatus(UnitStatusType) override {}
    bool TryEnqueueTask(const std::shared_ptr<ITask>& task) override;
    void AbortAllTasks() override {}
    void AbortCurrentTask() override {}
    void OnTaskAbort() override {}
    void OnTaskFinish() override {}
    void TakeBurningDamage(BigFireGrid&) override {}
    void MoveToPosition(engine::Vector3, bool) override {}
    void MemberFighting() override {}
    void MemberStopsFighting() override {}
    void TryTransportToPOI(const std::shared_ptr<ITask>&) override {}
    void EnqueueSolveIncidentTask(IUnitScene*, bool, bool) override {}
};

// Runs with the siren on from entry until its task finishes or is aborted. Only entry and finish
// differ from the ordinary behaviour.
class UnitGoingToPoiState : public UnitState {
public:
    using UnitState::UnitState;
    const char* ClassName() const override { return "UnitGoingToPoiState"; }
    void OnStateEnter() override;
    void OnTaskFinish() override;
};

class UnitHideState : public UnitState {
public:
    using UnitState::UnitState;
    const char* ClassName() const override { return "UnitHideState"; }
    float SpeedModifier() override;
    // Swallows outside changes, so DEPLOYED holds until OnStateExit.
    void SetStatus(UnitStatusType) override {}
    void OnStateEnter() override;
    void OnStateExit() override;
    bool TryEnqueueTask(const std::shared_ptr<ITask>&) override { return false; }
    void AbortAllTasks() override {}
    void AbortCurrentTask() override {}
    void OnTaskAbort() override {}
    void OnTaskFinish() override {}
    void TakeBurningDamage(BigFireGrid&) override {}
    void MoveToPosition(engine::Vector3, bool) override {}
    void MemberFighting() override {}
    void MemberStopsFighting() override {}
    void TryTransportToPOI(const std::shared_ptr<ITask>&) override {}
    // Ignored, as the base version would set the unit back to the normal state and end the
    // deployment.
    void TransportedToPOI() override {}
    void EnqueueSolveIncidentTask(IUnitScene*, bool, bool) override {}
};

// Sets things aside rather than dropping them: a status goes to hiddenStatus, a transport order to
// awaitingTask. Aborts and task endings keep their base behaviour, so the IDLE they set lands in
// hiddenStatus and shows only after the stay.
class UnitImmobilizedState : public UnitState {
public:
    using UnitState::UnitState;
    const char* ClassName() const override { return "UnitImmobilizedState"; }
    UnitStatusType hiddenStatus = UnitStatusType::IDLE;
    // Holds one order: a second transport replaces the first. Entry clears it, and MakeMobile
    // hands it on.
    std::shared_ptr<ITask> awaitingTask;
    // A set of bits, one or more reasons at once; NONE means nothing holds the unit.
    ImmobilizedBy immobilizedBy = ImmobilizedBy::NONE;

    bool ImmobilizedByWeather() const { return Has(immobilizedBy, ImmobilizedBy::WEATHER); }
    // Only records the reason; entering the state is up to the caller.
    void AddReason(ImmobilizedBy reason) { immobilizedBy = immobilizedBy | reason; }
    void RemoveReason(ImmobilizedBy reason) {
        // Clears just the given bits: a set of 3 with reason 1 removed leaves 2, and removing a
        // reason that is not set changes nothing.
        immobilizedBy = static_cast<ImmobilizedBy>(static_cast<int>(immobilizedBy) & ~static_cast<int>(reason));
    }
    void MakeMobile(ImmobilizedBy reason);
    // The way past this state's TryEnqueueTask, which refuses each task.
    void ForceEnqueueTask(const std::shared_ptr<ITask>& task) { taskExecuter->EnqueueTask(task); }

    float SpeedModifier() override { return 0; }
    void SetStatus(UnitStatusType status) override { hiddenStatus = status; }
    void OnStateEnter() override;
    void OnStateExit() override;
    bool TryEnqueueTask(const std::shared_ptr<ITask>&) override { return false; }
    void CustomUpdate() override;
    void MoveToPosition(engine::Vector3, bool) override {}
    void MemberFighting() override {}
    void MemberStopsFighting() override {}
    void TryTransportToPOI(const std::shared_ptr<ITask>& task) override { awaitingTask = task; }
    void TransportedToPOI() override {}
    void EnqueueSolveIncidentTask(IUnitScene* scene, bool abortAllTasks, bool moveToIncident) override;
};

// Ignores orders, fights and fire damage. Unlike the immobilised state it does not store a status
// asked for meanwhile, so hiddenStatus keeps the value from entry.
class UnitDeadState : public UnitState {
public:
    using UnitState::UnitState;
    const char* ClassName() const override { return "UnitDeadState"; }
    UnitStatusType hiddenStatus = UnitStatusType::IDLE;
    // While false, SetStatus drops its argument; OnStateExit opens it. DEAD itself is set through
    // BaseSetStatus, which does not ask this flag.
    bool canChangeStatus = false;

    float SpeedModifier() override;
    void SetStatus(UnitStatusType status) override {
        if (canChangeStatus) BaseSetStatus(status);
    }
    void OnStateEnter() override;
    void OnStateExit() override;
    bool TryEnqueueTask(const std::shared_ptr<ITask>&) override { return false; }
    void AbortAllTasks() override {}
    void AbortCurrentTask() override {}
    void OnTaskAbort() override {}
    void OnTaskFinish() override {}
    void TakeBurningDamage(BigFireGrid&) override {}
    void MoveToPosition(engine::Vector3, bool) override {}
    void MemberFighting() override {}
    void MemberStopsFighting() override {}
    void TryTransportToPOI(const std::shared_ptr<ITask>&) override {}
    void TransportedToPOI() override {}
    void EnqueueSolveIncidentTask(IUnitScene*, bool, bool) override {}
};
