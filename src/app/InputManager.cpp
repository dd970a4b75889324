/*
 * Puts one shared flag in front of the engine's key and axis queries: while it is set, keys read
 * as up and axes as zero. The overloads that take a name resolve it to a code and pass it to the
 * overloads that take a code, and the two movement axes are built on GetKey, so none of them tests
 * the flag itself.
 */
#include "app/InputManager.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Widget.h"

void InputManager::BlockKeyInputByInputField(const engine::Widget* inputField) {
    if (_blockKeyInput) engine::Log::Warning("Key input was already blocked");
    // A null, destroyed or inactive field leaves the flag as it was, so a gate closed earlier
    // stays closed.
    if (!inputField || inputField->destroyed() || !inputField->activeInHierarchy()) return;
    engine::Log::Info("Blocked InGame key input by " + inputField->name);
    _blockKeyInput = true;
}

void InputManager::UnlockKeyInput() {
    if (!_blockKeyInput) engine::Log::Warning("Key input was already unlocked");
    engine::Log::Info("Unlocked InGame key input");
    // Blocks are not counted: one unlock opens the gate however many fields closed it.
    _blockKeyInput = false;
}

bool InputManager::GetKey(engine::KeyCode key) { return !_blockKeyInput && engine::Input::GetKey(key); }

bool InputManager::GetKey(std::string_view keyName) {
    engine::KeyCode key = engine::Input::KeyFromName(keyName);
    return key != SDLK_UNKNOWN && GetKey(key);
}

bool InputManager::GetKeyDown(engine::KeyCode key) { return !_blockKeyInput && engine::Input::GetKeyDown(key); }

bool InputManager::GetKeyDown(std::string_view keyName) {
    engine::KeyCode key = engine::Input::KeyFromName(keyName);
    return key != SDLK_UNKNOWN && GetKeyDown(key);
}

float InputManager::GetAxisHorizontal() {
    if (GetKey(SDLK_a)) return -1.0f;
    if (GetKey(SDLK_d)) return 1.0f;
    return 0.0f;
}

float InputManager::GetAxisVertical() {
    if (GetKey(SDLK_s)) return -1.0f;
    if (GetKey(SDLK_w)) return 1.0f;
    return 0.0f;
}

float InputManager::GetAxis(std::string_view axisName) {
    // The wheel is read straight from the engine below, so the gate has to be tested here.
    if (_blockKeyInput) return 0.0f;
    if (axisName == "Mouse ScrollWheel") return engine::Input::MouseScrollDelta().y;
    engine::Log::Error("Input Axis " + std::string(axisName) + " is not set up");
    return 0.0f;
}
