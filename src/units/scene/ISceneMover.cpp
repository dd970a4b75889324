/*
 * Asks the task runner for the road point; without one, gives a default vector.
 */
#include "units/scene/ISceneMover.h"

#include "units/tasks/TaskExecuter.h"

engine::Vector3 ISceneMover::AttachedToNode() {
    TaskExecuter* runner = GetTaskExecuter();
    return runner ? runner->AttachedToNode() : engine::Vector3{};
}
