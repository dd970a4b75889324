/*
 * Drives the unit to the target position and keeps it there in the solving status until the fire
 * grid reports no fire around that point.
 */
#include "units/refill/ExtinguishGridFireTask.h"

#include "units/behaviours/IUnitFireGrid.h"
#include "units/unit/Unit.h"

ExtinguishGridFireTask::ExtinguishGridFireTask(Unit* unit, engine::Vector3 targetPosition)
    : unit(unit), targetPosition(targetPosition), unitLife_(unit) {}

TaskRoutine ExtinguishGridFireTask::Execute() {
    Unit* u = unitLife_.Get();
    if (!u) co_return;
    u->TurnOnSiren();
    move = u->GetMoveTask(targetPosition, false, false);
    co_yield move;
    move = nullptr;
    // The unit can be gone once the drive ends, so the handle is read again before each use after
    // a wait.
    if (!(u = unitLife_.Get())) co_return;
    u->TurnOnSiren();
    u->SetStatus(UnitStatusType::SOLVING_INCIDENT);
    // Stands by while fire burns around the target.
    while ((u = unitLife_.Get()) != nullptr &&
           UnitFireGridServices::Grid().GetMaxAdjacentFire(targetPosition) > 0)
        co_yield NextFrame();
    if (u) u->TurnOffSiren();
}

void ExtinguishGridFireTask::Abort() {
    if (move) move->Abort();
}
