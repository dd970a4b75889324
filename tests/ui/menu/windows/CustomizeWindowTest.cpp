// The customisation window's incidents multiplier (the slider's value into the
// new game, 1 when the slider is missing) and its Tab rule between the name
// fields.
#include <gtest/gtest.h>

#include "app/LEManager.h"
#include "engine/core/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "model/game/NewGameChoices.h"
#include "ui/menu/windows/LevelDificultyWindow.h"

namespace {

// Builds bare customisation windows and fills in only the members a test needs. The first test
// follows the multiplier from the slider to its caption and into the shared NewGameChoices; the
// second injects Tab presses, runs the window's Update and reads the selection from the UI system.
// Choices, input and selection outlive the window, so the tests clear them at the end.
TEST(CustomizeWindowTest, MultiplierFollowsTheSliderAndDefaultsToOne) {
    for (bool withSlider : {true, false}) {
        CustomizeGameWindow window;
        window.window = std::make_shared<engine::Widget>("CustomizeGameWindow");
        if (withSlider) {
            window.incidentsMultiplier = std::make_shared<engine::Slider>("IncidentsMultiplier");
            window.incidentsMultiplier->minValue = 0.5f;
            window.incidentsMultiplier->maxValue = 2.0f;
            window.incidentsMultiplierText = std::make_shared<engine::Text>("Caption");
        }
        window.SetUp();
        window.Open({});
        NewGameChoices& choices = NewGameChoices::Current();
        // Already 1 with or without a slider, before PreparDataStatic runs. The field is an
        // optional, and an empty one would not equal 1.0f, so this also proves that it was set.
        EXPECT_EQ(choices.incidentsMultiplier, 1.0f);
        if (withSlider) {
            EXPECT_EQ(window.incidentsMultiplierText->text,
                      LEManager::GetFormat("text.descriptions.IncidentsMultiplier", std::string("1.00")));
            // The caption must follow at once, with two decimals and without reopening the window.
            window.incidentsMultiplier->SetValue(1.25f);
            EXPECT_EQ(window.incidentsMultiplierText->text,
                      LEManager::GetFormat("text.descriptions.IncidentsMultiplier", std::string("1.25")));
        }
        window.PreparDataStatic();
        EXPECT_EQ(choices.incidentsMultiplier, withSlider ? 1.25f : 1.0f) << (withSlider ? "slider" : "no slider");
        // Emptied so that the pass without a slider cannot succeed on the value left by the pass
        // with one.
        choices.incidentsMultiplier.reset();
        choices.userCanDeactivateValues.reset();
    }
}

TEST(CustomizeWindowTest, TabMovesBetweenTheNameFields) {
    CustomizeGameWindow window;
    window.window = std::make_shared<engine::Widget>("CustomizeGameWindow");
    window.inputFieldName = window.window->AddChild<engine::InputField>("NameField");
    window.inputFieldLastName = window.window->AddChild<engine::InputField>("LastNameField");
    engine::UiSystem& ui = engine::UiSystem::Main();
    const engine::KeyCode tab = engine::Input::KeyFromName("Tab");
    // Update runs in the frame where the key goes down. The release comes in a frame of its own,
    // so the next call is a fresh press and not a key still held.
    auto pressTab = [&] {
        engine::Input::BeginFrame();
        engine::Input::InjectKey(tab, true);
        window.Update();
        engine::Input::BeginFrame();
        engine::Input::InjectKey(tab, false);
    };
    ui.SetSelected(window.inputFieldName.get());
    pressTab();
    EXPECT_EQ(ui.selected(), window.inputFieldLastName.get());
    pressTab();
    EXPECT_EQ(ui.selected(), window.inputFieldName.get());
    // No key, no move; a hidden window or another selection is left alone.
    engine::Input::BeginFrame();
    window.Update();
    EXPECT_EQ(ui.selected(), window.inputFieldName.get());
    ui.SetSelected(nullptr);
    pressTab();
    EXPECT_EQ(ui.selected(), nullptr);
    ui.SetSelected(window.inputFieldName.get());
    window.window->SetActive(false);
    pressTab();
    EXPECT_EQ(ui.selected(), window.inputFieldName.get());
    // The selection was set from a raw pointer to a field the window owns, so it is cleared before
    // the window goes.
    ui.SetSelected(nullptr);
    engine::Input::Reset();
}

}  // namespace
