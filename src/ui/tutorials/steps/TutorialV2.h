#pragma once
// What the second-generation tutorials share: a fixed id, the clock stopped
// by those that pause (given back once, when the tutorial ends), the wait
// flag that a confirm sets, and the two step forms (a text alone, a text
// waiting for its confirm). A tutorial that is only a row of confirms with a
// condition is a ConfirmTutorial.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/tutorials/manager/TutorialPanel.h"
#include "ui/tutorials/steps/GenericTutorial.h"

class TutorialV2 : public GenericTutorial {
public:
    explicit TutorialV2(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    void TaskEnded() override;

    // Set when the tutorial ends (a confirm of its own text ends it).
    bool taskEnded = false;

protected:
    void Pause();
    void Resume();
    // The step's text alone, in the slot (no closed screen, nothing to wait for).
    void Text(const std::string& option, TutorialPanelScreenPositions slot);
    // A text over a closed screen that waits for the confirm.
    TaskValue Confirm(const std::string& option, TutorialPanelScreenPositions slot);

private:
    std::string id_;
    bool paused_ = false;
};

class ConfirmTutorial : public TutorialV2 {
public:
    using Step = std::pair<std::string, TutorialPanelScreenPositions>;
    ConfirmTutorial(std::string id, std::vector<Step> steps, bool pauses = false,
                    std::function<bool()> condition = nullptr, bool abortsRunning = false);

    bool CheckExecutionConditions() override { return !condition_ || condition_(); }
    void PreStart() override;
    void Abort() override { Resume(); }
    TaskRoutine Execute() override;

private:
    std::vector<Step> steps_;
    bool pauses_;
    std::function<bool()> condition_;
    bool abortsRunning_;
};
