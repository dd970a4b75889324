#pragma once
// The vocabulary of agent orders: a task is an object whose work is a
// resumable routine advanced one step per frame by the agent's task runner.
// A step may hand back another task (the runner nests it as a child and
// resumes this one after the child ends) or another routine (stepped in place).
#include <memory>

#include "engine/core/Math.h"
#include "foundation/collections/ValueRoutine.h"

namespace engine {
class Transform;
class Path;
}  // namespace engine

class ITask;
class TaskExecuter;

// What a step produces: a child task, or nothing (wait for the next frame).
// A routine ended while it waits at a step (an abort, the runner's end) must
// not hold a lambda expression in that step's own expression: GCC 12 destroys
// such a closure twice there, which breaks the counts of what it captured.
// Name the lambda (or the task) before the co_yield.
using TaskValue = std::shared_ptr<ITask>;
using TaskRoutine = ValueRoutine<TaskValue>;

// The value of a step that only waits for the next frame.
inline TaskValue NextFrame() { return nullptr; }

class ITask {
public:
    virtual ~ITask() = default;
    virtual TaskRoutine Execute() = 0;
    virtual void TaskStarted() = 0;
    virtual void Abort() = 0;
    virtual void TaskEnded() = 0;
    virtual bool CheckExecutionConditions() = 0;
    virtual void MyOnDestroy() = 0;
};

class IHasTaskExecuter {
public:
    virtual ~IHasTaskExecuter() = default;
    virtual TaskExecuter* GetTaskExecuter() = 0;
};

// A task that leads its agent somewhere.
class ITaskWithDestination {
public:
    virtual ~ITaskWithDestination() = default;
    virtual engine::Vector3 GetDestination() = 0;
    virtual bool CanMove() = 0;
    virtual bool ShouldDrawPath() = 0;
    virtual bool PathFailed() const = 0;
};

// What a chasing or following task can follow.
class IFollowable {
public:
    virtual ~IFollowable() = default;
    virtual engine::Vector3 AttachedToNode() const = 0;
    virtual std::shared_ptr<engine::Path> path() const = 0;
    virtual engine::Transform* followTransform() const = 0;
    virtual TaskExecuter* FollowedTaskExecuter() = 0;
    virtual bool isPoliceOnIncident() const = 0;
    virtual void isPoliceOnIncident(bool value) = 0;
};
