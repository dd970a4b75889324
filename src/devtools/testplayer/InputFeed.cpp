// The test player's keys and mouse, fed to the game as a window feeds them.
#include "devtools/testplayer/TestPlayer.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiSystem.h"

namespace {
// Input fed from a routine would come after this frame's readers and be gone
// before the next frame's: it is fed when a frame begins, where the window's
// own input arrives.
engine::Routine AtFrameStart(std::function<void()> feed) {
    bool fed = false;
    engine::Subscription feeding = engine::Engine::onFrameBegin.Subscribe([&] {
        if (fed) return;
        feed();
        fed = true;
    });
    while (!fed) co_yield nullptr;
}
}  // namespace

engine::Routine TestPlayer::KeyPress(engine::KeyCode key, engine::KeyCode held) {
    co_yield AtFrameStart([key, held] {
        if (held) engine::Input::InjectKey(held, true);
        engine::Input::InjectKey(key, true);
    });
    co_yield AtFrameStart([key, held] {
        engine::Input::InjectKey(key, false);
        if (held) engine::Input::InjectKey(held, false);
    });
    for (int frame = 0; frame < 5; ++frame) co_yield nullptr;
}

engine::Routine TestPlayer::MouseClick(engine::Vector2 at) {
    co_yield AtFrameStart([at] {
        engine::UiSystem& ui = engine::UiSystem::Main();
        engine::Input::InjectMouseMove(at);
        ui.PointerMove(-1, {at.x, static_cast<float>(ui.screenSize().y) - at.y});
    });
    co_yield nullptr;
    co_yield AtFrameStart([] { engine::Input::InjectMouseButton(engine::MouseButton::Left, true); });
    co_yield AtFrameStart([] { engine::Input::InjectMouseButton(engine::MouseButton::Left, false); });
    for (int frame = 0; frame < 5; ++frame) co_yield nullptr;
}
