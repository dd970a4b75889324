/*
 * Runs a tutorial's start and end on the manager, with an optional watch beside its script.
 * TaskStarted publishes the id and title, then starts the watch, which polls the conditions and at
 * the first failure aborts or skips through the manager. The routine handle is shared by the watch
 * and StopWatch, and an empty one means there is nothing to stop.
 */
#include "ui/tutorials/steps/GenericTutorial.h"

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "ui/tutorials/manager/TutorialManager.h"

void GenericTutorial::TaskStarted() {
    TutorialManager* manager = TutorialManager::instance();
    if (!manager) return;
    manager->runningTutorial = Id();
    // Nested scripts start no run of their own: scripts wait on this line.
    engine::Log::Info(fmt::format("Tutorial script: {0}", Id()));
    std::string title;
    if (!LEManager::TryGet(fmt::format("text.descriptions.{0}_title", Id()), title)) title.clear();
    manager->SetTutorialTitle(title);
    if (CheckExecutionCondition) tutorialConditionRoutine = manager->StartRoutine(ConditionWatch(shared_from_this()));
}

void GenericTutorial::TaskEnded() { StopWatch(); }

void GenericTutorial::StopWatch() {
    if (!tutorialConditionRoutine.IsRunning()) return;
    if (TutorialManager* manager = TutorialManager::instance()) manager->StopRoutine(tutorialConditionRoutine);
    tutorialConditionRoutine = {};
}

engine::Routine GenericTutorial::ConditionWatch(std::shared_ptr<GenericTutorial> tutorial) {
    while (tutorial->CheckExecutionConditions()) co_yield engine::WaitForSecondsRealtime{0.5f};
    // Cleared before the manager is called, so a TaskEnded reached through the abort or skip does
    // not stop the routine it runs inside.
    tutorial->tutorialConditionRoutine = {};
    TutorialManager* manager = TutorialManager::instance();
    if (!manager) co_return;
    if (tutorial->AbortTutorialOnExecutionConditionsNotMet)
        manager->AbortTutorial();
    else
        manager->SkipCurrentTutorialState(nullptr, true);
}
