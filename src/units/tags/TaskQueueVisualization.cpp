/*
 * Keeps one line per task in pathLines, keyed by the task the line starts from.
 * UpdateTaskVisualization drives the refresh: it stores the queue, drops the lines of tasks that
 * should not be drawn, aims the remaining ones again if any went, and then draws each neighbouring
 * pair. RemovePath and ClearPath take lines away between refreshes.
 */
#include "units/tags/TaskQueueVisualization.h"

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "foundation/assets/TemplateDatabase.h"
#include "units/tasks/Task.h"

TaskQueueVisualization::~TaskQueueVisualization() { ClearPath(); }

TaskQueueVisualization::Line TaskQueueVisualization::LineFrom(ITaskWithDestination* task) const {
    auto it = pathLines.find(task);
    return it == pathLines.end() ? nullptr : it->second;
}

// Leaves the map entry in place; callers erase it afterwards.
void TaskQueueVisualization::DestroyLine(const Line& line) {
    if (!line) return;
    if (engine::GameObject* ending = line->lineEnding.Get()) TemplateDatabase::Despawn(ending);
    PathLineHolder::Current().DeletePathLine(line);
    if (engine::GameObject* o = line->lineObject.Get()) engine::GameObject::Destroy(o);
}

void TaskQueueVisualization::ClearPath() {
    for (auto& [task, line] : pathLines) DestroyLine(line);
    pathLines.clear();
}

void TaskQueueVisualization::RemovePath(ITask* replaced, const TaskQueue& queue) {
    if (queue.empty()) {
        ClearPath();
        return;
    }
    ITaskWithDestination* key = dynamic_cast<ITaskWithDestination*>(replaced);
    // With a single line left, the current task's line is looked up whatever task was passed, even
    // a null one.
    if (pathLines.size() == 1) key = current;
    if (!key) return;
    auto it = pathLines.find(key);
    if (it == pathLines.end()) return;
    DestroyLine(it->second);
    pathLines.erase(it);
}

void TaskQueueVisualization::RemovePaths(const std::vector<ITaskWithDestination*>& tasks) {
    for (ITaskWithDestination* t : tasks) RemovePath(dynamic_cast<ITask*>(t), taskQueue);
}

void TaskQueueVisualization::Aim(const Line& line, ITaskWithDestination& from, ITaskWithDestination& to) {
    engine::LineRenderer* r = line ? line->lineRender : nullptr;
    if (!r || line->lineObject.Get() == nullptr) return;
    engine::Vector3 a = from.GetDestination(), b = to.GetDestination();
    // Both ends are lifted by 0.01 above the destinations, and the line's ending sits at the
    // lifted target.
    a.y += 0.01f;
    b.y += 0.01f;
    // The factory keeps the destination first.
    r->SetPositions({b, a});
    if (engine::GameObject* end = line->lineEnding.Get()) end->transform()->SetPosition(b);
}

void TaskQueueVisualization::DrawPath(ITaskWithDestination* from, ITaskWithDestination* to) {
    if (!from || !to) return;
    if (auto it = pathLines.find(from); it != pathLines.end()) {
        // Between two fixed ends an existing line is left as it is, so a change of target has to
        // come through UpdatePath.
        if (!from->CanMove() && !to->CanMove()) return;
        Aim(it->second, *from, *to);
        return;
    }
    engine::GameObject* ownerObject = owner ? owner->gameObject() : nullptr;
    pathLines[from] = PathLineFactory::CreateLine({from->GetDestination(), to->GetDestination()}, "TaskQueue",
                                                  PathLineFactory::PathLineType::TASK, ownerObject, false);
    if (engine::GameObject* o = pathLines[from]->lineObject.Get()) o->name = "TaskQueue";
}

// Aims existing lines only; a pair without one gets it from DrawPath.
void TaskQueueVisualization::UpdatePath(const std::vector<ITaskWithDestination*>& tasks,
                                        ITaskWithDestination* currentTask) {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        ITaskWithDestination* from = i == 0 ? currentTask : tasks[i - 1];
        if (!from) continue;
        if (auto it = pathLines.find(from); it != pathLines.end()) Aim(it->second, *from, *tasks[i]);
    }
}

void TaskQueueVisualization::UpdateTaskVisualization(const TaskQueue& queue, ITask* currentTask,
                                                     engine::Transform* ownerTransform) {
    // Stored before anything else because RemovePaths hands this copy to RemovePath, which clears
    // every line when it is empty.
    taskQueue = queue;
    owner = ownerTransform;
    if (!DevSection<GameConfig>().drawTaskQueue) return;
    // An empty queue only lowers the flag here; the lines stay until RemovePath or ClearPath runs.
    if (queue.empty()) {
        isPathUpdating = false;
        return;
    }
    isPathUpdating = true;
    // Null when the current task has no destination; the first pair is then skipped, while pairs
    // within the queue are still drawn.
    current = dynamic_cast<ITaskWithDestination*>(currentTask);
    std::vector<ITaskWithDestination*> leading, hidden;
    for (const auto& t : queue)
        if (auto* d = dynamic_cast<ITaskWithDestination*>(t.get())) (d->ShouldDrawPath() ? leading : hidden).push_back(d);
    const std::size_t linesBefore = pathLines.size();
    RemovePaths(hidden);
    tasksWithDestination = std::move(leading);
    // With A, B, C queued and B now hidden, B's line is gone but A's still ends at B. DrawPath
    // would skip it if A and C are fixed, so it is aimed at C here.
    if (pathLines.size() != linesBefore) UpdatePath(tasksWithDestination, current);
    for (std::size_t i = 0; i < tasksWithDestination.size(); ++i) {
        if (i == 0) DrawPath(current, tasksWithDestination[0]);
        if (i + 1 < tasksWithDestination.size()) DrawPath(tasksWithDestination[i], tasksWithDestination[i + 1]);
    }
}
