#pragma once
// A text that becomes editable when pressed: its input field takes the
// typing, and the edit icon shows while the pointer is over it.
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "ui/toolkit/input/OnPointerHandler.h"

class EditableText {
public:
    std::shared_ptr<engine::Image> EditIcon;
    std::shared_ptr<engine::InputField> ActivationObject;

    // Follows the element's press, enter and exit.
    void Attach(const std::shared_ptr<engine::Widget>& element);
    void OnPointerDown();
    void OnPointerEnter();
    void OnPointerExit();

private:
    WidgetListeners listeners_;
};
