#pragma once
// Keeps the game's keyboard shortcuts away from a text field's typing: while
// the field has the focus the input manager's key gate is closed, so W types
// a letter instead of panning the map and Space a blank instead of pausing.
// Every screen's text field carries one (Attach when the field is built).
namespace engine {
class InputField;
}

class InputFieldKeyBlocker {
public:
    // Binds the field's selection and end of editing to the key gate.
    static void Attach(engine::InputField& inputField);

    // The field's events: it gained the focus, its editing ended or it lost
    // the focus (both ends fire for one editing; the gate opens once).
    static void BlockKeyWhenInputFieldSelected(const engine::InputField& inputField);
    static void UnlockKeyWhenInputFiledDeselected();
};
