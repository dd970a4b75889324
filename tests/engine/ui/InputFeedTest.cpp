#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The frame's input state reaches the widgets: window pixels have y down.
struct InputFeed : ::testing::Test {
    void SetUp() override {
        Input::Reset();
        ui.SetScreenSize({800, 600});
        auto canvas = ui.CreateCanvas("Canvas");
        button = canvas->AddChild<Button>("Button");
        button->SetPivot({0, 0});
        button->SetAnchorMax({0, 0});
        button->SetAnchorMin({0, 0});
        button->SetSizeDelta({100, 100});  // lower left corner of the window
        button->onClick.AddListener([this] { ++clicks; });
        field = canvas->AddChild<InputField>("Field");
        field->SetPivot({0, 1});
        field->SetAnchorMax({0, 1});
        field->SetAnchorMin({0, 1});
        field->SetSizeDelta({300, 40});  // upper left corner
        field->textComponent = field->AddChild<Text>("Text");
        ui.Layout();
    }
    void TearDown() override { Input::Reset(); }
    void Frame() {
        ui.FeedFromInput();
        Input::BeginFrame();
    }
    UiSystem ui;
    std::shared_ptr<Button> button;
    std::shared_ptr<InputField> field;
    int clicks = 0;
};

TEST_F(InputFeed, MouseAndTouchClickOnce) {
    Input::InjectMouseMove({50, 550});
    Input::InjectMouseButton(MouseButton::Left, true);
    Frame();
    Input::InjectMouseButton(MouseButton::Left, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    // A press and release within one frame still clicks.
    Input::InjectMouseButton(MouseButton::Left, true);
    Input::InjectMouseButton(MouseButton::Left, false);
    Frame();
    EXPECT_EQ(clicks, 2);
    // A tap arrives as a touch and as the window's mouse copy of it: one click.
    Input::InjectTouchDown(77, {40, 560});
    Input::InjectMouseButton(MouseButton::Left, true);
    Frame();
    Input::InjectTouchUp(77);
    Input::InjectMouseButton(MouseButton::Left, false);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 3);
    // Away from the button nothing is clicked.
    Input::InjectMouseMove({700, 300});
    Input::InjectMouseButton(MouseButton::Left, true);
    Input::InjectMouseButton(MouseButton::Left, false);
    Frame();
    EXPECT_EQ(clicks, 3);
}

TEST_F(InputFeed, TextAndKeysGoToTheFocusedField) {
    Input::InjectText("ignored");  // no field has the focus yet
    Frame();
    Input::InjectMouseMove({20, 20});
    Input::InjectMouseButton(MouseButton::Left, true);
    Input::InjectMouseButton(MouseButton::Left, false);
    Frame();
    ASSERT_TRUE(field->isFocused());
    Input::InjectText("abc");
    Frame();
    Input::InjectKey(SDLK_BACKSPACE, true);
    Frame();
    Input::InjectKey(SDLK_BACKSPACE, false);
    Input::InjectKey(SDLK_RETURN, true);
    Frame();
    EXPECT_EQ(field->text(), "ab");
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace engine
