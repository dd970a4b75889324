// The options window: volumes while dragging, Save and Back, resets, key
// bindings, the scroll-speed mapping, the graphics page's rules and the
// gameplay page's orientation and rows.
#include "engine/core/testing/SeamSwap.h"
#include "ui/menu/escape/OptionsPanel.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/state/LEManager.h"
#include "app/audio/AudioMixer.h"
#include "app/config/Config.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/menu/SwitchLook.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

// Drives a real options window on a canvas and reads the effects back from the player's
// configuration, the audio mixer, the language manager, the screen and the recorded analytics. The
// fixture builds the window once per test; a test activates it or one of its pages, changes
// controls, then saves, confirms or goes back. Configuration, mixer, input and templates are
// shared by the whole process, so SetUp copies the player's configuration and TearDown puts it
// back. The device score and resolution tests need no window and call static functions.
struct RecordingAnalytics : IMenuAnalytics {
    std::vector<std::string> events;
    void ReportEvent(const std::string& category, const std::string& action, const std::string& label,
                     int value) override {
        // Joins the four parts with slashes, as in "Orientation/Change/Change/1", so a test can
        // compare a whole run of events as a list of strings.
        events.push_back(category + "/" + action + "/" + label + "/" + std::to_string(value));
    }
};

class OptionsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset question is a pop-up built from this template, so it is registered before any
        // test can ask for one.
        UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
        // The packaged languages (English and Polish), none current yet.
        LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_DATA_DIR) + "/Languages"));
        // Copied before the window exists, so that nothing a test saves can reach the copy.
        saved = Config::instance().playerConfig;
        AudioMixer::LoadFromConfig();
        canvas = std::make_shared<engine::Canvas>();
        window.Build(*canvas);
        window.Start();
        // The hook reads the member each time it is called, so a test can enter a game after SetUp
        // by setting inGame and activating the window again.
        window.gameplayOptions.gameLoaded = [this] { return inGame; };
        window.gameplayOptions.isPortrait = [] { return false; };
        // This points at a member of the fixture, so it is valid only while the test object lives.
        MenuServices::analytics = &analytics;
        subs.push_back(AudioMixer::MainVolumeChanged.Subscribe([this] { ++mainEvents; }));
        subs.push_back(AudioMixer::DialogsVolumeChanged.Subscribe([this] { ++dialogsEvents; }));
        engine::Input::Reset();
    }
    // The order matters: the configuration is restored before the mixer reloads from it, and the
    // subscriptions are dropped first so the reload cannot reach the counters.
    void TearDown() override {
        if (PopUpWindow::IsPopUpWindowActive()) PopUpWindow::Hide();
        UiTemplateDatabase::Main().Clear();
        Config::instance().playerConfig = saved;
        subs.clear();
        AudioMixer::LoadFromConfig();
        engine::Input::Reset();
    }
    SeamSwap<decltype(MenuServices::analytics)> keptAnalytics_{MenuServices::analytics};
    // Plays one key stroke as one frame: a new input frame begins, the key goes down, the window
    // updates while it is down, and then it is released so that the next stroke starts from a key
    // that is up.
    void Press(const char* key) {
        engine::Input::BeginFrame();
        engine::Input::InjectKey(engine::Input::KeyFromName(key), true);
        window.Update();
        engine::Input::InjectKey(engine::Input::KeyFromName(key), false);
    }
    PlayerConfig& Player() { return Config::instance().playerConfig; }

    PlayerConfig saved;
    std::shared_ptr<engine::Canvas> canvas;
    OptionsPanel window;
    RecordingAnalytics analytics;
    bool inGame = false;
    int mainEvents = 0, dialogsEvents = 0;
    std::vector<engine::Subscription> subs;
};

TEST_F(OptionsPanelTest, AVolumeActsWhileDraggingSaveKeepsItBackRestoresIt) {
    const float stored = Player().options.audio.main;
    window.Activate();
    EXPECT_TRUE(window.IsActive());
    EXPECT_FLOAT_EQ(window.audioOptions.mainSlider->value(), stored);

    // Back without a change raises nothing.
    window.Back();
    EXPECT_FALSE(window.IsActive());
    EXPECT_EQ(mainEvents + dialogsEvents, 0);

    window.Activate();
    window.audioOptions.mainSlider->SetValue(0.2f);
    // Setting the same value again is no change, so the count below stays at 1.
    window.audioOptions.mainSlider->SetValue(0.2f);
    EXPECT_EQ(mainEvents, 1);
    EXPECT_FLOAT_EQ(AudioMixer::main(), 0.2f);
    window.Back();
    EXPECT_FLOAT_EQ(AudioMixer::main(), stored);
    // One event came from the drag and one from Back returning to the stored level, so listeners
    // hear of the undo too.
    EXPECT_EQ(mainEvents, 2);
    EXPECT_EQ(dialogsEvents, 0);

    window.Activate();
    window.audioOptions.dialogsSlider->SetValue(0.3f);
    // Set to the opposite of the stored choice, so that Save has a real change to write.
    window.audioOptions.muteOperator->SetIsOn(!Player().options.audio.muteOperator);
    const bool mute = window.audioOptions.muteOperator->isOn();
    window.Save();
    EXPECT_FALSE(window.IsActive());
    EXPECT_FLOAT_EQ(Player().options.audio.dialogs, 0.3f);
    EXPECT_EQ(Player().options.audio.muteOperator, mute);
    // Back after Save has nothing to undo.
    window.Activate();
    window.Back();
    EXPECT_FLOAT_EQ(AudioMixer::dialogs(), 0.3f);
    // The single event is the drag to 0.3; saving, reopening and going back raised no further one.
    EXPECT_EQ(dialogsEvents, 1);
}

TEST_F(OptionsPanelTest, ResetsGiveTheDefaultsAndOnlyTheDialogResetsTheLanguage) {
    Player().options.audio.main = 0.1f;
    Player().options.controls.up = 'k';
    // The mixer takes over the 0.1 first, so the reset has to change the sounding level as well as
    // the stored one.
    AudioMixer::LoadFromConfig();
    // A language other than the one the dialog resets to is needed to tell the two kinds of reset
    // apart.
    LEManager::SetCurrentLocSet("pl-PL");
    ASSERT_EQ(LEManager::CurrentLocSet(), "pl-PL");

    window.resetPanel.Show();
    window.resetPanel.ResetData();
    EXPECT_FALSE(window.resetPanel.panel->activeSelf());
    EXPECT_EQ(Player().options.controls.up, ControlsOptions().up);
    EXPECT_FLOAT_EQ(AudioMixer::main(), AudioOptions().main);
    EXPECT_EQ(LEManager::CurrentLocSet(), "pl-PL");

    // The first reset already restored this key, so it is changed again to show that the second
    // one acts.
    Player().options.controls.up = 'k';
    // This call only opens the question; the values change when the confirmation button is
    // pressed.
    window.ResetToDefault();
    ASSERT_TRUE(PopUpWindow::IsPopUpWindowActive());
    PopUpWindow::Variables()->confirmationButton->Press();
    EXPECT_EQ(Player().options.controls.up, ControlsOptions().up);
    EXPECT_EQ(LEManager::CurrentLocSet(), "en-US");
}

TEST_F(OptionsPanelTest, AKeyButtonTakesTheNextKeyAndEscapeKeepsTheBinding) {
    window.Activate();
    window.ShowPage(3);
    ControlsButton& up = window.controlsOptions.upBtn;
    ASSERT_EQ(up.GetKeyInt(), Player().options.controls.up);
    up.button->Press();
    EXPECT_TRUE(up.setting);
    EXPECT_TRUE(window.controlsOptions.changeKeyInfo->activeSelf());
    // Escape ends the waiting state and is not itself taken as the new key.
    Press("Escape");
    EXPECT_FALSE(up.setting);
    EXPECT_FALSE(window.controlsOptions.changeKeyInfo->activeSelf());
    EXPECT_EQ(up.GetKeyInt(), Player().options.controls.up);

    up.button->Press();
    Press("F3");
    EXPECT_EQ(up.GetKeyInt(), 284);
    EXPECT_EQ(up.text->text, "F3");
    // Keys count only while a button waits.
    Press("k");
    EXPECT_EQ(up.GetKeyInt(), 284);
    window.Save();
    // The button holds the new key while the window is open, and Save carries it into the player's
    // options.
    EXPECT_EQ(Player().options.controls.up, 284);
}

// The slider runs from 0 to 1 and the speed is 5 + 30 * value: speed 20 shows as (20 - 5) / 30 =
// 0.5, and the slider at 1 gives 35. The keyboard speed is shown unscaled, on a slider that ends
// at 10.
TEST_F(OptionsPanelTest, TheMouseSliderStandsForScrollSpeedsFrom5To35) {
    ControlsOptions o;
    o.scrollSpeed = 20;
    o.keyboardSpeed = 4;
    window.controlsOptions.Activate(o);
    EXPECT_FLOAT_EQ(window.controlsOptions.mouseSpeedSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(window.controlsOptions.keyboardMovementSpeed->value(), 4);
    EXPECT_FLOAT_EQ(window.controlsOptions.keyboardMovementSpeed->maxValue, 10);
    window.controlsOptions.mouseSpeedSlider->SetValue(1);
    window.controlsOptions.Confirm(o);
    EXPECT_FLOAT_EQ(o.scrollSpeed, 35);
}

TEST(GraphicsOptionsTest, DeviceScore) {
    // Each device lists graphics memory, main memory, processor count and processor frequency. The
    // last two rows score 0 despite 16 processors at 3000 MHz, so a strong processor does not make
    // up for too little memory of either kind.
    struct Case {
        DeviceFacts device;
        int score;
    } cases[] = {
        {{4096, 32000, 8, 2600}, 1},  // 8 processors are not more than 8, 2600 MHz is below 2601
        {{4096, 32000, 9, 2600}, 2},
        {{4096, 32000, 8, 2601}, 2},
        {{4096, 16000, 16, 3000}, 1},  // memory must be above 16000
        {{3000, 32000, 4, 1500}, 0},
        {{2000, 32000, 16, 3000}, 0},
        {{8000, 8000, 16, 3000}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphicsOptionsPanel::GetSystemScore(c.device), c.score)
            << c.device.graphicsMemoryMb << " " << c.device.processorCount << " " << c.device.processorFrequencyMhz;
}

TEST(GraphicsOptionsTest, ResolutionsOfAtLeast800x600OnceEachElseAll) {
    using R = engine::Resolution;
    // 1024 by 599 is dropped for its height alone, the 144 Hz entry repeats a size already listed,
    // and the rest keep the order in which they came.
    EXPECT_EQ(OptionsDropdownsValues::Resolutions({R{1920, 1080, 60}, R{640, 480, 60}, R{1920, 1080, 144},
                                                   R{800, 600, 60}, R{1024, 599, 60}}),
              (std::vector<std::pair<int, int>>{{1920, 1080}, {800, 600}}));
    // When no size is large enough the list comes back whole, and sizes that differ only in
    // refresh rate are then not merged.
    EXPECT_EQ(OptionsDropdownsValues::Resolutions({R{640, 480, 60}, R{640, 480, 75}}),
              (std::vector<std::pair<int, int>>{{640, 480}, {640, 480}}));
    // A value no entry has selects the last entry.
    EXPECT_EQ(OptionsDropdownsValues::GetIndex(OptionsDropdownsValues::aaMode, 2), 1);
    EXPECT_EQ(OptionsDropdownsValues::GetIndex(OptionsDropdownsValues::aaMode, 16), 3);
    EXPECT_EQ(OptionsDropdownsValues::GetResolutionIndex({{800, 600}, {1920, 1080}}, 1, 1), 1);
}

TEST_F(OptionsPanelTest, EverySwitchShowsWhetherItIsOn) {
    switchlook::ExpectEverySwitchShowsWhetherItIsOn(*canvas);
}

TEST_F(OptionsPanelTest, VsyncAndAFixedFrameRateExcludeEachOther) {
    GraphicsOptions g;
    g.vsync = false;
    g.fpsTarget = 60;
    window.graphicsOptions.Activate(g);
    auto& fps = *window.graphicsOptions.targetFps;
    auto& vsync = *window.graphicsOptions.vsyncTogle;
    EXPECT_EQ(fps.value(), 2);
    // Each control changes the other: switching vsync on moves the frame rate list to entry 0, and
    // picking a fixed rate switches vsync off.
    vsync.SetIsOn(true);
    EXPECT_EQ(fps.value(), 0);  // "None"
    EXPECT_TRUE(vsync.isOn());
    fps.SetValue(3);  // 120
    EXPECT_FALSE(vsync.isOn());
    vsync.SetIsOn(true);
    // Entry 0 means no fixed rate, so choosing it does not switch vsync off.
    fps.SetValue(0);
    EXPECT_TRUE(vsync.isOn());
    // The page shows its choices only: Save leaves the graphics options.
    const GraphicsOptions before = Player().options.graphics;
    window.Activate();
    window.graphicsOptions.quality->SetValue(0);
    window.Save();
    EXPECT_EQ(Player().options.graphics.qualityLevel, before.qualityLevel);
}

TEST_F(OptionsPanelTest, SavingTheGameplayPageReportsTheOrientationAndAppliesTheFrameRate) {
    // List entry 0 is landscape, stored as 3, and entry 1 is portrait, stored as 1. The first
    // event ends in 1 when the orientation stayed the same, the second in 1 when landscape was
    // chosen. So stored 3 with entry 1 reports 0 and 0, while a stored 0 has nothing to differ
    // from and reports 1 for the first.
    struct Case {
        const char* what;
        int stored, listValue;
        bool limit30;
        std::vector<std::string> events;
        int orientation, frameRate;
    } cases[] = {
        {"unchanged landscape", 3, 0, true,
         {"Orientation/Change/Change/1", "Orientation/Change/Landscape/1"}, 3, 30},
        {"landscape to portrait", 3, 1, false,
         {"Orientation/Change/Change/0", "Orientation/Change/Landscape/0"}, 1, 60},
        {"not yet known counts as no change", 0, 1, true,
         {"Orientation/Change/Change/1", "Orientation/Change/Landscape/0"}, 1, 30},
    };
    for (const Case& c : cases) {
        analytics.events.clear();
        Player().options.graphics.screenOrientation = c.stored;
        // Cleared for every case, so that each one shows Confirm setting it again.
        Player().options.gameplay.orientationWasDetermined = false;
        window.gameplayOptions.Activate(Player().preferredLanguage);
        // The controls are set after Activate, which fills the page from the stored options.
        window.gameplayOptions.landscapeMode->SetValue(c.listValue);
        window.gameplayOptions.limit30Fps->SetIsOn(c.limit30);
        window.gameplayOptions.Confirm();
        EXPECT_EQ(analytics.events, c.events) << c.what;
        EXPECT_EQ(Player().options.graphics.screenOrientation, c.orientation) << c.what;
        EXPECT_TRUE(Player().options.gameplay.orientationWasDetermined) << c.what;
        EXPECT_EQ(static_cast<int>(engine::Screen::orientation()), c.orientation) << c.what;
        EXPECT_EQ(engine::Time::targetFrameRate(), c.frameRate) << c.what;
    }
}

TEST_F(OptionsPanelTest, InAGameTheLanguageAndOrientationRowsAreHiddenYetSaved) {
    GameplayOptionsPanel& page = window.gameplayOptions;
    window.Activate();
    EXPECT_TRUE(page.languageRow->activeSelf());
    EXPECT_TRUE(page.landscapeRow->activeSelf());
    EXPECT_FALSE(page.removeMinorRoadsRow->activeSelf());
    window.Close();

    inGame = true;
    // Stored as landscape, so that the portrait chosen below is a real change.
    Player().options.graphics.screenOrientation = 3;
    window.Activate();
    EXPECT_FALSE(page.languageRow->activeSelf());
    EXPECT_FALSE(page.landscapeRow->activeSelf());
    EXPECT_TRUE(page.facilityRangeRow->activeSelf());
    // The row is hidden but its list still holds a value, and Save writes that value like any
    // other.
    page.landscapeMode->SetValue(1);
    page.controlTypes->SetValue(1);
    window.Save();
    EXPECT_EQ(Player().options.graphics.screenOrientation, 1);
    EXPECT_EQ(Player().preferredControlsType, MobileControlsType::Classic);
    EXPECT_EQ(Player().preferredLanguage, LEManager::CurrentLocSet());
}

}  // namespace
