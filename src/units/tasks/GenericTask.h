#pragma once
// The base of almost every task, with its per-frame creation guard, and the
// two trivial tasks: a game-time wait and a one-off call.
#include <cstdint>
#include <functional>

#include "units/tasks/Task.h"

class GenericTask : public ITask {
public:
    // Tasks constructed in the current frame; zeroed by the update dispatcher
    // before anything is ticked. Past 100000 the constructor throws: a task
    // that makes tasks without end would otherwise hang the frame.
    static std::int32_t countGenerictaskInthisFrame;
    static constexpr std::int32_t kMaxTasksPerFrame = 100000;
    static void ResetFrameCounter() { countGenerictaskInthisFrame = 0; }

    GenericTask();

    bool CheckExecutionConditions() override { return true; }
    void TaskStarted() override {}
    void TaskEnded() override {}
    void MyOnDestroy() override {}
};

// Waits the given seconds of game time (one frame outside a duty).
class WaitTask : public GenericTask {
public:
    explicit WaitTask(float waitTime) : waitTime(waitTime) {}
    float waitTime;
    TaskRoutine Execute() override;
    void Abort() override {}
};

// Runs func at its first step and ends at the second; abort runs abort.
class CallFunctionTask : public GenericTask {
public:
    explicit CallFunctionTask(std::function<void()> func, std::function<void()> abort = nullptr)
        : func(std::move(func)), abort(std::move(abort)) {}
    std::function<void()> func;
    std::function<void()> abort;
    TaskRoutine Execute() override;
    void Abort() override {
        if (abort) abort();
    }
};

// A game-time wait as a task routine: one frame per step until it is over.
TaskRoutine WaitByGameplayTimeRoutine(float time, std::function<bool()> condition = nullptr);
