/*
 * Counts the tasks built in a frame to stop runaway creation, and provides game-time waits and
 * one-off calls as routines that yield a frame at a time.
 */
#include "units/tasks/GenericTask.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"

std::int32_t GenericTask::countGenerictaskInthisFrame = 0;

GenericTask::GenericTask() {
    // Counted before the test, so task 100000 still passes and the next one throws.
    if (++countGenerictaskInthisFrame > kMaxTasksPerFrame) {
        engine::Log::Error("in this frame is create 100000 task this is infinit loop? i send exception");
        throw std::runtime_error("Infint loop creating generic task");
    }
}

TaskRoutine WaitByGameplayTimeRoutine(float time, std::function<bool()> condition) {
    GameplayTimeWait wait(time, std::move(condition));
    while (wait.Step()) co_yield NextFrame();
}

TaskRoutine WaitTask::Execute() { co_yield WaitByGameplayTimeRoutine(waitTime); }

TaskRoutine CallFunctionTask::Execute() {
    if (func) func();
    co_yield NextFrame();
}
