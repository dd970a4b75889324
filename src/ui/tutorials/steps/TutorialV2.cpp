/*
 * Gives scripts a clock pause that is returned once, and plays a list of confirm steps in order.
 * paused_ pairs each PauseGame with one UnPauseGame, whichever of the script's end, Abort or
 * TaskEnded resumes first.
 */
#include "ui/tutorials/steps/TutorialV2.h"

#include "model/duty/TimeController.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/TutorialSteps.h"

void TutorialV2::TaskEnded() {
    Resume();
    taskEnded = true;
    GenericTutorial::TaskEnded();
}

void TutorialV2::Pause() {
    if (paused_) return;
    TimeController::PauseGame();
    paused_ = true;
}

void TutorialV2::Resume() {
    if (!paused_) return;
    paused_ = false;
    TimeController::UnPauseGame();
}

void TutorialV2::Text(const std::string& option, TutorialPanelScreenPositions slot) {
    if (TutorialManager* manager = TutorialManager::instance()) manager->SetTutorialOption(option, *this, slot);
}

TaskValue TutorialV2::Confirm(const std::string& option, TutorialPanelScreenPositions slot) {
    return std::make_shared<ClickConfirmButtonTask>(*this, option, slot);
}

ConfirmTutorial::ConfirmTutorial(std::string id, std::vector<Step> steps, bool pauses, std::function<bool()> condition,
                                 bool abortsRunning)
    : TutorialV2(std::move(id)), steps_(std::move(steps)), pauses_(pauses), condition_(std::move(condition)),
      abortsRunning_(abortsRunning) {}

void ConfirmTutorial::PreStart() {
    if (!abortsRunning_) return;
    // This tutorial is not queued yet, so the abort clears the ones before it and not itself.
    if (TutorialManager* manager = TutorialManager::instance()) manager->AbortTutorial();
}

TaskRoutine ConfirmTutorial::Execute() {
    taskEnded = false;
    if (pauses_) Pause();
    // Confirm builds its task, and so shows its text, only when the loop reaches that step;
    // building them all up front would show every text at once.
    for (const Step& step : steps_) co_yield Confirm(step.first, step.second);
    Resume();
}
