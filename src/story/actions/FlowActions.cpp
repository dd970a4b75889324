/*
 * Carries out the waits that events put in their queues, and the stopping of an event. The waiting
 * actions share one shape: Execute starts a static Run on the shared runner and stores the handle
 * in ActionRoutine, while Run owns the action and the event through its parameters.
 * StopScenarioEvent starts no routine and does its work inside Execute.
 */
#include "story/actions/FlowActions.h"

#include "foundation/updates/UtilsGameTime.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

// Gives the template in FlowActions.h a plain function to call, so that header need not include
// ScenarioServices.h.
engine::RoutineHandle StartStoryRoutine(engine::Routine routine) { return ScenarioServices::StartRoutine(std::move(routine)); }

WaitUntilEventAction::WaitUntilEventAction(std::function<bool()> predicate, std::function<void()> actionOnEnd,
                                           bool waitForFinish)
    : Predicate(std::move(predicate)), ActionOnEnd(std::move(actionOnEnd)) {
    waitForFinish_ = waitForFinish;
}

void WaitUntilEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<WaitUntilEventAction>(shared_from_this()), heldEvent));
}

engine::Routine WaitUntilEventAction::Run(std::shared_ptr<WaitUntilEventAction> self,
                                          std::shared_ptr<ScenarioEvent> /*hold*/) {
    // Capturing self by reference works because the parameter lives in the coroutine frame, which
    // stays in place while suspended. An empty predicate means no wait, and the end action runs
    // right away.
    if (self->Predicate) co_yield engine::WaitUntil([&self] { return self->Predicate(); });
    if (self->ActionOnEnd) self->ActionOnEnd();
    co_yield nullptr;
}

WaitWhileEventAction::WaitWhileEventAction(std::function<bool()> predicate, bool waitForFinish)
    : Predicate(std::move(predicate)) {
    waitForFinish_ = waitForFinish;
}

void WaitWhileEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<WaitWhileEventAction>(shared_from_this()), heldEvent));
}

engine::Routine WaitWhileEventAction::Run(std::shared_ptr<WaitWhileEventAction> self,
                                          std::shared_ptr<ScenarioEvent> /*hold*/) {
    // With an empty predicate the routine ends at once, without the extra frame that
    // WaitUntilEventAction adds.
    if (self->Predicate) co_yield engine::WaitWhile([&self] { return self->Predicate(); });
}

WaitForSecondEventAction::WaitForSecondEventAction(float seconds, ActionDelay delayBeforeExecution,
                                                   bool waitForFinish, std::function<void()> onStart,
                                                   std::function<void()> onEnd)
    : timeToWait(seconds), actionOnStart(std::move(onStart)), actionOnEnd(std::move(onEnd)) {
    // This delay passes before Execute, while timeToWait runs between the two callbacks. With a
    // delay of 2 and a wait of 5, the start action runs after about 2 game seconds and the end
    // action after about 7.
    DelayBeforeExecution = std::move(delayBeforeExecution);
    waitForFinish_ = waitForFinish;
}

void WaitForSecondEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<WaitForSecondEventAction>(shared_from_this()), heldEvent));
}

engine::Routine WaitForSecondEventAction::Run(std::shared_ptr<WaitForSecondEventAction> self,
                                              std::shared_ptr<ScenarioEvent> /*hold*/) {
    if (self->actionOnStart) self->actionOnStart();
    co_yield Utils::WaitByGameplayTime(self->timeToWait);
    // Not reached when the routine is stopped during the wait, so do not rely on it for cleanup.
    if (self->actionOnEnd) self->actionOnEnd();
}

StopScenarioEvent::StopScenarioEvent(const std::shared_ptr<ScenarioEvent>& scenarioEvent,
                                     ActionDelay delayBeforeExecution)
    : scenarioEvent_(scenarioEvent) {
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

void StopScenarioEvent::Execute() {
    // An event that is already gone makes lock return null, and nothing happens. Otherwise the
    // local pointer keeps the event alive during the call.
    if (std::shared_ptr<ScenarioEvent> event = scenarioEvent_.lock()) event->StopScenarioEvent();
}
