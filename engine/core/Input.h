#pragma once
// Keyboard, mouse and touch state as the game reads it each frame.
//
// The application loop feeds it from the window's events; tests and the
// headless runner feed it through the same Inject functions. "Down" and "Up"
// answer true only in the frame in which the change arrived: BeginFrame (called
// by the loop before the frame's events) forgets them.
//
// Key codes are SDL key codes (SDL_Keycode values): printable keys are their
// lower-case ASCII character ('a', '`', ' '), the others SDL's SDLK_ constants.
// Positions are window pixels, origin at the top left, y downwards.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using KeyCode = std::int32_t;

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
    Vector2 deltaPosition;  // moved since the last frame
    float deltaTime = 0;    // seconds since its last change
};

class Input {
public:
    // The key a name stands for, as the platform names keys ("w", "Space",
    // "Left", "Keypad +"; any case); 0 for a name it does not know.
    static KeyCode KeyFromName(std::string_view name);
    // The platform's name of a key ("W", "Space", "F1"); empty for none.
    static std::string KeyName(KeyCode key);

    static bool GetKey(KeyCode key);      // held now
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    static bool AnyKey();
    static bool AnyKeyDown();
    // The keys pressed this frame, lowest code first.
    static std::vector<KeyCode> KeysDown();

    // Text typed this frame (UTF-8).
    static const std::string& InputString();

    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static Vector2 MousePosition();
    // Wheel movement this frame (y positive away from the user).
    static Vector2 MouseScrollDelta();

    // Touches of this frame, including those that ended in it.
    static int TouchCount();
    static Touch GetTouch(int index);

    // Start of a frame: forgets the last frame's downs, ups, text and scroll,
    // drops ended touches and marks the others stationary.
    static void BeginFrame();
    // Forgets everything (a lost window focus, a test's start).
    static void Reset();

    static void InjectKey(KeyCode key, bool pressed);
    static void InjectText(std::string_view utf8);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(MouseButton button, bool pressed);
    static void InjectScroll(Vector2 delta);
    static void InjectTouchDown(std::int64_t fingerId, Vector2 position);
    static void InjectTouchMove(std::int64_t fingerId, Vector2 position);
    static void InjectTouchUp(std::int64_t fingerId);
};

}  // namespace engine
