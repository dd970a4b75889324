#pragma once
// The area-fire orders, and escaping a big fire (which still ends at its
// first step). The runner and the unit states tell them apart by exact type.
#include <memory>

#include "engine/core/Object.h"

#include "units/patrol/PatrolTask.h"
#include "units/solve/SolveSceneTask.h"
#include "units/tasks/GenericTask.h"

class Unit;
class Squad;
class IUnitScene;

// The fight against one big-fire scene, cell by cell: drive beside the
// burning cell nearest to the scene, fight the fire there, and again, until
// the scene has ended or nothing burns. (Handing over to a sibling scene of
// the same incident is not done: the unit stops with its scene.)
class ExtinguishAnyGridFireTask : public GenericTask, public ITaskWithDestination {
public:
    ExtinguishAnyGridFireTask(Unit* unit, IUnitScene* scene);
    TaskRoutine Execute() override;
    void Abort() override;
    engine::Vector3 GetDestination() override;
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return false; }

    // Where a unit stops by a burning cell: 0.25 from its centre towards the
    // unit, on the axis where the unit is farther away (z on a tie).
    static engine::Vector3 TargetWithOffset(engine::Vector3 cell, engine::Vector3 from);

    Unit* unit;
    SceneRef bigFireScene;
    std::shared_ptr<ITask> moveTask;
    std::shared_ptr<ITask> extinguishGridFireTask;
    engine::Vector3 nodeToGo{};
    bool abort = false;

private:
    bool SceneStands() const;
    engine::Handle<Unit> unitLife_;
};

class EscapeFromBigFireTask : public GenericTask {
public:
    EscapeFromBigFireTask(Unit* unit, std::shared_ptr<ITask> interrupted) : unit(unit), interrupted(std::move(interrupted)) {}
    Unit* unit;
    std::shared_ptr<ITask> interrupted;
    TaskRoutine Execute() override { co_return; }
    void Abort() override {}
};
