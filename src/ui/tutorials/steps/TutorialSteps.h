#pragma once
// The two step tasks a tutorial's script hands its runner: a text that waits
// for the confirm button over a darkened screen, and a highlighted rectangle
// (or a map object followed on screen) that waits for its click.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "ui/tutorials/manager/TutorialPanel.h"
#include "units/tasks/Task.h"

class GenericTutorial;

class ClickConfirmButtonTask : public ITask {
public:
    // Shows the step's text at once and closes the screen around it.
    ClickConfirmButtonTask(GenericTutorial& owner, const std::string& option, TutorialPanelScreenPositions slot);

    bool isFinished = false;

    TaskRoutine Execute() override;
    void TaskStarted() override { isFinished = false; }
    void TaskEnded() override;
    void Abort() override { TaskEnded(); }
    bool CheckExecutionConditions() override { return true; }
    void MyOnDestroy() override {}
};

class FocusOnRect : public ITask {
public:
    enum class FocusType { CIRCLE = 0, RECT = 1 };

    FocusOnRect(std::weak_ptr<engine::Widget> rect, FocusType focusType, bool showConfirmButton,
                std::shared_ptr<engine::Button> button, engine::Handle<engine::GameObject> followedObj = {});
    // The button's own rectangle, no confirm button, nothing followed.
    FocusOnRect(std::shared_ptr<engine::Button> button, FocusType focusType);

    std::weak_ptr<engine::Widget> rect;
    std::shared_ptr<engine::Button> button;
    FocusType focusType = FocusType::CIRCLE;
    bool isFinished = false;
    bool showConfirmButton = false;
    // A world object whose screen point the highlight follows, or a world
    // point (followedPoint) when the object is not a scene object.
    engine::Handle<engine::GameObject> followedObj;

    // A click inside the rectangle (left and bottom edges in, right and top
    // out) presses the highlighted button and closes the panel.
    void HandleClick(const engine::PointerEventData& data);

    TaskRoutine Execute() override;
    void TaskStarted() override;
    void TaskEnded() override;
    void Abort() override { TaskEnded(); }
    bool CheckExecutionConditions() override { return true; }
    void MyOnDestroy() override {}

private:
    engine::Subscription click_;
};
