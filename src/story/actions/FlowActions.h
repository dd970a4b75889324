#pragma once
// The actions with which events wait and stop.
#include <functional>
#include <memory>

#include "story/actions/EventAction.h"

class ScenarioEvent;

// Waits until the predicate holds (tested at once, then once per frame), runs
// the end action, waits one frame.
class WaitUntilEventAction : public IEventAction {
public:
    WaitUntilEventAction(std::function<bool()> predicate, std::function<void()> actionOnEnd, bool waitForFinish);
    void Execute() override;

private:
    static engine::Routine Run(std::shared_ptr<WaitUntilEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    std::function<bool()> Predicate;
    std::function<void()> ActionOnEnd;
};

// Waits while the predicate holds (tested at once, then once per frame).
class WaitWhileEventAction : public IEventAction {
public:
    WaitWhileEventAction(std::function<bool()> predicate, bool waitForFinish);
    void Execute() override;

private:
    static engine::Routine Run(std::shared_ptr<WaitWhileEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    std::function<bool()> Predicate;
};

// Runs the start action, waits game seconds, runs the end action.
class WaitForSecondEventAction : public IEventAction {
public:
    WaitForSecondEventAction(float timeToWait, ActionDelay delayBeforeExecution, bool waitForFinish,
                             std::function<void()> actionOnStart = nullptr, std::function<void()> actionOnEnd = nullptr);
    void Execute() override;

private:
    static engine::Routine Run(std::shared_ptr<WaitForSecondEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    float timeToWait;
    std::function<void()> actionOnStart, actionOnEnd;
};

// Waits until another action's result holder is filled. The holder is the
// one the given variable refers to now: construct the filling action first.
template <class T>
class WaitForResponseObjectEventAction : public IEventAction {
public:
    WaitForResponseObjectEventAction(const std::shared_ptr<engine::RoutineResponse<T>>& holder,
                                     ActionDelay delayBeforeExecution, bool waitForFinish)
        : holder_(holder) {
        DelayBeforeExecution = std::move(delayBeforeExecution);
        waitForFinish_ = waitForFinish;
    }
    void Execute() override { ActionRoutine = StartWait(Run(holder_, heldEvent)); }

private:
    static engine::Routine Run(std::shared_ptr<engine::RoutineResponse<T>> holder, std::shared_ptr<ScenarioEvent>) {
        if (!holder) co_return;
        co_yield engine::WaitUntil([&holder] { return holder->HasValue(); });
    }
    static engine::RoutineHandle StartWait(engine::Routine routine);
    std::shared_ptr<engine::RoutineResponse<T>> holder_;
};

// Stops the given event; queued on that same event it ends the queue.
class StopScenarioEvent : public IEventAction {
public:
    StopScenarioEvent(const std::shared_ptr<ScenarioEvent>& scenarioEvent, ActionDelay delayBeforeExecution);
    void Execute() override;

private:
    // Not owning: an event holding an action that holds it would never be freed.
    std::weak_ptr<ScenarioEvent> scenarioEvent_;
};

class RunFunctionEventAction : public IEventAction {
public:
    explicit RunFunctionEventAction(std::function<void()> action) : action_(std::move(action)) {}
    void Execute() override {
        if (action_) action_();
    }

private:
    std::function<void()> action_;
};

engine::RoutineHandle StartStoryRoutine(engine::Routine routine);

template <class T>
engine::RoutineHandle WaitForResponseObjectEventAction<T>::StartWait(engine::Routine routine) {
    return StartStoryRoutine(std::move(routine));
}
