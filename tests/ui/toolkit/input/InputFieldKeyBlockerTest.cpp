// A focused text field closes the game's key gate: a held W or Space reaches
// no shortcut until the field's editing ends, also when the focus moves from
// one field straight to another.
#include "ui/toolkit/input/InputFieldKeyBlocker.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/InputManager.h"
#include "engine/core/Input.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"

namespace {

class InputFieldKeyBlockerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
        if (InputManager::BlockKeyInput()) InputManager::UnlockKeyInput();
        engine::Input::InjectKey(SDLK_w, true);
        engine::Input::InjectKey(SDLK_SPACE, true);
    }
    void TearDown() override {
        if (InputManager::BlockKeyInput()) InputManager::UnlockKeyInput();
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
    static std::shared_ptr<engine::InputField> Field(const char* name) {
        auto field = std::make_shared<engine::InputField>(name);
        InputFieldKeyBlocker::Attach(*field);
        return field;
    }
    static bool ShortcutsSeeKeys() {
        return InputManager::GetKey(SDLK_SPACE) && InputManager::GetAxisVertical() == 1.0f;
    }
};

}  // namespace

TEST_F(InputFieldKeyBlockerTest, KeysReachNoShortcutWhileAFieldHasTheFocus) {
    auto title = Field("IncidentTitle");
    auto description = Field("IncidentDescription");
    engine::LogCapture log;
    ASSERT_TRUE(ShortcutsSeeKeys());

    title->OnSelect();
    EXPECT_TRUE(InputManager::BlockKeyInput());
    EXPECT_FALSE(ShortcutsSeeKeys());

    // The focus moves on: the first field lets go, the second takes it.
    title->OnDeselect();
    description->OnSelect();
    EXPECT_FALSE(ShortcutsSeeKeys());

    // Both ends of the editing fire; the gate opens once, without a warning.
    description->OnDeselect();
    EXPECT_FALSE(InputManager::BlockKeyInput());
    EXPECT_TRUE(ShortcutsSeeKeys());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

