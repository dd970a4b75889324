/*
 * Ties a text field's select, end-edit and deselect events to the input manager's key gate, which
 * closes on the first and opens on whichever of the other two comes first.
 */
#include "ui/toolkit/input/InputFieldKeyBlocker.h"

#include <string>

#include "app/InputManager.h"
#include "engine/ui/InputField.h"

void InputFieldKeyBlocker::Attach(engine::InputField& inputField) {
    engine::InputField* field = &inputField;
    // The listeners live with the field's own events, so they go with it.
    inputField.onSelect.AddListener([field](const std::string&) { BlockKeyWhenInputFieldSelected(*field); });
    inputField.onEndEdit.AddListener([](const std::string&) { UnlockKeyWhenInputFiledDeselected(); });
    inputField.onDeselect.AddListener([](const std::string&) { UnlockKeyWhenInputFiledDeselected(); });
}

void InputFieldKeyBlocker::BlockKeyWhenInputFieldSelected(const engine::InputField& inputField) {
    InputManager::BlockKeyInputByInputField(&inputField);
}

void InputFieldKeyBlocker::UnlockKeyWhenInputFiledDeselected() {
    // The later of the two end events finds the gate open and does nothing.
    if (InputManager::BlockKeyInput()) InputManager::UnlockKeyInput();
}
