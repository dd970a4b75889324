#pragma once
// The options window: graphics, audio, gameplay and key-binding pages with
// Save, Back and Reset. Volumes act while a slider moves (the process-wide
// AudioMixer), Save keeps them, Back returns to the saved ones; the other
// settings act on Save. One window, kept with the scene loader, serves the
// main menu and the escape menu.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/PlayerConfig.h"
#include "engine/core/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
class Button;
class Dropdown;
class Slider;
class Text;
class Toggle;
class Widget;
}  // namespace engine

class ControlsOptionsPanel;
class OptionsPanel;

// The (text, value) tables of the graphics lists; texts are key suffixes.
struct OptionsDropdownsValues {
    using Table = std::vector<std::pair<std::string, int>>;
    static const Table fullscreenModes, aaMode, targetFps, quality;

    // The screen's resolutions of at least 800x600, each size once (the
    // first); all of them, duplicates included, when none is that large.
    static std::vector<std::pair<int, int>> Resolutions(const std::vector<engine::Resolution>& modes);
    static std::vector<std::pair<int, int>> resolutions();
    // The first entry with the value; the last index when none has it.
    static int GetIndex(const Table& table, int value);
    static int GetResolutionIndex(const std::vector<std::pair<int, int>>& list, int width, int height);
    static std::string TranslateOption(const std::string& text);
    static std::string TranslateFpsOption(const std::string& text);
};

// The machine as the default graphics quality reads it.
struct DeviceFacts {
    int graphicsMemoryMb = 0, systemMemoryMb = 0, processorCount = 0, processorFrequencyMhz = 0;
    static DeviceFacts OfThisMachine();
};

class GraphicsOptionsPanel {
public:
    std::shared_ptr<engine::Dropdown> resolution, fullscreenMode, quality, antiAliasing, targetFps;
    std::shared_ptr<engine::Toggle> vsyncTogle;
    std::vector<std::pair<int, int>> shownResolutions;

    void Init();
    void Reinit();
    void Activate(const GraphicsOptions& options);
    void VsyncChanged(bool on);
    void TargetFpsChanged(int index);
    // The page's choices are shown only; nothing is written back.
    void Confirm(GraphicsOptions& /*options*/) {}

    static void SetDefaultGraphicOptions(GraphicsOptions& options);
    static int GetSystemScore();
    static int GetSystemScore(const DeviceFacts& device);
};

// The page's analytics report: category, action, label, value.
using OptionsAnalyticsEvent = std::function<void(const std::string&, const std::string&, const std::string&, int)>;

class GameplayOptionsPanel {
public:
    static constexpr const char* LANGUAGE_WITH_FLAG_FORMAT = "<voffset=0.35em><sprite name=\"{0}\"></voffset>{1}";

    std::shared_ptr<engine::Toggle> tutorialsToggle, cutscenesToggle, subtitles, hidePathToggle, showBuildings3dToggle,
        imperialUnits, limit30Fps, searchArea, unitStatus, facilityRange, removeMinorRoadsToggle;
    std::shared_ptr<engine::Dropdown> language, controlTypes, landscapeMode;
    // The rows that hold them (shown and hidden as whole rows).
    std::shared_ptr<engine::Widget> languageRow, landscapeRow, removeMinorRoadsRow, facilityRangeRow;
    // (display text, currently supported) per language file.
    std::vector<std::pair<std::string, bool>> languageList;
    // Whether the flag set has a sprite of that language code (none packaged).
    std::function<bool(const std::string&)> hasFlag;
    // Whether a game is loaded, and whether the screen is portrait now.
    std::function<bool()> gameLoaded, isPortrait;

    void Init();
    std::vector<std::pair<std::string, bool>> GetLanguagesList() const;
    void InitControlTypeDropdown();
    void InitLandscapeModeDropdown();
    void Activate(const std::string& languageCode);
    void Confirm();
    void DisableCurrentlyUnsupportedLanguages();
    void Shown();
};

// One key binding's button: a click waits for the next key; Escape cancels.
class ControlsButton {
public:
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Text> text;
    // The key in the settings' own numbering.
    int32_t currentButton = 0;
    ControlsOptionsPanel* parent = nullptr;
    bool setting = false;

    void Init(ControlsOptionsPanel* page);
    void Activate(int32_t key) { SetCurrentButton(key); }
    void SetCurrentButton(int32_t key);
    int32_t GetKeyInt() const { return currentButton; }
    void StartSetting();
    void EndSetting();
    // A key pressed while waiting (the engine's code).
    void OnKey(engine::KeyCode key);
    static std::string KeyName(int32_t setting);
};

class ControlsOptionsPanel {
public:
    static constexpr float SCROLL_MIN = 5, SCROLL_MAX = 35, KEYBOARD_SPEED_MIN = 1, KEYBOARD_SPEED_MAX = 10;

    ControlsButton upBtn, downBtn, leftBtn, rightBtn, speed1Btn, speed2Btn, speed3Btn, speed4Btn, pauseBtn, patrolBtn,
        goToBaseBtn, goToAssignedPlaceBtn, showManagementBtn, bossModeBtn;
    bool hasGoToAssignedPlace = true;
    std::shared_ptr<engine::Slider> mouseSpeedSlider, keyboardMovementSpeed;
    std::shared_ptr<engine::Widget> changeKeyInfo;

    void Init();
    void Activate(const ControlsOptions& options);
    void Confirm(ControlsOptions& options);
    void ShowChangeKeyInfo(bool on);
    // Hands the frame's pressed keys to the waiting button.
    void Update();
    std::vector<ControlsButton*> Buttons();
};

class AudioOptionsPanel {
public:
    std::shared_ptr<engine::Slider> mainSlider, backgroundSlider, ambientSlider, dialogsSlider;
    std::shared_ptr<engine::Toggle> muteOperator;

    void Init();
    void Activate();
    void Confirm();
    void Discard();
};

class ResetPanel {
public:
    std::shared_ptr<engine::Widget> panel;
    std::shared_ptr<engine::Button> resetBtn, cancelBtn;
    OptionsPanel* parent = nullptr;

    void Init(OptionsPanel* window);
    void Show();
    void Cancel();
    void ResetData();
};

class OptionsPanel {
public:
    std::shared_ptr<engine::Button> saveBtn, resetBtn, backBtn;
    GraphicsOptionsPanel graphicsOptions;
    AudioOptionsPanel audioOptions;
    GameplayOptionsPanel gameplayOptions;
    ControlsOptionsPanel controlsOptions;
    ResetPanel resetPanel;
    std::shared_ptr<engine::Widget> canvasObject;
    engine::Widget* sceneLoaderCanvas = nullptr;
    std::shared_ptr<engine::Widget> objToActivate;
    // The pages and their tab buttons, in the order graphics, audio, gameplay, controls.
    std::vector<std::shared_ptr<engine::Widget>> pages;
    std::vector<std::shared_ptr<engine::Button>> tabs;

    bool IsActive() const { return active_; }
    // Builds the window's widgets under `canvas` ("OptionsWindow").
    void Build(engine::Widget& canvas);
    void Start();
    void Activate();
    void Activate(std::shared_ptr<engine::Widget> object);
    void Save();
    void Close();
    void Back();
    void ResetToDefault();
    void ResetData();
    void ShowPage(std::size_t index);
    void Update() { if (active_) controlsOptions.Update(); }

private:
    void BuildTabs(engine::Widget& window);
    void BuildSettingPages(engine::Widget& window);
    std::shared_ptr<engine::Widget> BuildControlsPage(engine::Widget& window);
    void BuildButtons(engine::Widget& window);

    bool active_ = false;
};
