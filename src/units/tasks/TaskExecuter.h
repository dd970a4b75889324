#pragma once
// The task runner of one agent: a first-in first-out queue of tasks run one
// at a time, one routine step per frame. A step that hands back a task
// suspends the current one and runs the child; the parent resumes the frame
// after the child ends. Main thread only.
#include <deque>
#include <memory>
#include <optional>
#include <stack>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/collections/Generator.h"
#include "foundation/updates/Updatable.h"
#include "units/tags/TaskQueueVisualization.h"
#include "units/tasks/Task.h"

// One task's wrapped routine: the task's condition checked before each of
// its steps, produced routines stepped in place. A step that throws ends it.
class TaskStepper {
public:
    explicit TaskStepper(const std::shared_ptr<ITask>& task);
    // Advances one step; false when the routine has run out. The produced
    // value is left in out.
    bool Step(TaskValue& out);

private:
    Generator<TaskValue> gen_;
    std::optional<Generator<TaskValue>::iterator> it_;
    bool finished_ = false;
};

class TaskExecuter final : public Updatable, public IHasTaskExecuter, public IFollowable {
public:
    using TaskQueue = std::deque<std::shared_ptr<ITask>>;

    TaskExecuter();
    ~TaskExecuter() override;

    // Raised before every change of the current task, with the task replaced.
    engine::Event<const std::shared_ptr<ITask>&, const TaskQueue&> OnTaskChanged;
    engine::Event<> OnTaskFinished;
    engine::Event<> OnTaskAborted;
    engine::Event<> OnTaskIdle;

    float reachDistance = 0.01f;
    float reachDistancePow2 = 0.0001f;
    float speed = 0;
    float maxSpeed = 0;
    float acceleration = 1;
    std::shared_ptr<engine::Path> myPath;
    UpdateCategory defaultUpdateCategory = UpdateCategory::NEVER;
    // The lines to the queued orders' destinations, drawn while the owner is
    // selected (the owner sets ownerSelected).
    TaskQueueVisualization taskQueueVisualization;
    bool ownerSelected = false;

    // Updatable.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override;

    TaskExecuter* GetTaskExecuter() override { return this; }
    // IFollowable.
    engine::Vector3 AttachedToNode() const override { return attachedToNode_; }
    std::shared_ptr<engine::Path> path() const override { return myPath; }
    engine::Transform* followTransform() const override;
    TaskExecuter* FollowedTaskExecuter() override { return this; }
    bool isPoliceOnIncident() const override { return isPoliceOnIncident_; }
    void isPoliceOnIncident(bool value) override { isPoliceOnIncident_ = value; }

    void SetAttachedToNode(engine::Vector3 point);
    engine::Vector3 PreviousNode() const { return previousNode_; }

    bool IsExecutingTask() const { return isExecutingTask_; }
    void SetIsExecutingTask(bool v) { isExecutingTask_ = v; }
    const std::shared_ptr<ITask>& CurrentTask() const { return currentTask_; }
    void SetCurrentTask(std::shared_ptr<ITask> task);
    const TaskQueue& Queue() const { return taskQueue_; }
    std::size_t NestedCount() const { return nestedTasks_.size(); }
    bool HasAnyTask() const { return currentTask_ != nullptr || !taskQueue_.empty(); }
    bool HasTasksQueued() const { return !taskQueue_.empty(); }

    // Accelerates by the game-time step (up to maxSpeed) and answers this
    // frame's distance; not pure.
    float EffectiveSpeed();
    void ResetSpeed() { speed = 0; }
    bool IsNearTarget(engine::Vector3 point) const;
    void OnTaskFinish() { OnTaskFinished.Invoke(); }
    void OnTaskAbort() { OnTaskAborted.Invoke(); }
    void ClearEventState();

    void EnqueueTask(std::shared_ptr<ITask> task);
    void EnqueueTaskAsFirst(std::shared_ptr<ITask> task);
    void AbortCurrentTask();
    void AbortAllTasks();
    void AbortNestedTasks();

    // Exact run-time type queries over the current task and the queue. The
    // task is named by reference: typeid over a smart pointer's dereference is
    // a call Clang warns may run.
    template <class T>
    static bool IsExactly(const ITask& task) {
        return typeid(task) == typeid(T);
    }
    template <class T>
    bool AbortByType() {
        bool any = false;
        std::vector<std::shared_ptr<ITask>> all(taskQueue_.begin(), taskQueue_.end());
        if (currentTask_) all.insert(all.begin(), currentTask_);
        for (auto& t : all)
            if (t && IsExactly<T>(*t)) {
                t->Abort();
                any = true;
            }
        return any;
    }
    template <class T>
    bool HasTaskOfType() const {
        if (currentTask_ && IsExactly<T>(*currentTask_)) return true;
        for (auto& t : taskQueue_)
            if (t && IsExactly<T>(*t)) return true;
        return false;
    }
    // The head of the queue is a T or derives from it.
    template <class T>
    bool IsNextTaskOfType() const {
        return !taskQueue_.empty() && dynamic_cast<T*>(taskQueue_.front().get()) != nullptr;
    }

    // Whether a current patrol is replaced by a new order (a patrol or a
    // task derived from it). Filled by the patrol order's library part.
    static bool IsPatrol(const ITask* task);

    // The queue display's per-frame step (also run by CustomUpdate).
    void UpdateQueueDisplay();

private:
    void TaskChanging();
    void NextTask();
    void TryExecuteNextTask();
    // Ends the running routines, the innermost first.
    void DropRunning();

    std::vector<std::shared_ptr<ITask>> nestedTasks_;
    std::vector<std::shared_ptr<TaskStepper>> nestedExecs_;
    TaskQueue taskQueue_;
    bool isExecutingTask_ = false;
    std::shared_ptr<ITask> currentTask_;
    std::shared_ptr<TaskStepper> currentExec_;
    engine::Vector3 attachedToNode_;
    engine::Vector3 previousNode_;
    bool isPoliceOnIncident_ = false;
    std::optional<UpdateCategory> registeredCategory_;
};
