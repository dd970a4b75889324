#pragma once
// The fight against the area fire around one position. The unit drives
// there with its siren on and stands by fighting; the pouring itself needs
// the fire grid's cells, which the grid interface does not offer yet.
#include "engine/core/Object.h"
#include "units/tasks/GenericTask.h"

class Unit;

class ExtinguishGridFireTask : public GenericTask {
public:
    ExtinguishGridFireTask(Unit* unit, engine::Vector3 targetPosition);
    TaskRoutine Execute() override;
    void Abort() override;

    Unit* unit;
    engine::Vector3 targetPosition;
    bool yieldOutOfWaterTask = false;
    std::shared_ptr<ITask> move;

private:
    engine::Handle<Unit> unitLife_;
};
