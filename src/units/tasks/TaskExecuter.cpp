/*
 * Runs one agent's tasks, advancing the current task's routine by one step per update. A step that
 * produces a task parks the current one on two parallel stacks, tasks and steppers, and makes the
 * product current; when that ends, the parent resumes. With nothing parked the next queued task
 * starts, or the idle event fires. Steps and task callbacks may abort this runner's tasks from
 * within, so the code holds its own references and compares the current fields again after such
 * calls.
 */
#include "units/tasks/TaskExecuter.h"

#include "engine/core/GameObject.h"
#include "foundation/updates/UtilsGameTime.h"
#include "units/tasks/OrderTasks.h"

namespace {

// The task's routine, made at once, with the task's condition checked before
// each of its steps.
TaskRoutine Conditioned(std::shared_ptr<ITask> task, TaskRoutine routine) {
    // Both parameters are taken by value: the routine works on the task's members, so this frame
    // keeps the task alive as long as the routine.
    if (!task->CheckExecutionConditions()) co_return;
    auto it = routine.begin();
    while (it != routine.end()) {
        co_yield *it;
        // Checked on resuming, before the next step runs. A failed condition ends the routine as
        // if it had run out, so the task gets TaskEnded, not Abort.
        if (!task->CheckExecutionConditions()) co_return;
        ++it;
    }
}

}  // namespace

TaskStepper::TaskStepper(const std::shared_ptr<ITask>& task)
    : gen_(IenumerableExtensions::Flatten(Conditioned(task, task->Execute()))) {}

bool TaskStepper::Step(TaskValue& out) {
    out = nullptr;
    if (finished_) return false;
    try {
        if (!it_)
            it_ = gen_.begin();
        else
            ++*it_;
    } catch (...) {
        // A routine that threw must not be resumed; the next call returns false and the runner
        // moves on.
        finished_ = true;
        throw;
    }
    if (*it_ == gen_.end()) {
        finished_ = true;
        return false;
    }
    out = **it_;
    return true;
}

TaskExecuter::TaskExecuter() = default;

bool TaskExecuter::IsPatrol(const ITask* task) { return dynamic_cast<const PatrolTask*>(task) != nullptr; }

void TaskExecuter::OnEnable() {
    // Fixed before registering and cleared only after the base has unregistered, so both see the
    // same category even if the owner's changes meanwhile.
    registeredCategory_ = GetUpdateCategory();
    Updatable::OnEnable();
}

void TaskExecuter::OnDisable() {
    Updatable::OnDisable();
    registeredCategory_.reset();
    AbortAllTasks();
}

void TaskExecuter::OnDestroy() {
    taskQueueVisualization.ClearPath();
    // The tasks must hear of the destruction before AbortAllTasks empties the queue.
    if (currentTask_) currentTask_->MyOnDestroy();
    for (auto& t : taskQueue_)
        if (t) t->MyOnDestroy();
    AbortAllTasks();
}

// Only the first other task owner on the object is asked; if it is not updatable, the default
// applies.
UpdateCategory TaskExecuter::GetUpdateCategory() const {
    if (registeredCategory_) return *registeredCategory_;
    if (engine::GameObject* go = gameObject())
        for (IHasTaskExecuter* owner : go->GetComponents<IHasTaskExecuter>())
            if (owner != static_cast<const IHasTaskExecuter*>(this)) {
                if (auto* updatable = dynamic_cast<IUpdatable*>(owner)) return updatable->GetUpdateCategory();
                break;
            }
    return defaultUpdateCategory;
}

engine::Transform* TaskExecuter::followTransform() const { return gameObject() ? gameObject()->transform() : nullptr; }

void TaskExecuter::SetAttachedToNode(engine::Vector3 point) {
    // The limit is squared, so moves under 0.01 units keep previousNode_; setting the same point
    // again does not overwrite it.
    if ((point - attachedToNode_).SqrMagnitude() >= 0.0001f) previousNode_ = attachedToNode_;
    attachedToNode_ = point;
}

void TaskExecuter::SetCurrentTask(std::shared_ptr<ITask> task) {
    TaskChanging();
    currentTask_ = std::move(task);
}

// Returns the distance for this frame, not a speed, and accelerates on each call, so call it once
// per frame. With speed 2, acceleration 4, maximum 3 and a delta of 0.5, speed reaches 4, is cut
// to 3, and 1.5 is returned.
float TaskExecuter::EffectiveSpeed() {
    const float dt = Utils::GetGameplayClock().GameTimeDelta();
    speed += acceleration * dt;
    if (speed > maxSpeed) speed = maxSpeed;
    return speed * dt;
}

bool TaskExecuter::IsNearTarget(engine::Vector3 point) const {
    const engine::Transform* t = gameObject() ? gameObject()->transform() : nullptr;
    if (!t) return false;
    const engine::Vector3 p = t->position();
    // Height is ignored, and the limit is already squared.
    const float dx = p.x - point.x, dz = p.z - point.z;
    return dx * dx + dz * dz <= reachDistancePow2;
}

void TaskExecuter::ClearEventState() {
    OnTaskChanged.Clear();
    OnTaskFinished.Clear();
    OnTaskAborted.Clear();
    OnTaskIdle.Clear();
}

// Must be called before currentTask_ is replaced: the path removed and the task passed to
// listeners are the outgoing ones.
void TaskExecuter::TaskChanging() {
    taskQueueVisualization.RemovePath(currentTask_.get(), taskQueue_);
    OnTaskChanged.Invoke(currentTask_, taskQueue_);
}

void TaskExecuter::UpdateQueueDisplay() {
    if (ownerSelected)
        taskQueueVisualization.UpdateTaskVisualization(taskQueue_, currentTask_.get(), gameObject()->transform());
    else
        taskQueueVisualization.ClearPath();
}

void TaskExecuter::CustomUpdate() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    UpdateQueueDisplay();
    if (!currentTask_) return;
    if (!currentExec_) return;
    // Held for the step: the step itself may abort this runner's tasks, and
    // the routine must not be freed while it runs.
    std::shared_ptr<TaskStepper> exec = currentExec_;
    TaskValue produced;
    if (!exec->Step(produced)) {
        // If the step itself aborted or replaced the running task, the runner has already moved on
        // and must not do so again.
        if (exec == currentExec_) NextTask();
        return;
    }
    // No current routine means the step aborted the tasks, so what it produced is dropped without
    // being started.
    if (!currentExec_ || !produced) return;
    produced->TaskStarted();
    nestedTasks_.push_back(currentTask_);
    nestedExecs_.push_back(currentExec_);
    TaskChanging();
    currentTask_ = produced;
    // The child takes its first step on the next update.
    currentExec_ = std::make_shared<TaskStepper>(produced);
}

void TaskExecuter::NextTask() {
    // Held because TaskEnded may clear currentTask_.
    std::shared_ptr<ITask> ended = currentTask_;
    ended->TaskEnded();
    TaskChanging();
    // TryExecuteNextTask returns at once while this flag is set.
    isExecutingTask_ = false;
    currentTask_ = nullptr;
    currentExec_ = nullptr;
    TryExecuteNextTask();
}

void TaskExecuter::TryExecuteNextTask() {
    if (isExecutingTask_) return;
    if (!nestedTasks_.empty()) {
        // Parked parents come before the queue. They resume where they stopped, with no second
        // TaskStarted.
        std::shared_ptr<ITask> parent = nestedTasks_.back();
        std::shared_ptr<TaskStepper> exec = nestedExecs_.back();
        nestedTasks_.pop_back();
        nestedExecs_.pop_back();
        TaskChanging();
        currentTask_ = parent;
        currentExec_ = exec;
        isExecutingTask_ = true;
        return;
    }
    if (taskQueue_.empty()) {
        OnTaskIdle.Invoke();
        return;
    }
    std::shared_ptr<ITask> task = taskQueue_.front();
    taskQueue_.pop_front();
    TaskChanging();
    currentTask_ = task;
    isExecutingTask_ = true;
    task->TaskStarted();
    // The task may have been aborted from its own start.
    if (currentTask_ == task) currentExec_ = std::make_shared<TaskStepper>(task);
}

void TaskExecuter::EnqueueTask(std::shared_ptr<ITask> task) {
    if (!task) return;
    // Any new order ends a patrol, and the queue behind it is cleared too, so the new task starts
    // at once.
    if (currentTask_ && IsPatrol(currentTask_.get())) AbortAllTasks();
    taskQueue_.push_back(std::move(task));
    TryExecuteNextTask();
}

// Drops the current task with its parked parents but keeps the queue, which continues after the
// new task.
void TaskExecuter::EnqueueTaskAsFirst(std::shared_ptr<ITask> task) {
    if (!task) return;
    AbortCurrentTask();
    taskQueue_.push_front(std::move(task));
    TryExecuteNextTask();
}

void TaskExecuter::DropRunning() {
    // Taken out first: a routine's locals may call back into this runner
    // while they are destroyed, and must find it settled.
    std::vector<std::shared_ptr<TaskStepper>> execs = std::move(nestedExecs_);
    std::vector<std::shared_ptr<ITask>> parents = std::move(nestedTasks_);
    nestedExecs_.clear();
    nestedTasks_.clear();
    std::shared_ptr<TaskStepper> current = std::move(currentExec_);
    currentExec_ = nullptr;
    // Innermost first: a child step may refer to what its parent's routine
    // holds, so a parent's routine never goes before its children's.
    current.reset();
    while (!execs.empty()) execs.pop_back();
    while (!parents.empty()) parents.pop_back();
}

void TaskExecuter::AbortCurrentTask() {
    // Only the current task gets Abort; parked parents just lose their routines.
    if (currentTask_) currentTask_->Abort();
    DropRunning();
    TaskChanging();
    currentTask_ = nullptr;
    isExecutingTask_ = false;
}

void TaskExecuter::AbortAllTasks() {
    if (currentTask_) currentTask_->Abort();
    taskQueue_.clear();
    DropRunning();
    TaskChanging();
    currentTask_ = nullptr;
    isExecutingTask_ = false;
}

// Frees the routines from the innermost outwards, which plain member destruction would not ensure.
// No task gets Abort here.
TaskExecuter::~TaskExecuter() { DropRunning(); }

// Must run before an abort of the current task, which empties this stack. It calls Abort from the
// innermost parent outwards and removes nothing.
void TaskExecuter::AbortNestedTasks() {
    for (auto it = nestedTasks_.rbegin(); it != nestedTasks_.rend(); ++it)
        if (*it) (*it)->Abort();
}
