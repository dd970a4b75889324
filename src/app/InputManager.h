#pragma once
// The gate through which the game reads keyboard shortcuts and axes. While a
// text field has the focus the gate is closed, so typing into the field does
// not also move the camera or trigger shortcuts.
#include <string_view>

#include "engine/core/Input.h"

namespace engine {
class Widget;
}

class InputManager {
public:
    static bool BlockKeyInput() { return _blockKeyInput; }

    // Closes the gate for a text field that gained the focus, when the field
    // exists, is not destroyed and is active.
    static void BlockKeyInputByInputField(const engine::Widget* inputField);
    static void UnlockKeyInput();

    // False while the gate is closed. Keys by code or by name ("a", "space",
    // "escape", "left shift"); an unknown name is never held.
    static bool GetKey(engine::KeyCode key);
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(engine::KeyCode key);
    static bool GetKeyDown(std::string_view keyName);

    // A −1 / D +1 (A wins); S −1 / W +1 (S wins); 0 while the gate is closed.
    static float GetAxisHorizontal();
    static float GetAxisVertical();
    // An engine axis by name ("Mouse ScrollWheel"); 0 while the gate is closed.
    static float GetAxis(std::string_view axisName);

private:
    static inline bool _blockKeyInput = false;
};
