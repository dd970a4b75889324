#pragma once
// Runs another task's routine inside the current one, one step per frame,
// while the condition holds (the runner's own check of the task's condition
// does not apply to a routine run in line).
#include <functional>
#include <memory>

#include "units/tasks/RoutineStepper.h"
#include "units/tasks/Task.h"

inline TaskRoutine RunInLine(std::shared_ptr<ITask> task, std::function<bool()> whileTrue) {
    RoutineStepper steps(task->Execute());
    while ((!whileTrue || whileTrue()) && steps.Step()) co_yield NextFrame();
}
