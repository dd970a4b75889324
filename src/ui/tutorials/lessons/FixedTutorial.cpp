/*
 * Supplies the building blocks of the fixed scripts. Text acts at once, while the Confirm and
 * Highlight helpers merely build a step that a script must co_yield for it to run and be waited
 * for.
 */
#include "ui/tutorials/lessons/FixedTutorial.h"

#include "ui/tutorials/manager/TutorialManager.h"

TutorialManager* FixedTutorial::Manager() { return TutorialManager::instance(); }

// Without a manager the text is silently dropped and the script carries on.
void FixedTutorial::Text(const std::string& option, Slot slot) {
    if (TutorialManager* manager = Manager()) manager->SetTutorialOption(option, *this, slot);
}

TaskValue FixedTutorial::Confirm(const std::string& option, Slot slot) {
    return std::make_shared<ClickConfirmButtonTask>(*this, option, slot);
}

TaskValue FixedTutorial::HighlightConfirm(const std::shared_ptr<engine::Widget>& rect, Shape shape) {
    return std::make_shared<FocusOnRect>(rect, shape, true, nullptr);
}

TaskValue FixedTutorial::HighlightClick(const std::shared_ptr<engine::Widget>& rect,
                                        const std::shared_ptr<engine::Button>& button, Shape shape) {
    return std::make_shared<FocusOnRect>(rect, shape, false, button);
}

TaskValue FixedTutorial::HighlightClick(const std::shared_ptr<engine::Widget>& rect, std::function<void()> action,
                                        Shape shape) {
    // Never shown: the focus step presses it for a click inside the rectangle.
    auto button = std::make_shared<engine::Button>("TutorialAction");
    // The step shares ownership of this button, so the action lives as long as the step. Whatever
    // the action captures must last that long too.
    button->onClick.AddListener(std::move(action));
    return std::make_shared<FocusOnRect>(rect, shape, false, button);
}

TaskValue FixedTutorial::HighlightWait(const std::shared_ptr<engine::Widget>& rect) {
    // With neither confirm nor button, no input handled by the step ends it.
    return std::make_shared<FocusOnRect>(rect, Shape::RECT, false, nullptr);
}

void FixedTutorial::ClearHighlight() {
    if (TutorialManager* manager = Manager()) manager->ZoomOff();
}
