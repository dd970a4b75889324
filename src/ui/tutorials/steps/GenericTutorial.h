#pragma once
// The base of every tutorial: a task of the tutorial manager's runner whose
// routine is the tutorial's script. The script hands the runner step tasks
// (a confirm step, a focus step), which run nested until they end.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "units/tasks/Task.h"

namespace engine {
class Widget;
}

class GenericTutorial : public ITask, public std::enable_shared_from_this<GenericTutorial> {
public:
    // Watch the conditions while the tutorial runs (every 0.5 s).
    bool CheckExecutionCondition = false;
    // When the watched conditions fail: abandon every tutorial, else only
    // close the current step.
    bool AbortTutorialOnExecutionConditionsNotMet = false;
    engine::RoutineHandle tutorialConditionRoutine;
    std::vector<engine::Widget*> objectList;

    virtual std::string Id() const = 0;
    virtual void CheckAssertions() {}
    // Run by the manager just before the tutorial is queued.
    virtual void PreStart() {}
    // The fixed scripts of the first generation answer true.
    virtual bool FirstGeneration() const { return false; }

    // ITask.
    void MyOnDestroy() override {}
    bool CheckExecutionConditions() override { return true; }
    void TaskStarted() override;
    void TaskEnded() override;
    void Abort() override {}

    void CheckObject(engine::Widget* object) { objectList.push_back(object); }

    // The watch's routine (run on the manager's component).
    static engine::Routine ConditionWatch(std::shared_ptr<GenericTutorial> tutorial);

protected:
    void StopWatch();
};
