#pragma once
// The lines from the destination of a runner's current order to the
// destinations of its queued orders, one line per pair, shown while the
// runner's owner is selected. Main thread only.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "mapdata/roads/PathLineFactory.h"

class ITask;
class ITaskWithDestination;
namespace engine {
class Transform;
}

class TaskQueueVisualization {
public:
    using TaskQueue = std::deque<std::shared_ptr<ITask>>;
    using Line = std::shared_ptr<PathLineFactory::PathLine>;

    TaskQueueVisualization() = default;
    ~TaskQueueVisualization();
    TaskQueueVisualization(const TaskQueueVisualization&) = delete;
    TaskQueueVisualization& operator=(const TaskQueueVisualization&) = delete;

    // The per-frame refresh while the owner is selected.
    void UpdateTaskVisualization(const TaskQueue& queue, ITask* current, engine::Transform* owner);
    void ClearPath();
    // The runner's current task is being replaced.
    void RemovePath(ITask* replaced, const TaskQueue& queue);
    void RemovePaths(const std::vector<ITaskWithDestination*>& tasks);
    void DrawPath(ITaskWithDestination* from, ITaskWithDestination* to);
    void UpdatePath(const std::vector<ITaskWithDestination*>& tasks, ITaskWithDestination* current);

    bool IsPathUpdating() const { return isPathUpdating; }
    const std::map<ITaskWithDestination*, Line>& PathLines() const { return pathLines; }
    // The line that starts at the task, or none.
    Line LineFrom(ITaskWithDestination* task) const;

private:
    static void DestroyLine(const Line& line);
    static void Aim(const Line& line, ITaskWithDestination& from, ITaskWithDestination& to);

    // Keys are only compared, never called: a key's task may be gone once
    // the runner dropped it, and its line is removed with the next change.
    std::map<ITaskWithDestination*, Line> pathLines;
    TaskQueue taskQueue;
    std::vector<ITaskWithDestination*> tasksWithDestination;
    engine::Transform* owner = nullptr;
    ITaskWithDestination* current = nullptr;
    bool isPathUpdating = false;
};
