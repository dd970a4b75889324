#pragma once
// What the fixed scripts of the first generation share: an id as it stands
// in the played list, and the step kinds their scripts are made of (a text,
// a confirm, a highlighted rectangle that a confirm, a click or the script
// ends, a press on a map object).
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "ui/tutorials/manager/TutorialPanel.h"
#include "ui/tutorials/steps/GenericTutorial.h"
#include "ui/tutorials/steps/TutorialSteps.h"

class TutorialManager;

class FixedTutorial : public GenericTutorial {
public:
    using Slot = TutorialPanelScreenPositions;
    using Shape = FocusOnRect::FocusType;

    explicit FixedTutorial(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    bool FirstGeneration() const override { return true; }

protected:
    static TutorialManager* Manager();
    // The step's text alone; the script goes on at once.
    void Text(const std::string& option, Slot slot);
    // A text over a closed screen that waits for the confirm.
    TaskValue Confirm(const std::string& option, Slot slot);
    // The rectangle framed (followed each frame) until the confirm.
    static TaskValue HighlightConfirm(const std::shared_ptr<engine::Widget>& rect, Shape shape);
    // The rectangle framed until a click inside it, which presses the button.
    static TaskValue HighlightClick(const std::shared_ptr<engine::Widget>& rect, const std::shared_ptr<engine::Button>& button,
                                    Shape shape);
    // The same with a button of its own whose click runs the action.
    static TaskValue HighlightClick(const std::shared_ptr<engine::Widget>& rect, std::function<void()> action, Shape shape);
    // Framed until the script ends the step from outside.
    static TaskValue HighlightWait(const std::shared_ptr<engine::Widget>& rect);
    static void ClearHighlight();

private:
    std::string id_;
};
