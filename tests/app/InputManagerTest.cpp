/*
 * Checks the gate that InputManager puts before the engine's input: keys and scroll are injected
 * into the engine and read back through the manager, with the gate open and closed. The gate is
 * static and outlasts a test, so the fixture opens it both before and after each one.
 */
#include "app/InputManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"

namespace {

class InputManagerTest : public engine::testing::EngineFixture {
protected:
    // Unlocks only when blocked, because a needless unlock logs a warning, and the capture is
    // already listening here while tests count warnings exactly.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
        if (InputManager::BlockKeyInput()) InputManager::UnlockKeyInput();
    }
    void TearDown() override {
        if (InputManager::BlockKeyInput()) InputManager::UnlockKeyInput();
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
    // The list keeps the field alive after the returned pointer is dropped, as when a test passes
    // on just the raw pointer from a temporary.
    std::shared_ptr<engine::InputField> Field(const char* name) {
        auto field = std::make_shared<engine::InputField>(name);
        fields.push_back(field);
        return field;
    }
    std::vector<std::shared_ptr<engine::InputField>> fields;
    engine::LogCapture log;
};

// No frame runs and no key is released between the steps, so the same input is read three times.
// The vertical axis goes 1, 0, 1: the gate hides held keys and does not clear them.
TEST_F(InputManagerTest, ClosedGateHidesKeysAndAxesUntilReleased) {
    engine::Input::InjectKey(SDLK_w, true);
    engine::Input::InjectKey(SDLK_d, true);
    engine::Input::InjectKey(SDLK_SPACE, true);
    engine::Input::InjectScroll({0, 2});
    EXPECT_EQ(InputManager::GetAxisVertical(), 1.0f);
    EXPECT_EQ(InputManager::GetAxisHorizontal(), 1.0f);
    EXPECT_TRUE(InputManager::GetKey("space"));
    EXPECT_TRUE(InputManager::GetKeyDown(SDLK_SPACE));
    EXPECT_EQ(InputManager::GetAxis("Mouse ScrollWheel"), 2.0f);

    InputManager::BlockKeyInputByInputField(Field("name field").get());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Blocked InGame key input by name field"));
    EXPECT_EQ(InputManager::GetAxisVertical(), 0.0f);
    EXPECT_EQ(InputManager::GetAxisHorizontal(), 0.0f);
    EXPECT_FALSE(InputManager::GetKey("space"));
    EXPECT_FALSE(InputManager::GetKey(SDLK_SPACE));
    EXPECT_FALSE(InputManager::GetKeyDown("space"));
    EXPECT_EQ(InputManager::GetAxis("Mouse ScrollWheel"), 0.0f);

    InputManager::UnlockKeyInput();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Unlocked InGame key input"));
    EXPECT_EQ(InputManager::GetAxisVertical(), 1.0f);
    EXPECT_TRUE(InputManager::GetKey(SDLK_SPACE));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// A null field, a field hidden through its parent and a destroyed one leave the gate open without
// a warning.
TEST_F(InputManagerTest, RepeatedCallsWarnAndMissingOrInactiveFieldsDoNotBlock) {
    InputManager::BlockKeyInputByInputField(nullptr);
    auto panel = std::make_shared<engine::Widget>("hidden panel");
    auto hidden = panel->AddChild<engine::InputField>("hidden field");
    // Turns off the parent alone, so the field counts as inactive through the hierarchy and not by
    // its own switch.
    panel->SetActive(false);
    InputManager::BlockKeyInputByInputField(hidden.get());
    auto destroyed = Field("destroyed field");
    destroyed->Destroy();
    InputManager::BlockKeyInputByInputField(destroyed.get());
    EXPECT_FALSE(InputManager::BlockKeyInput());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    auto field = Field("field");
    InputManager::BlockKeyInputByInputField(field.get());
    InputManager::BlockKeyInputByInputField(field.get());
    EXPECT_TRUE(InputManager::BlockKeyInput());
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), (std::vector<std::string>{"Key input was already blocked"}));

    InputManager::UnlockKeyInput();
    InputManager::UnlockKeyInput();
    EXPECT_FALSE(InputManager::BlockKeyInput());
    // The capture is not cleared in between, so the list holds the earlier warning too, and each
    // repeated call adds exactly one.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"Key input was already blocked", "Key input was already unlocked"}));
}

// The negative key wins over its opposite instead of cancelling it: A and D held together give -1,
// not 0. The axes are independent, so D with W gives 1 on both.
TEST_F(InputManagerTest, OpposingKeysFavourNegativeAxis) {
    struct Case {
        std::vector<engine::KeyCode> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{SDLK_a, SDLK_d}, -1, 0},
        {{SDLK_s, SDLK_w}, 0, -1},
        {{SDLK_d, SDLK_w}, 1, 1},
        {{SDLK_a, SDLK_s}, -1, -1},
    };
    for (const Case& c : cases) {
        // Without this, keys would pile up over the cases: A from the second would still be held
        // in the third and give a horizontal -1 where 0 is expected.
        engine::Input::Reset();
        for (engine::KeyCode key : c.held) engine::Input::InjectKey(key, true);
        EXPECT_EQ(InputManager::GetAxisHorizontal(), c.horizontal);
        EXPECT_EQ(InputManager::GetAxisVertical(), c.vertical);
    }
}

}  // namespace
