#include "city/grids/BigFireGrid.h"
#include "engine/path/GraphNode.h"
#include "mapdata/roads/Navigation.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/OrderTasks.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

EscapeFromBigFireTask::EscapeFromBigFireTask(Unit* unit, std::shared_ptr<ITask> interrupted)
    : unit(unit), unitLife_(unit) {
    if (dynamic_cast<ExtinguishAnyGridFireTask*>(interrupted.get())) currentTask = std::move(interrupted);
}

void EscapeFromBigFireTask::BackToExtinguishing() {
    Unit* u = unitLife_.Get();
    if (u && currentTask) u->TryEnqueueTask(currentTask);
}

TaskRoutine EscapeFromBigFireTask::Execute() {
    for (;;) {
        // Find a way out: a cell without fire whose road path really ends in it.
        target.reset();
        std::shared_ptr<RoadMoveTask> road;
        std::optional<TaskStepper> stepper;
        for (;;) {
            Unit* u = unitLife_.Get();
            BigFireGrid* grid = UnitFireGridServices::Grid().FireGrid();
            auto* mover = dynamic_cast<IRoadMover*>(u);
            if (!u || !grid || !mover) break;
            const std::optional<BigFireGrid::Cell> safe = grid->FindSafeCell(u->WorldPosition(), kSearchRange, banned);
            if (!safe) break;
            road = std::make_shared<RoadMoveTask>(*mover, true, 0, false, nullptr, true, false,
                                                  grid->FireGridCellCenter(*safe), false);
            move = road;
            stepper.emplace(move);
            // The search answers over frames: step the move until its path is known.
            TaskValue value;
            bool running = stepper->Step(value);
            if (running)
                co_yield value;
            else
                co_yield NextFrame();
            while (running && !road->Path() && !road->PathFailed()) {
                running = stepper->Step(value);
                co_yield value;
            }
            grid = UnitFireGridServices::Grid().FireGrid();
            const auto* nodes = road->Path();
            if (grid && running && nodes && !nodes->empty() && nodes->back() &&
                grid->FireGridCell(nodes->back()->WorldPosition()) == *safe) {
                target = *safe;
                break;
            }
            move->Abort();
            move = nullptr;
            road = nullptr;
            stepper.reset();
            banned.push_back(*safe);
            co_yield NextFrame();
        }
        Unit* u = unitLife_.Get();
        if (!u) co_return;
        if (!target) {
            move = nullptr;
            BackToExtinguishing();
            co_return;
        }
        u->SetStatus(UnitStatusType::CHASING);
        bool caughtFire = false;
        TaskValue value;
        while (stepper->Step(value)) {
            co_yield value;
            BigFireGrid* grid = UnitFireGridServices::Grid().FireGrid();
            if (!unitLife_.Get() || !grid) co_return;
            if (grid->GetFire(*target) > 0) {
                caughtFire = true;
                break;
            }
        }
        if (!caughtFire) {
            move = nullptr;
            BackToExtinguishing();
            co_return;
        }
        // The way out caught fire: look again, keeping the cells found unreachable.
        move->Abort();
        move = nullptr;
    }
}

void EscapeFromBigFireTask::Abort() {
    // Only the drive stops: an order that aborts the escape comes first, so
    // the interrupted fight is not put back in front of it.
    if (move) move->Abort();
    move = nullptr;
}
