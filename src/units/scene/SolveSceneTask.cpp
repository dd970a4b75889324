/*
 * Runs the scene orders as coroutines, so a scene can vanish between two steps and its pointer is
 * fetched again through SceneRef after waiting. A solve order drives or chases in Execute, then
 * hands over to Arrival, which enters the site and stays until it is gone. Both scene orders list
 * their unit in the scene's unitsOnWay and take it out on arrival or abort, with a change event
 * after the edit. For a solve order TaskStarted does the listing, so it has to be called before
 * Execute is stepped.
 */
#include "units/scene/SolveSceneTask.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "units/tasks/ChaseTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/scene/ISceneMover.h"
#include "units/scene/IUnitOnsite.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"
#include "units/tags/TagStacker.h"

// ---- SceneRef ------------------------------------------------------------

SceneRef::SceneRef(IUnitScene* scene) : scene_(scene) {
    if (engine::Component* c = scene ? scene->MarkerComponent() : nullptr) {
        // tracked_ tells a marker that has died from one that never had a component. Without a
        // component Get keeps answering the raw pointer.
        life_ = c;
        tracked_ = true;
    }
}

IUnitScene* SceneRef::Get() const {
    if (!scene_) return nullptr;
    if (tracked_ && !life_.IsAlive()) return nullptr;
    return scene_;
}

namespace {

// A fire squad not full after a scene goes to refill, once however many
// scenes end back to back.
void QueueRefillAfterScene(Unit& unit) {
    const ::VehicleType* type = unit.squad ? unit.squad->VehicleType() : nullptr;
    if (!type || !SquadInfo::IsFire(*unit.squad)) return;
    if (unit.squad->WaterAmount >= type->WaterCapacity) return;
    // Looks only at the task directly next in line, which is enough to stop back-to-back scenes
    // from stacking refills.
    if (unit.taskExecuter && unit.taskExecuter->IsNextTaskOfType<RefillWaterTask>()) return;
    unit.TryEnqueueTask(std::make_shared<RefillWaterTask>(&unit));
}

ManagementObject::ObjectType SquadTypeOf(const Unit& unit) {
    return unit.squad ? unit.squad->Type() : ManagementObject::ObjectType::NONE;
}

bool ListedOnWay(IUnitScene& scene, Unit* unit) {
    auto& list = scene.unitsOnWay();
    return std::find(list.begin(), list.end(), unit) != list.end();
}

// Removes every entry of the unit, so a unit listed twice is gone after one call; an unlisted unit
// changes nothing. The caller sends the change event.
void RemoveFrom(IUnitScene& scene, Unit* unit) {
    auto& list = scene.unitsOnWay();
    list.erase(std::remove(list.begin(), list.end(), unit), list.end());
}

}  // namespace

// ---- SolveSceneTask ------------------------------------------------------

SolveSceneTask::SolveSceneTask(Unit* unit, IUnitScene* scene, Squad* squad, bool moveToIncidentBeforeSolving)
    : sceneRef(scene), scene(scene), unit(unit), squad(squad), moveToIncidentBeforeSolving(moveToIncidentBeforeSolving) {}

void SolveSceneTask::TaskStarted() {
    IUnitScene* s = Scene();
    if (!s || !unit) return;
    s->unitsOnWay().push_back(unit);
    s->InvokeUnitsOnWayChanged(SquadTypeOf(*unit));
}

// Dereferences the unit and sends the event even when the unit was not listed, so callers that may
// run twice check ListedOnWay first.
void SolveSceneTask::RemoveFromUnitsOnWay(IUnitScene& s) {
    RemoveFrom(s, unit);
    s.InvokeUnitsOnWayChanged(SquadTypeOf(*unit));
}

// The unit's tag gathers at the scene it works (none: back under the unit).
void SolveSceneTask::SetTagScene(IUnitScene* s) {
    TagStacker* stacker = unit && unit->gameObject() ? unit->gameObject()->GetComponentInChildren<TagStacker>(true) : nullptr;
    // Setting the same scene again stops here, without another highlight update.
    if (!stacker || stacker->SolvingScene() == s) return;
    stacker->SolvingScene(s);
    stacker->UpdateHighlight();
}

// Also runs at the end of Abort. The list check then finds the unit already removed, so no second
// change event goes out.
void SolveSceneTask::TaskEnded() {
    SetTagScene(nullptr);
    IUnitScene* s = Scene();
    if (s && unit && ListedOnWay(*s, unit)) RemoveFromUnitsOnWay(*s);
    if (unit) unit->hordeBlock = false;
}

// Stops the drive or chase before touching the scene, which may already be gone; those parts and
// the hordeBlock reset work without it.
void SolveSceneTask::Abort() {
    if (chase) chase->Abort();
    if (move) move->Abort();
    IUnitScene* s = Scene();
    if (s && s->IsSearch() && unit) s->LeftSearch(*unit);
    // Still being listed is the sign that the unit was on its way. An abort after Arrival has
    // removed it writes no cancelled line.
    if (s && unit && ListedOnWay(*s, unit)) {
        // The squad never arrived.
        s->AddAarFormat("aar_squad_cancelled", {squad ? squad->Name : std::string(), s->IncidentSceneName()});
        RemoveFromUnitsOnWay(*s);
    }
    if (unit) unit->hordeBlock = false;
    TaskEnded();
}

ITaskWithDestination* SolveSceneTask::Move() const { return dynamic_cast<ITaskWithDestination*>(move.get()); }

engine::Vector3 SolveSceneTask::GetDestination() {
    IUnitScene* s = Scene();
    if (s && ShouldDrawPath()) return s->Position();
    // With the scene gone or ended, the destination falls back to the unit's own position, or to a
    // default vector without a unit.
    return unit ? unit->WorldPosition() : engine::Vector3{};
}

bool SolveSceneTask::ShouldDrawPath() {
    IUnitScene* s = Scene();
    return s && !s->ended();
}

bool SolveSceneTask::CanMove() {
    IUnitScene* s = Scene();
    ISceneMover* mover = s ? s->Movement() : nullptr;
    return s && s->onMove() && mover && mover->onMove();
}

// Goes through three phases: checks, the optional drive or chase, then Arrival. With
// moveToIncidentBeforeSolving false the middle phase is skipped and move and chase stay null.
TaskRoutine SolveSceneTask::Execute() {
    IUnitScene* s = Scene();
    if (!s || !unit || !unit->CanGoToLocation(s->location())) {
        if (unit && !unit->ControlledByDispatcher()) unit->TellOnRadioUnable();
        co_return;
    }
    // Comes before the solvable check, so a scene that units cannot solve also leaves the panel
    // once a unit has been sent to it.
    s->RemoveFromNewIncidents();
    if (!s->IsSolvable()) co_return;
    unit->TurnOnSiren();

    if (moveToIncidentBeforeSolving) {
        ISceneMover* mover = s->Movement();
        // Both the scene and its mover must be on the move for a chase. If the scene says yes but
        // the mover says no, the branch below drives to the node the mover is attached to.
        if (s->onMove() && mover && mover->onMove()) {
            chase = std::make_shared<ChaseTask>(unit, mover, mover->easyCatch());
            unit->SetStatus(UnitStatusType::CHASING);
            RoutineStepper stepper(chase->Execute());
            TaskValue value;
            for (;;) {
                if (!stepper.Step(value)) break;
                // Checked before the value is passed on: once the scene is gone or the chase's
                // conditions fail, the order ends without reaching Arrival.
                if (!Scene() || !chase->CheckExecutionConditions()) co_return;
                co_yield value;
            }
        } else {
            const bool moving = s->onMove() && mover;
            const engine::Vector3 to = moving ? mover->AttachedToNode() : s->location().position;
            move = unit->GetMoveTask(to, true, false);
            unit->SetStatus(UnitStatusType::GOING_TO_INCIDENT);
            // The scripted backup and arrival incidents accept a road path
            // that ends far from the scene, for this unit's drive only.
            const std::string id = s->IncidentId();
            if (id == "c_op_backup" || (moving && id == "c_op_arrival_unit"))
                if (auto* road = dynamic_cast<RoadMoveTask*>(move.get())) road->exemptFromLastNodeCheck = true;
            TaskStepper stepper(move);
            TaskValue value;
            while (stepper.Step(value)) {
                // The scene vanished during the drive. Abort then finds no scene, so it only stops
                // the drive and resets the unit's own state.
                if (!Scene()) {
                    if (!moving) unit->TellOnRadioOrderCancelled();
                    Abort();
                    co_return;
                }
                co_yield value;
            }
        }
    }
    co_yield Arrival();
}

// Takes over where the drive ended: leaves the on-way list, waits out the call, enters the site
// and stays there until it disappears. Several early exits end the order without entering.
TaskRoutine SolveSceneTask::Arrival() {
    // Any drive that found no path has not arrived (a boat's water search as
    // well as a road move).
    ITaskWithDestination* drive = Move();
    // Has to run before move is cleared, because Move() reads the path result from it. The unit is
    // still listed at this point, so Abort also writes the cancelled line.
    if ((moveToIncidentBeforeSolving && move && !move->CheckExecutionConditions()) || (drive && drive->PathFailed())) {
        Abort();
        co_return;
    }
    // Clearing both makes IsMoving() false and keeps a later Abort from aborting a drive that is
    // already over.
    move = nullptr;
    chase = nullptr;
    IUnitScene* s = Scene();
    // Done before the site check, so a scene without a site does not keep the unit on its list.
    if (s) RemoveFromUnitsOnWay(*s);
    if (!s || !s->Site()) co_return;

    s->SetCanTriggerOnArrive();
    while (Scene() && Scene()->rolling()) co_yield NextFrame();
    // The wait may have lasted many frames, so the scene and its site are read afresh; the old
    // pointer may no longer be valid.
    s = Scene();
    if (!s || !s->Site()) co_return;

    if (s->Site()->SquadsCount() > DevSection<GameConfig>().OnSiteUnitLimit) {
        unit->TellOnRadioTooManyUnitOnSite();
        Abort();
        co_return;
    }
    engine::Log::Info("Solving scene " + s->IncidentSceneId() + " in " + s->IncidentObjectName());
    unit->SetStatus(UnitStatusType::SOLVING_INCIDENT);
    SetTagScene(s);
    s->TriggerInteraction();
    // Ordered here while its squad still drives off the site it left (the
    // squad is taken off that site a step after the leave's hand-over), the
    // unit enters once it is off; ended at once, the order was lost.
    while (unit->atOnsite && unit->squad && unit->squad->isLeavingOnSite) {
        co_yield NextFrame();
        s = Scene();
        if (!s || !s->Site()) co_return;
    }
    // Still on a site and not leaving it: the order ends here without entering the new one.
    if (unit->atOnsite) co_return;

    // A null squad gives false without asking the site, and is then handled like a refused entry.
    squadObject = squad && s->Site()->SquadEnter(*squad, *unit);
    if (!squadObject) {
        unit->hordeBlock = false;
        // Set before OnTaskFinish, because the unit's state needs the flag during that call to
        // tell the order's end from that of a move inside it.
        reportsFinish = true;
        if (unit->taskExecuter) unit->taskExecuter->OnTaskFinish();
        co_return;
    }
    enteredOnsite = true;
    // Keeps the order alive for as long as the site exists, with one search step per frame on a
    // search scene. A destroyed marker ends the loop just as a vanished site does.
    while ((s = Scene()) != nullptr && s->Site()) {
        if (s->IsSearch()) s->SearchingLoop(*unit);
        co_yield NextFrame();
    }
    enteredOnsite = false;
    unit->TellOnRadioResolved();
    // Queued before the finish is reported, so the refill is already in line when OnTaskFinish
    // runs.
    QueueRefillAfterScene(*unit);
    unit->hordeBlock = false;
    reportsFinish = true;
    if (unit->taskExecuter) unit->taskExecuter->OnTaskFinish();
}

// ---- GoToTheSceneAndWaitTask ---------------------------------------------

GoToTheSceneAndWaitTask::GoToTheSceneAndWaitTask(IUnitScene* scene, Unit* unit, std::string dispatcherName)
    : sceneRef(scene), unit(unit), unitLife(unit), dispatcherName(std::move(dispatcherName)) {}

bool GoToTheSceneAndWaitTask::CheckExecutionConditions() { return unitLife.IsAlive() && sceneRef.Get() != nullptr; }

// Takes the unit off the list only if it is still there, so an abort before the drive or after the
// gathering sends no event.
void GoToTheSceneAndWaitTask::Abort() {
    if (move) move->Abort();
    IUnitScene* s = sceneRef.Get();
    if (s && unit && ListedOnWay(*s, unit)) {
        RemoveFrom(*s, unit);
        s->InvokeUnitsOnWayChanged(SquadTypeOf(*unit));
    }
}

// Compares squared distances, which avoids a square root. With 0.03 as the limit, a police unit
// 0.1 away gives 0.01 and counts as gathered, while one 0.2 away gives 0.04 and is still awaited.
// The unit's own entry gives 0, so it never waits for itself.
bool GoToTheSceneAndWaitTask::PoliceStillOnTheWay(IUnitScene& s) {
    const engine::Vector3 me = unit->WorldPosition();
    for (Unit* other : s.unitsOnWay()) {
        if (!other || SquadTypeOf(*other) != ManagementObject::ObjectType::POLICE) continue;
        if ((other->WorldPosition() - me).SqrMagnitude() > MIN_DISTANCE) return true;
    }
    return false;
}

TaskRoutine GoToTheSceneAndWaitTask::Execute() {
    unit->TurnOnSiren();
    IUnitScene* s = sceneRef.Get();
    if (!s) co_return;
    // A scene on the move has no fixed gathering place, so the unit skips listing, drive and wait
    // and gets its solve order at once.
    if (!s->onMove()) {
        s->unitsOnWay().push_back(unit);
        s->InvokeUnitsOnWayChanged(SquadTypeOf(*unit));
        move = unit->GetMoveTask(s->location().position, false, false);
        unit->SetStatus(UnitStatusType::GOING_TO_INCIDENT);
        {
            TaskStepper stepper(move);
            TaskValue value;
            while (stepper.Step(value)) {
                if (!sceneRef.Get()) {
                    move->Abort();
                    break;
                }
                co_yield value;
            }
        }
        move = nullptr;
        // The assignment in the condition leaves s null when the scene is gone, also after the
        // break above, and the check below the loop relies on that.
        while ((s = sceneRef.Get()) != nullptr && PoliceStillOnTheWay(*s)) {
            // One radio call serves the whole group. The first waiting unit speaks and sets its
            // flag; a later one finds that flag through the first unit's current task, copies it
            // and stays silent.
            if (!radio) {
                for (Unit* other : s->unitsOnWay()) {
                    auto* waiting = other && other->taskExecuter
                                        ? dynamic_cast<GoToTheSceneAndWaitTask*>(other->taskExecuter->CurrentTask().get())
                                        : nullptr;
                    if (waiting && waiting->radio) radio = true;
                }
                if (!radio) {
                    radio = true;
                    unit->TellOnRadioWaitingForBackup();
                }
            }
            co_yield NextFrame();
        }
        if (!s) co_return;
        RemoveFrom(*s, unit);
        s->InvokeUnitsOnWayChanged(SquadTypeOf(*unit));
    }
    // Nothing has been yielded since s was last checked, so it can be used without another
    // look-up.
    if (!dispatcherName.empty())
        s->AddAarFormat("aar_squad_order_solve",
                        {dispatcherName, unit->squad ? unit->squad->Name : std::string(), s->IncidentSceneName()});
    unit->EnqueueSolveIncidentTask(s, false, true);
}

// ---- StickToTargetTask ---------------------------------------------------

StickToTargetTask::StickToTargetTask(Unit* unit, IFollowable* target)
    : unit(unit), target(target), dutyTime(TimeController::TimeSinceDutyStart()) {
    if (target) target->isPoliceOnIncident(true);
    // Only a target that is a component can be watched through a handle. Another kind is used by
    // its plain pointer and has to outlive this task.
    if (auto* c = dynamic_cast<engine::Component*>(target)) {
        targetLife = c;
        targetTracked = true;
    }
}

TaskRoutine StickToTargetTask::Execute() {
    // The handle notices a unit destroyed between two frames, which the plain member pointer
    // cannot.
    engine::Handle<Unit> self(unit);
    for (;;) {
        Unit* u = self.Get();
        if (!u || !u->gameObject() || !target || (targetTracked && !targetLife.IsAlive()) ||
            !target->followTransform())
            co_return;
        engine::Transform* t = u->gameObject()->transform();
        const engine::Vector3 p = t->position();
        // Covers a quarter of the remaining gap in each step, so a gap of 8 to a standing target
        // becomes 6, then 4.5, and the unit glides in without a jump.
        t->SetPosition(p + (target->followTransform()->position() - p) * 0.25f);
        u->SetAttachedToNode(target->AttachedToNode());
        co_yield NextFrame();
    }
}

// Answers the stored pointer even after the marker is gone, so it serves for comparing scenes;
// null for a null task or another kind of order.
IUnitScene* SolveSceneTask::SceneOf(const ITask* task) {
    const auto* solve = dynamic_cast<const SolveSceneTask*>(task);
    return solve ? solve->scene : nullptr;
}
