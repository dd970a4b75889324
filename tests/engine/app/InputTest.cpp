/*
 * Feeds made-up key, mouse, text and touch events into Input and reads back what a frame would
 * see. Injected events take effect at once, while BeginFrame ends what lasts a single frame and
 * keeps what is still held. All of it is static state shared by the whole process.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/core/Input.h"

using namespace engine;

namespace {
// Reset on both sides, so a key or touch left down elsewhere cannot leak in, nor one from here
// leak out.
struct InputTest : ::testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};
}  // namespace

TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
    Input::InjectKey('a', true);
    Input::InjectKey('a', true);  // a repeat is no second press
    EXPECT_TRUE(Input::GetKey('a'));
    EXPECT_TRUE(Input::GetKeyDown('a'));
    EXPECT_FALSE(Input::GetKeyUp('a'));
    // Clears the press seen this frame but not the held state, which lasts until a release
    // arrives.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey('a'));
    EXPECT_FALSE(Input::GetKeyDown('a'));
    Input::InjectKey('a', false);
    EXPECT_FALSE(Input::GetKey('a'));
    EXPECT_TRUE(Input::GetKeyUp('a'));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp('a'));
    // A release of a key that was never pressed changes nothing.
    Input::InjectKey('b', false);
    EXPECT_FALSE(Input::GetKeyUp('b'));
    // Pressed and released within one frame: both seen, not held.
    Input::InjectKey('c', true);
    // Down and up are remembered apart from the held state. If they were worked out by comparing
    // frames, a tap this short would be lost.
    Input::InjectKey('c', false);
    EXPECT_TRUE(Input::GetKeyDown('c'));
    EXPECT_TRUE(Input::GetKeyUp('c'));
    EXPECT_FALSE(Input::GetKey('c'));
}

TEST_F(InputTest, MouseTextAndScrollPerFrame) {
    Input::InjectMouseMove({10, 20});
    Input::InjectMouseButton(MouseButton::Right, true);
    Input::InjectScroll({0, 1});
    // Scroll and text add up within a frame: 1 + 2 gives 3, and "h" then "é" gives "hé".
    Input::InjectScroll({0, 2});
    Input::InjectText("h");
    Input::InjectText("é");
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 3}));
    EXPECT_EQ(Input::InputString(), "hé");
    // Scroll and text start again from nothing, while the pointer's position and the held button
    // carry over.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    Input::InjectMouseButton(MouseButton::Right, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Right));
}

TEST_F(InputTest, TouchesCountUntilTheFrameAfterTheyEnd) {
    Input::InjectTouchDown(1, {1, 1});
    Input::InjectTouchDown(2, {2, 2});
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::InjectTouchMove(2, {5, 5});
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{5, 5}));
    // A lifted finger stays in the list as Ended until the next BeginFrame, so the current frame
    // can still react to it.
    Input::InjectTouchUp(1);
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    // Removing finger 1 moves finger 2 from index 1 to index 0. An index is good for one frame
    // only; follow a touch by its fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0) << "out of range answers an empty touch";
    // The same finger may come down again in the frame it lifted.
    Input::InjectTouchUp(2);
    // Finger 2 now has two entries, one ended and one new. BeginFrame drops just the ended one,
    // leaving a count of 1.
    Input::InjectTouchDown(2, {9, 9});
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
}

// Scripts and key settings name keys as the platform does, in any case.
TEST_F(InputTest, KeysByName) {
    const std::pair<const char*, KeyCode> cases[] = {
        {"w", 'w'},        {"W", 'w'},          {"space", ' '}, {"Keypad +", SDLK_KP_PLUS},
        {"keypad -", SDLK_KP_MINUS}, {"Left", SDLK_LEFT}, {"F1", SDLK_F1}, {"", 0}, {"NoSuchKey", 0},
    };
    // Letters map to their lower-case code whichever case is given, and an unknown name gives 0.
    for (const auto& [name, key] : cases) EXPECT_EQ(Input::KeyFromName(name), key) << name;
}
