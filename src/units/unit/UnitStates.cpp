/*
 * Carries out orders, task endings and status changes for a unit according to the state it is in.
 * A status normally passes through SetStatus, which a state may override, to BaseSetStatus, which
 * stores it and announces it to the unit. Tasks go to the taskExecuter, which states call directly
 * where their own task methods refuse. The immobilised and dead states set the earlier status
 * aside on entry and announce hiddenStatus on exit.
 */
#include "units/unit/UnitStates.h"

#include <typeinfo>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "city/view/ViewData.h"
#include "engine/log/Log.h"
#include "model/duty/Order.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/OrderTasks.h"
#include "units/tags/UnitTag.h"

// ---- base ----------------------------------------------------------------

void UnitState::BaseSetStatus(UnitStatusType status) {
    // An equal status is dropped only when the current state shows it too, or when there is none.
    // If this object still holds IDLE from an earlier stay while the current state shows DEAD,
    // IDLE is announced again.
    if (status == unitStatus_) {
        UnitState* last = unit ? unit->Status.currentState : nullptr;
        if (!last || last->UnitStatus() == status) return;
        if (!DevSection<OptimizationConfig>().hideDebugAnoyingLogs)
            engine::Log::Info("Preventym error status not change");
    }
    unitStatus_ = status;
    unit->Status.StatusChanged(*this);
    unit->InvokeEventSetSortingOrderChange();
}

bool UnitState::TryEnqueueTask(const std::shared_ptr<ITask>& task) {
    taskExecuter->EnqueueTask(task);
    return true;
}

void UnitState::TryEnqueueTaskAsFirst(const std::shared_ptr<ITask>& task) { taskExecuter->EnqueueTaskAsFirst(task); }

void UnitState::AbortAllTasks() { taskExecuter->AbortAllTasks(); }

void UnitState::AbortCurrentTask() { taskExecuter->AbortCurrentTask(); }

void UnitState::OnTaskAbort() {
    unit->TurnOffSiren();
    // A patrolling squad keeps its status when a task is aborted; other units fall back to IDLE.
    if (!(unit->squad && unit->squad->isPatrollingOn)) SetStatus(UnitStatusType::IDLE);
}

void UnitState::OnTaskFinish() {
    unit->TurnOffSiren();
    // The status follows the order's end wherever it ends: outside every
    // district it kept the order's status, and its icon with it.
    unit->CheckIfAreaChanged();
    // typeid matches these two classes exactly, while the cast further down also accepts classes
    // derived from SolveSceneTask. During a patrol or a grid fire order, the end of a single step
    // must not show the unit as idle.
    const ITask* current = taskExecuter->CurrentTask().get();
    if (current && (typeid(*current) == typeid(PatrolTask) || typeid(*current) == typeid(ExtinguishAnyGridFireTask)))
        return;
    // A move that ends inside a solve order is not the order's end.
    if (auto* solve = dynamic_cast<const SolveSceneTask*>(current); solve && !solve->reportsFinish) return;
    SetStatus(UnitStatusType::IDLE);
}

// A unit on its way out of the fire takes no burn; otherwise the escape itself would hurt it.
void UnitState::TakeBurningDamage(BigFireGrid& grid) {
    const ITask* current = taskExecuter->CurrentTask().get();
    if (current && typeid(*current) == typeid(EscapeFromBigFireTask)) return;
    unit->Burn(grid);
}

void UnitState::MoveToPosition(engine::Vector3 point, bool takeFromDispatcher) {
    // Cleared before the new move is queued, or the move would be thrown away with the old tasks.
    // GOING comes after it, so it overrides a status set during the abort.
    taskExecuter->AbortAllTasks();
    SetStatus(UnitStatusType::GOING);
    unit->TakeUnit(takeFromDispatcher);
    unit->EnqueueMoveTask(point, takeFromDispatcher);
}

void UnitState::TryTransportToPOI(const std::shared_ptr<ITask>& task) {
    unit->TryEnqueueTaskAsFirst(task);
    unit->TurnOnSiren();
    SetStatus(UnitStatusType::GOING_TO_BASE);
}

void UnitState::TransportedToPOI() {
    unit->TurnOffSiren();
    // Set while this state is still the current one; SetNormalState then switches away from it.
    SetStatus(UnitStatusType::IDLE);
    unit->SetNormalState();
}

std::shared_ptr<ITask> UnitState::MakeSolveTask(IUnitScene* scene, bool moveToIncident) {
    return std::make_shared<SolveSceneTask>(unit, scene, unit->squad.get(), moveToIncident);
}

void UnitState::EnqueueSolveIncidentTask(IUnitScene* scene, bool abortAllTasks, bool moveToIncident) {
    if (abortAllTasks) AbortAllTasks();
    // Goes through the virtual TryEnqueueTask, so a state that refuses tasks and inherits this
    // method refuses the solve order too.
    TryEnqueueTask(MakeSolveTask(scene, moveToIncident));
}

// ---- normal --------------------------------------------------------------

void UnitNormalState::CustomUpdate() {
    // A unit taken from its dispatcher goes back once it has no task left; one without a
    // dispatcher, or already under its control, is left alone.
    if (!taskExecuter->HasAnyTask() && unit->Dispatcher() && !unit->ControlledByDispatcher())
        unit->ReturnToDispatcher();
}

// ---- going to a point of interest ---------------------------------------

void UnitGoingToPoiState::OnStateEnter() { unit->TurnOnSiren(); }

void UnitGoingToPoiState::OnTaskFinish() {
    unit->TurnOffSiren();
    // The drive's end is what marks the squad as in base. Unlike the base version, only a patrol
    // keeps its status here.
    if (unit->squad) unit->squad->isInBase = true;
    unit->CheckIfAreaChanged();
    const ITask* current = taskExecuter->CurrentTask().get();
    if (current && typeid(*current) == typeid(PatrolTask)) return;
    SetStatus(UnitStatusType::IDLE);
}

// ---- hidden (deployed into a field station) ------------------------------

namespace {
std::string SquadName(const Unit& unit) { return unit.squad ? unit.squad->Name : std::string(); }

// Out of the duty controller's selection too, not only unmarked: a hidden or
// dead unit left selected would still take the player's orders.
void DeselectThroughDutyController(Unit& unit) {
    Order order = Order::Of(Order::Kind::SELECT, {&unit});
    order.deselect = true;
    // When Issue returns false the unit is deselected directly, so the mark goes either way.
    if (!Orders::Issue(order)) unit.Deselect();
}
}  // namespace

float UnitHideState::SpeedModifier() {
    engine::Log::Info("Unit of squad: " + SquadName(*unit) + " is deployed");
    return 0;
}

void UnitNormalState::OnStateEnter() {
    if (UnitTag* tag = unit->Tag()) tag->RestoreAlpha();
}

void UnitHideState::OnStateEnter() {
    DeselectThroughDutyController(*unit);
    // Emptied here, not through this state (which ignores aborts): the order
    // would otherwise run on at speed 0.
    unit->TurnOffSiren();
    taskExecuter->AbortAllTasks();
    unit->TakeUnit(true);
    // This state's SetStatus ignores its argument, so the status has to go through BaseSetStatus,
    // here and on exit.
    BaseSetStatus(UnitStatusType::DEPLOYED);
    unit->TellOnRadioDeployStart();
    if (UnitTag* tag = unit->Tag()) tag->Minimalize();
}

void UnitHideState::OnStateExit() {
    if (UnitTag* tag = unit->Tag()) tag->Maximize();
    // The status from before the deployment is not kept; the unit comes out as IDLE.
    BaseSetStatus(UnitStatusType::IDLE);
}

// ---- immobilised ---------------------------------------------------------

void UnitImmobilizedState::OnStateEnter() {
    // Read before IMMOBILIZED overwrites it. SetStatus calls during the stay replace it, so
    // OnStateExit announces the latest status asked for.
    hiddenStatus = UnitStatus();
    awaitingTask = nullptr;
    unit->AbortAllTasks();
    unit->TakeFromDispatcher();
    BaseSetStatus(UnitStatusType::IMMOBILIZED);
    // Reads immobilizedBy, so the reason must be added before the state is entered for the tag to
    // show the weather case.
    if (UnitTag* tag = unit->Tag()) tag->ReduceAlpha(Has(immobilizedBy, ImmobilizedBy::WEATHER));
}

void UnitImmobilizedState::OnStateExit() {
    if (UnitTag* tag = unit->Tag()) tag->RestoreAlpha();
    immobilizedBy = ImmobilizedBy::NONE;
    unit->ReturnToDispatcher();
    BaseSetStatus(hiddenStatus);
}

void UnitImmobilizedState::MakeMobile(ImmobilizedBy reason) {
    // With WEATHER and INCIDENT both set, removing INCIDENT leaves WEATHER and the unit stays put;
    // only the last reason removed lets it go.
    RemoveReason(reason);
    if (immobilizedBy != ImmobilizedBy::NONE) return;
    // A transport order kept while immobilised goes to the next state, or
    // nobody aboard would ever be delivered.
    std::shared_ptr<ITask> kept = std::move(awaitingTask);
    awaitingTask = nullptr;
    // Must come before the transport order: while this state is current, TryTransportToPOI would
    // only store the task in awaitingTask again.
    unit->SetNormalState();
    if (kept) unit->TryTransportToPOI(kept);
}

// Only the incident reason ends by itself, once the unit is neither solving nor at a scene.
// Weather has to be lifted by a call to MakeMobile.
void UnitImmobilizedState::CustomUpdate() {
    if (!Has(immobilizedBy, ImmobilizedBy::INCIDENT)) return;
    const ITask* current = taskExecuter->CurrentTask().get();
    if (current && typeid(*current) == typeid(SolveSceneTask)) return;
    if (!unit->atOnsite) MakeMobile(ImmobilizedBy::INCIDENT);
}

void UnitImmobilizedState::EnqueueSolveIncidentTask(IUnitScene* scene, bool abortAllTasks, bool moveToIncident) {
    if (abortAllTasks) AbortAllTasks();
    // Straight to the executer, as this state's TryEnqueueTask refuses everything: an immobilised
    // unit can still be given a scene to solve.
    taskExecuter->EnqueueTask(MakeSolveTask(scene, moveToIncident));
}

// ---- dead ----------------------------------------------------------------

float UnitDeadState::SpeedModifier() {
    engine::Log::Info("Unit of squad: " + SquadName(*unit) + " is dead");
    return 0;
}

void UnitDeadState::OnStateEnter() {
    // Saved before DEAD replaces it, for OnStateExit to announce.
    hiddenStatus = UnitStatus();
    DeselectThroughDutyController(*unit);
    // Emptied here, not through this state (which ignores aborts).
    unit->TurnOffSiren();
    taskExecuter->AbortAllTasks();
    unit->TakeUnit(true);
    unit->statusDisplayShown = true;
    BaseSetStatus(UnitStatusType::DEAD);
    if (UnitTag* tag = unit->Tag()) {
        tag->ShowStatusInfo();
        tag->ReduceAlpha(false);
    }
}

void UnitDeadState::OnStateExit() {
    if (UnitTag* tag = unit->Tag()) tag->RestoreAlpha();
    canChangeStatus = true;
    // Death forced the display on; from here it follows the visibility of the map layer again, and
    // the tag is refreshed after the flag changes.
    unit->statusDisplayShown = ViewData::IsLayerVisible(MapLayer::EXTRA_UNIT_INFO);
    if (UnitTag* tag = unit->Tag()) tag->ShowStatusInfo();
    BaseSetStatus(hiddenStatus);
}

// ---- don't disturb -------------------------------------------------------

bool UnitDontDisturbState::TryEnqueueTask(const std::shared_ptr<ITask>& task) {
    const ITask* t = task.get();
    // The null test is needed because typeid on a dereferenced null pointer throws for a
    // polymorphic class.
    std::string name = t ? typeid(*t).name() : "null";
    engine::Log::Info("Cant enqueue task: " + name + " - unit in DontDisturbState");
    return false;
}
