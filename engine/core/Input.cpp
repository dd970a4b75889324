/*
 * Collects injected input events in one shared state and answers the game's queries from it. The
 * Inject functions update what is held and turn real changes into down and up marks, which the
 * queries only read. BeginFrame has to run before a frame's events are injected: it wipes those
 * marks, while held keys, held buttons and the pointer position carry over.
 */
#include "engine/core/Input.h"

#include "engine/core/Time.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

struct InputState {
    std::unordered_set<KeyCode> held, down, up;
    std::string text;
    bool buttons[3] = {}, buttonsDown[3] = {}, buttonsUp[3] = {};
    Vector2 mouse;
    Vector2 scroll;
    std::vector<Touch> touches;
};

InputState& S() {
    static InputState state;
    return state;
}

int Index(MouseButton b) { return std::clamp(static_cast<int>(b), 0, 2); }

// Skips ended touches, so a finger id that lifts and lands again within one frame gets a fresh
// entry beside its ended one.
Touch* FindTouch(std::int64_t id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

}  // namespace

KeyCode Input::KeyFromName(std::string_view name) {
    // The platform's own names, so scripts and key settings spell keys one way.
    return static_cast<KeyCode>(SDL_GetKeyFromName(std::string(name).c_str()));
}

std::string Input::KeyName(KeyCode key) { return SDL_GetKeyName(static_cast<SDL_Keycode>(key)); }

std::vector<KeyCode> Input::KeysDown() {
    // The set has no defined order; sorting makes the result repeatable.
    std::vector<KeyCode> keys(S().down.begin(), S().down.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Input::GetKey(KeyCode key) { return S().held.contains(key); }
bool Input::GetKeyDown(KeyCode key) { return S().down.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return S().up.contains(key); }
bool Input::AnyKey() { return !S().held.empty(); }
bool Input::AnyKeyDown() { return !S().down.empty(); }
const std::string& Input::InputString() { return S().text; }

bool Input::GetMouseButton(MouseButton b) { return S().buttons[Index(b)]; }
bool Input::GetMouseButtonDown(MouseButton b) { return S().buttonsDown[Index(b)]; }
bool Input::GetMouseButtonUp(MouseButton b) { return S().buttonsUp[Index(b)]; }
Vector2 Input::MousePosition() { return S().mouse; }
Vector2 Input::MouseScrollDelta() { return S().scroll; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<std::size_t>(index)];
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down.clear();
    s.up.clear();
    s.text.clear();
    s.scroll = {};
    for (int i = 0; i < 3; ++i) s.buttonsDown[i] = s.buttonsUp[i] = false;
    // Ended touches must go first: the loop below would turn them Stationary and they would stay
    // in the list.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

// Held keys and buttons vanish here without an up mark.
void Input::Reset() { S() = InputState{}; }

void Input::InjectKey(KeyCode key, bool pressed) {
    InputState& s = S();
    if (pressed) {
        // Only a key not yet held counts as a down, so repeated press events add nothing. A press
        // and release within one frame leave the key in both sets.
        if (s.held.insert(key).second) s.down.insert(key);
    } else if (s.held.erase(key) > 0) {
        s.up.insert(key);
    }
}

void Input::InjectText(std::string_view utf8) { S().text += utf8; }

void Input::InjectMouseMove(Vector2 position) { S().mouse = position; }

void Input::InjectMouseButton(MouseButton button, bool pressed) {
    InputState& s = S();
    int i = Index(button);
    // Both edge tests need the old state, so it is overwritten last.
    if (pressed && !s.buttons[i]) s.buttonsDown[i] = true;
    if (!pressed && s.buttons[i]) s.buttonsUp[i] = true;
    s.buttons[i] = pressed;
}

void Input::InjectScroll(Vector2 delta) { S().scroll += delta; }

void Input::InjectTouchDown(std::int64_t fingerId, Vector2 position) {
    if (Touch* t = FindTouch(fingerId)) {
        t->position = position;
        return;
    }
    S().touches.push_back(Touch{fingerId, position, TouchPhase::Began, {}, 0});
}

void Input::InjectTouchMove(std::int64_t fingerId, Vector2 position) {
    if (Touch* t = FindTouch(fingerId)) {
        // Several moves in one frame add up: x going 10, 14, 20 gives 4 + 6 = 10. The old position
        // is needed here, so it is replaced afterwards.
        t->deltaPosition = {t->deltaPosition.x + position.x - t->position.x,
                            t->deltaPosition.y + position.y - t->position.y};
        t->deltaTime = Time::unscaledDeltaTime();
        t->position = position;
        // A touch that lands and moves in the same frame still reads as Began.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
}

void Input::InjectTouchUp(std::int64_t fingerId) {
    if (Touch* t = FindTouch(fingerId)) t->phase = TouchPhase::Ended;
}

}  // namespace engine
