// The customisation window's incidents multiplier (the slider's value into the
// new game, 1 when the slider is missing) and its Tab rule between the name
// fields; its switches show whether they are on and its captions are
// readable.
#include <gtest/gtest.h>

#include "app/state/LEManager.h"
#include "engine/core/Input.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "model/game/NewGameChoices.h"
#include "model/story/FreegameSpecification.h"
#include "model/story/StoryModule.h"
#include "tests/ui/menu/SwitchLook.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/scenarios/LevelDificultyWindow.h"

namespace {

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
        EXPECT_EQ(choices.incidentsMultiplier, 1.0f);
        if (withSlider) {
            EXPECT_EQ(window.incidentsMultiplierText->text,
                      LEManager::GetFormat("text.descriptions.IncidentsMultiplier", std::string("1.00")));
            window.incidentsMultiplier->SetValue(1.25f);
            EXPECT_EQ(window.incidentsMultiplierText->text,
                      LEManager::GetFormat("text.descriptions.IncidentsMultiplier", std::string("1.25")));
        }
        window.PreparDataStatic();
        EXPECT_EQ(choices.incidentsMultiplier, withSlider ? 1.25f : 1.0f) << (withSlider ? "slider" : "no slider");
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
    ui.SetSelected(nullptr);
    engine::Input::Reset();
}

// The window as the menu builds it, opened with a module the player may
// switch off: every switch (the fixed ones and the module's row) shows
// whether it is on, and no caption is light on a light row.
class CustomizeWindowLook : public engine::testing::EngineFixture {};

TEST_F(CustomizeWindowLook, EverySwitchShowsWhetherItIsOnAndEveryCaptionIsReadable) {
    PlayMenu* menu = PlayMenu::Create();
    ASSERT_TRUE(menu);
    auto module = std::make_shared<StoryModule>();
    module->id = "sm_test_optional";
    module->freegameSpecification = std::make_shared<FreegameSpecification>();
    module->freegameSpecification->userCanDeactivate = true;
    auto list = std::make_shared<StoryModuleListData>();
    list->storyModules = std::make_shared<std::vector<std::shared_ptr<StoryModule>>>(
        std::vector<std::shared_ptr<StoryModule>>{module});
    CustomizeGameWindow& window = menu->customizeGameWindow;
    ASSERT_TRUE(window.window);
    window.Open({list});
    ASSERT_EQ(window.rows.size(), 1u);
    // Shown as the district view shows it.
    for (engine::Widget* w = window.window.get(); w; w = w->parent()) w->SetActive(true);
    switchlook::ExpectEverySwitchShowsWhetherItIsOn(*window.window);
    EXPECT_EQ(switchlook::Collect<engine::Toggle>(*window.window).size(), 4u) << "three fixed switches and the row";
    switchlook::ExpectEveryTextReadable(*window.window);
    NewGameChoices::Current() = NewGameChoices{};
    engine::Object::Destroy(menu->gameObject());
    RunFrames(1);
}

}  // namespace
