#pragma once
// Orders whose work is built by later parts of the units library
// (area-fire fighting, escaping a big fire). They exist now so
// the runner and the unit states can tell them apart by exact type; until
// then each ends at its first step.
#include <memory>

#include "units/patrol/PatrolTask.h"
#include "units/solve/SolveSceneTask.h"
#include "units/tasks/GenericTask.h"

class Unit;
class Squad;
class IUnitScene;

class ExtinguishAnyGridFireTask : public GenericTask {
public:
    TaskRoutine Execute() override { co_return; }
    void Abort() override {}
};

class EscapeFromBigFireTask : public GenericTask {
public:
    EscapeFromBigFireTask(Unit* unit, std::shared_ptr<ITask> interrupted) : unit(unit), interrupted(std::move(interrupted)) {}
    Unit* unit;
    std::shared_ptr<ITask> interrupted;
    TaskRoutine Execute() override { co_return; }
    void Abort() override {}
};
