// The interface's input from the engine's per-frame input state.
#include <SDL_keycode.h>

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiSystem::FeedFromInput() {
    // Input positions run downwards from the top, pointer positions upwards: on a screen 720 high,
    // y 100 becomes 620.
    const float h = static_cast<float>(screen_.y);
    auto up = [h](Vector2 p) { return Vector2{p.x, h - p.y}; };

    // Touches. The window also turns touches into mouse events; while a
    // finger is down the mouse buttons are ignored so one tap is one click.
    const int touches = Input::TouchCount();
    for (int i = 0; i < touches; ++i) {
        const Touch t = Input::GetTouch(i);
        auto it = fingers_.find(t.fingerId);
        if (it == fingers_.end()) {
            // Takes the lowest pointer id no finger holds: with 0 and 2 in use, the next finger
            // gets 1. Ids stay at 0 or above, clear of the mouse's -1.
            int id = 0;
            while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
            it = fingers_.emplace(t.fingerId, id).first;
        }
        const Vector2 p = up(t.position);
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(it->second, p); break;
            case TouchPhase::Moved: PointerMove(it->second, p); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
                PointerUp(it->second, p);
                // Erased only after PointerUp, which still reads the id from this entry.
                fingers_.erase(it);
                break;
        }
    }
    if (touches > 0) touching_ = true;
    // Mouse input resumes once no finger is left and the left button is up, so a button still held
    // from a touch keeps it off.
    if (touching_ && fingers_.empty() && !Input::GetMouseButton(MouseButton::Left)) touching_ = false;

    const Vector2 mouse = up(Input::MousePosition());
    if (!touching_) {
        // A mouse at rest sends no move. Down is checked before up, so a press and release within
        // one frame still arrive in the right order.
        if (!(pointerPosition(-1) == mouse)) PointerMove(-1, mouse);
        if (Input::GetMouseButtonDown(MouseButton::Left)) PointerDown(-1, mouse);
        if (Input::GetMouseButtonUp(MouseButton::Left)) PointerUp(-1, mouse);
    }
    const Vector2 wheel = Input::MouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) Scroll(mouse, wheel);

    // Text and keys matter only to a selected input field. TextInput and KeyDown look the
    // selection up again, so if one key drops the focus, the keys after it in the table reach
    // nothing.
    if (!dynamic_cast<InputField*>(selected())) return;
    const std::string& typed = Input::InputString();
    if (!typed.empty()) TextInput(typed);
    const KeyMods mods{Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT),
                       Input::GetKey(SDLK_LCTRL) || Input::GetKey(SDLK_RCTRL)};
    static constexpr std::pair<KeyCode, Key> kKeys[] = {
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
        {SDLK_HOME, Key::Home},           {SDLK_END, Key::End},       {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},      {SDLK_ESCAPE, Key::Escape}, {SDLK_TAB, Key::Tab},
        {SDLK_a, Key::A},
    };
    for (const auto& [code, key] : kKeys)
        if (Input::GetKeyDown(code)) KeyDown(key, mods);
}

}  // namespace engine
