/*
 * Lets an element act as the handle of an input field: a press makes the field interactable and
 * activates it, while the pointer entering and leaving shows and hides the edit icon.
 */
#include "ui/toolkit/text/EditableText.h"

#include "engine/ui/UiSystem.h"

void EditableText::Attach(const std::shared_ptr<engine::Widget>& element) {
    listeners_.Listen(element, engine::PointerEventType::Down, [this] { OnPointerDown(); });
    listeners_.Listen(element, engine::PointerEventType::Enter, [this] { OnPointerEnter(); });
    listeners_.Listen(element, engine::PointerEventType::Exit, [this] { OnPointerExit(); });
}

void EditableText::OnPointerDown() {
    if (!ActivationObject) return;
    ActivationObject->interactable = true;
    ActivationObject->ActivateInputField();
}

void EditableText::OnPointerEnter() {
    if (EditIcon) EditIcon->color = engine::Color{1, 1, 1, 1};
}

void EditableText::OnPointerExit() {
    // Hidden through zero alpha alone; the icon widget itself stays active.
    if (EditIcon) EditIcon->color = engine::Color{1, 1, 1, 0};
}
