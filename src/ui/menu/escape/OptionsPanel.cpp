/*
 * Carries the player's settings between Config's playerConfig and the widgets of the options
 * window. Start wires the buttons and fills the lists, Activate copies the stored values into the
 * widgets, and Save has the audio, gameplay and controls pages write back before the config is
 * saved. Stored values are shown through setters that do not notify, so opening the window does
 * not fire the change handlers. Key bindings wait in their buttons until Save, while volumes live
 * in AudioMixer and act at once, which is why Back has to reload them.
 */
#include "ui/menu/escape/OptionsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <thread>

#include "app/state/GameStateServices.h"
#include "app/KeySetting.h"
#include "app/state/LEManager.h"
#include "app/audio/AudioMixer.h"
#include "app/config/Config.h"
#include "app/config/DevConfig.h"
#include "city/view/ViewData.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/game/LevelDataHelper.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"
#include "ui/toolkit/popup/PopUpWindow.h"

using engine::Log;

namespace {
std::string T(std::string_view key) { return LEManager::Get(key); }

// The notifying setter would run the toggle's listeners, so merely showing a stored value would
// act like a change by the player.
void SetToggle(const std::shared_ptr<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}
// Callers pass the stored value as fallback, so a page without this toggle writes back what was
// there.
bool IsOn(const std::shared_ptr<engine::Toggle>& toggle, bool fallback) { return toggle ? toggle->isOn() : fallback; }
// A missing list reads as 0, its first entry: landscape for the orientation, Modern for the
// control type.
int ValueOf(const std::shared_ptr<engine::Dropdown>& list) { return list ? list->value() : 0; }
// The refresh brings the caption in line even when the texts were refilled but the index stayed
// the same.
void Select(const std::shared_ptr<engine::Dropdown>& list, int index) {
    if (!list) return;
    list->SetValueWithoutNotify(index);
    list->RefreshShownValue();
}
// Clearing first lets a page refill its lists on each opening without piling up duplicates. A
// text's position becomes the index that the page later selects or reads, so the order must match
// the table or vector behind it.
void Fill(const std::shared_ptr<engine::Dropdown>& list, const std::vector<std::string>& texts) {
    if (!list) return;
    list->ClearOptions();
    list->AddOptions(texts);
}
}  // namespace

// ---- OptionsDropdownsValues -------------------------------------------------------------

const OptionsDropdownsValues::Table OptionsDropdownsValues::fullscreenModes = {
    {"Fullscreen", 1}, {"Window", 3}, {"Maximized window", 2}};
// The values are sample counts, not list positions, so GetIndex has to translate them: 4 samples
// stand at index 2.
const OptionsDropdownsValues::Table OptionsDropdownsValues::aaMode = {
    {"Disabled", 0}, {"2x MSAA", 2}, {"4x MSAA", 4}, {"8x MSAA", 8}};
// TargetFpsChanged relies on the entry without a limit not being above 0. That entry must also
// stay first, as TranslateFpsOption finds it by position.
const OptionsDropdownsValues::Table OptionsDropdownsValues::targetFps = {{"None", -1}, {"30", 30}, {"60", 60}, {"120", 120}};
// Value and position must stay equal here, since GraphicsOptionsPanel::Activate uses the quality
// level directly as list index.
const OptionsDropdownsValues::Table OptionsDropdownsValues::quality = {{"Low", 0}, {"Medium", 1}, {"High", 2}};

// Keeps the order in which the modes come: 640x480, 1920x1080, 1920x1080 and 1280x720 give
// 1920x1080 and 1280x720.
std::vector<std::pair<int, int>> OptionsDropdownsValues::Resolutions(const std::vector<engine::Resolution>& modes) {
    std::vector<std::pair<int, int>> kept;
    for (const engine::Resolution& m : modes) {
        // One short side is enough to drop a mode: 1024x500 goes although its width would do.
        if (m.width < 800 || m.height < 600) continue;
        const std::pair<int, int> size{m.width, m.height};
        if (std::find(kept.begin(), kept.end(), size) == kept.end()) kept.push_back(size);
    }
    if (!kept.empty()) return kept;
    for (const engine::Resolution& m : modes) kept.emplace_back(m.width, m.height);
    return kept;
}

std::vector<std::pair<int, int>> OptionsDropdownsValues::resolutions() { return Resolutions(engine::Screen::resolutions()); }

// Window mode 3 gives index 1, because that table is ordered for display and not by value. A
// target of 144 is not in its table and shows as 120, the last row; an empty table gives -1.
int OptionsDropdownsValues::GetIndex(const Table& table, int value) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].second == value) return static_cast<int>(i);
    return static_cast<int>(table.size()) - 1;
}

// Both sides must match exactly. A stored size that the screen does not offer shows as the last
// entry, and an empty list gives -1.
int OptionsDropdownsValues::GetResolutionIndex(const std::vector<std::pair<int, int>>& list, int width, int height) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].first == width && list[i].second == height) return static_cast<int>(i);
    return static_cast<int>(list.size()) - 1;
}

// The table text doubles as a key suffix: Low is looked up as text.descriptions.Settings_Low, so
// changing a table text changes the key too.
std::string OptionsDropdownsValues::TranslateOption(const std::string& text) {
    return T("text.descriptions.Settings_" + text);
}

// Numbers such as 30 and 60 pass unchanged; the first row, None, is the one that goes through
// translation.
std::string OptionsDropdownsValues::TranslateFpsOption(const std::string& text) {
    return text == targetFps.front().first ? TranslateOption(text) : text;
}

// ---- GraphicsOptionsPanel ------------------------------------------------------------------

DeviceFacts DeviceFacts::OfThisMachine() {
    DeviceFacts d;
    d.systemMemoryMb = engine::SystemInfo::systemMemorySize();
    // hardware_concurrency may return 0 when the count cannot be told. The frequency likewise
    // stays 0 if the file cannot be opened or has no matching line.
    d.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    // The first processor's clock as the system reports it; the graphics
    // memory cannot be asked of the renderer, so it counts as unknown (0).
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        // atoi skips the blank after the colon and stops at the decimal point, so 2600.987 becomes
        // 2600.
        if (colon != std::string::npos) d.processorFrequencyMhz = std::atoi(line.c_str() + colon + 1);
        break;
    }
    return d;
}

// The result is an index into the quality table. 2 needs graphics memory, system memory and either
// many processors or a fast clock; missing one of the low limits is enough for 0. With 3000 MB of
// graphics memory, 4 processors at 2000 MHz and 12000 MB of system memory a device gets 1.
// Graphics memory of 0, an unknown amount, gives 0 whatever the rest says.
int GraphicsOptionsPanel::GetSystemScore(const DeviceFacts& d) {
    if (d.graphicsMemoryMb >= 4001 && (d.processorCount > 8 || d.processorFrequencyMhz >= 2601) &&
        d.systemMemoryMb > 16000)
        return 2;
    // A slow clock counts against the device just together with few processors: 4 at 1500 MHz
    // fail, 6 at 1500 MHz do not. Exactly 8000 MB of system memory still falls here.
    if (d.graphicsMemoryMb < 2001 || (d.processorCount <= 4 && d.processorFrequencyMhz < 1501) ||
        d.systemMemoryMb <= 8000)
        return 0;
    return 1;
}

int GraphicsOptionsPanel::GetSystemScore() { return GetSystemScore(DeviceFacts::OfThisMachine()); }

// At level 2 the anti-aliasing that came in is left as it was; at 0 or 1 it becomes 0, the
// Disabled row.
void GraphicsOptionsPanel::SetDefaultGraphicOptions(GraphicsOptions& options) {
    options.qualityLevel = GetSystemScore();
    if (options.qualityLevel <= 1) options.antiAliasing = 0;
}

// Dropping the old listeners lets Init run again without handling one change twice. The new ones
// hold this, so the page must not move or be destroyed while the widgets can still notify.
void GraphicsOptionsPanel::Init() {
    Reinit();
    if (targetFps) {
        targetFps->onValueChanged.RemoveAllListeners();
        targetFps->onValueChanged.AddListener([this](int index) { TargetFpsChanged(index); });
    }
    if (vsyncTogle) {
        vsyncTogle->onValueChanged.RemoveAllListeners();
        vsyncTogle->onValueChanged.AddListener([this](bool on) { VsyncChanged(on); });
    }
}

// Runs on each opening, so the texts follow the current language and the sizes the current screen.
// shownResolutions is kept because Activate looks up the stored size in it; its order and the
// list's must agree.
void GraphicsOptionsPanel::Reinit() {
    shownResolutions = OptionsDropdownsValues::resolutions();
    std::vector<std::string> texts;
    for (const auto& [w, h] : shownResolutions) texts.push_back(std::to_string(w) + "x" + std::to_string(h));
    Fill(resolution, texts);
    auto translated = [](const OptionsDropdownsValues::Table& table, auto translate) {
        std::vector<std::string> out;
        for (const auto& entry : table) out.push_back(translate(entry.first));
        return out;
    };
    Fill(fullscreenMode, translated(OptionsDropdownsValues::fullscreenModes, OptionsDropdownsValues::TranslateOption));
    Fill(antiAliasing, translated(OptionsDropdownsValues::aaMode, OptionsDropdownsValues::TranslateOption));
    Fill(quality, translated(OptionsDropdownsValues::quality, OptionsDropdownsValues::TranslateOption));
    Fill(targetFps, translated(OptionsDropdownsValues::targetFps, OptionsDropdownsValues::TranslateFpsOption));
}

// Reinit has to come first, since it clears the lists and a selection made before it would be
// lost.
void GraphicsOptionsPanel::Activate(const GraphicsOptions& options) {
    Reinit();
    Select(resolution, OptionsDropdownsValues::GetResolutionIndex(shownResolutions, options.width, options.height));
    Select(fullscreenMode, OptionsDropdownsValues::GetIndex(OptionsDropdownsValues::fullscreenModes, options.screenMode));
    const int qualityCount = static_cast<int>(OptionsDropdownsValues::quality.size());
    // A level outside the table, such as -1 or 5, shows as the last row, index 2.
    Select(quality, options.qualityLevel >= 0 && options.qualityLevel < qualityCount ? options.qualityLevel
                                                                                     : qualityCount - 1);
    Select(antiAliasing, OptionsDropdownsValues::GetIndex(OptionsDropdownsValues::aaMode, options.antiAliasing));
    SetToggle(vsyncTogle, options.vsync);
    Select(targetFps, OptionsDropdownsValues::GetIndex(OptionsDropdownsValues::targetFps, options.fpsTarget));
}

// Vsync and a frame rate target exclude each other. Turning vsync on selects None; if that
// notifies, TargetFpsChanged sees -1, which is not above 0, and leaves vsync alone, so the two
// handlers do not chase each other.
void GraphicsOptionsPanel::VsyncChanged(bool on) {
    if (!on || !targetFps) return;
    targetFps->SetValue(OptionsDropdownsValues::GetIndex(OptionsDropdownsValues::targetFps, -1));
}

// A positive target turns vsync off, and VsyncChanged returns at once for off. The range check
// keeps an index such as -1 from reading outside the table.
void GraphicsOptionsPanel::TargetFpsChanged(int index) {
    const auto& table = OptionsDropdownsValues::targetFps;
    if (index < 0 || index >= static_cast<int>(table.size())) return;
    if (table[static_cast<std::size_t>(index)].second > 0 && vsyncTogle) vsyncTogle->SetIsOn(false);
}

// ---- GameplayOptionsPanel -------------------------------------------------------------------

std::vector<std::pair<std::string, bool>> GameplayOptionsPanel::GetLanguagesList() const {
    std::vector<std::pair<std::string, bool>> list;
    for (const auto& file : LEManager::GetLanguageFiles()) {
        if (!file) continue;
        std::string text = file->name;
        // Without the hasFlag hook the plain name is shown. Otherwise {0} in the format becomes
        // the code and {1} the name; DisableCurrentlyUnsupportedLanguages later searches item
        // names for this finished text.
        if (hasFlag && hasFlag(file->code)) {
            text = LANGUAGE_WITH_FLAG_FORMAT;
            text.replace(text.find("{0}"), 3, file->code);
            text.replace(text.find("{1}"), 3, file->name);
        }
        list.emplace_back(text, file->isCurrentlySupported);
    }
    return list;
}

// languageList is kept because its support flags are needed again once the list is open.
void GameplayOptionsPanel::Init() {
    languageList = GetLanguagesList();
    std::vector<std::string> texts;
    for (const auto& entry : languageList) texts.push_back(entry.first);
    Fill(language, texts);
    if (removeMinorRoadsRow) removeMinorRoadsRow->SetActive(false);
    InitControlTypeDropdown();
    InitLandscapeModeDropdown();
}

// Confirm reads index 1 as Classic and the rest as Modern, so the order of the texts is fixed.
void GameplayOptionsPanel::InitControlTypeDropdown() {
    Fill(controlTypes, {T("text.descriptions.Default"), T("text.descriptions.Classic")});
}

void GameplayOptionsPanel::InitLandscapeModeDropdown() {
    Fill(landscapeMode, {T("text.descriptions.Landscape"), T("text.descriptions.Portrait")});
}

// Refills the two translated lists before selecting in them, then shows the stored values without
// notifying.
void GameplayOptionsPanel::Activate(const std::string& languageCode) {
    InitControlTypeDropdown();
    InitLandscapeModeDropdown();
    const PlayerConfig& player = Config::instance().playerConfig;
    const GameplayOptions& g = player.options.gameplay;
    SetToggle(tutorialsToggle, g.runTutorials);
    SetToggle(cutscenesToggle, g.runCutscenes);
    SetToggle(hidePathToggle, g.hidePath);
    SetToggle(showBuildings3dToggle, g.showBuildings3d);
    SetToggle(searchArea, player.display.searchAreasEnable);
    SetToggle(unitStatus, player.display.extraUnitInfoEnable);
    SetToggle(facilityRange, player.display.facilityRange);
    SetToggle(subtitles, g.showCaptionsInCutscenes);
    SetToggle(imperialUnits, g.useImperialUnitsInWeather);
    SetToggle(limit30Fps, g.limit30FPS);
    // The gameLoaded hook decides when it is set; otherwise present level data counts as a running
    // game. During a game the language and orientation rows are hidden, but their lists still hold
    // the current values, which Confirm reads back.
    const bool inMenu = !(gameLoaded ? gameLoaded() : LevelDataHelper::GetLevelData() != nullptr);
    if (landscapeRow) landscapeRow->SetActive(inMenu);
    if (languageRow) languageRow->SetActive(inMenu);
    // Three sources in order: the page's own hook, the one from DevConfig, then the screen itself.
    const auto& portraitSource = DevConfig::IsCurrentOrientationPortrait();
    const bool portrait = isPortrait ? isPortrait() : (portraitSource ? portraitSource() : engine::Screen::IsPortrait());
    Select(landscapeMode, portrait ? 1 : 0);
    Select(language, LEManager::GetFileIndex(languageCode));
    Select(controlTypes, player.preferredControlsType != MobileControlsType::Modern ? 1 : 0);
    Shown();
}

void GameplayOptionsPanel::Shown() {
    if (facilityRangeRow) facilityRangeRow->SetActive(true);
}

// Writes the widgets into the config and applies them at once; saving the config is left to
// OptionsPanel::Save.
void GameplayOptionsPanel::Confirm() {
    PlayerConfig& player = Config::instance().playerConfig;
    GameplayOptions& g = player.options.gameplay;
    g.runTutorials = IsOn(tutorialsToggle, g.runTutorials);
    g.runCutscenes = IsOn(cutscenesToggle, g.runCutscenes);
    g.hidePath = IsOn(hidePathToggle, g.hidePath);
    g.showBuildings3d = IsOn(showBuildings3dToggle, g.showBuildings3d);
    g.showCaptionsInCutscenes = IsOn(subtitles, g.showCaptionsInCutscenes);
    g.useImperialUnitsInWeather = IsOn(imperialUnits, g.useImperialUnitsInWeather);
    g.limit30FPS = IsOn(limit30Fps, g.limit30FPS);

    // Orientation: the list's 0 is landscape left, 1 portrait.
    const int portraitCode = static_cast<int>(engine::ScreenOrientation::Portrait);
    const int landscapeCode = static_cast<int>(engine::ScreenOrientation::LandscapeLeft);
    const int chosen = ValueOf(landscapeMode) == 1 ? portraitCode : landscapeCode;
    int& stored = player.options.graphics.screenOrientation;
    // Has to be worked out before stored is overwritten. A stored code other than these two does
    // not count as a change.
    const bool changed = (stored == landscapeCode || stored == portraitCode) && stored != chosen;
    stored = chosen;
    MenuServices::Analytics().ReportEvent("Orientation", "Change", "Change", changed ? 0 : 1);
    MenuServices::Analytics().ReportEvent("Orientation", "Change", "Landscape", chosen != portraitCode ? 1 : 0);
    g.orientationWasDetermined = true;
    DeviceOrientationManager::ForceOrientation(static_cast<engine::ScreenOrientation>(chosen));

    engine::Time::SetTargetFrameRate(g.limit30FPS ? 30 : 60);

    player.display.searchAreasEnable = IsOn(searchArea, player.display.searchAreasEnable);
    player.display.extraUnitInfoEnable = IsOn(unitStatus, player.display.extraUnitInfoEnable);
    player.display.facilityRange = IsOn(facilityRange, player.display.facilityRange);
    ViewData::ChangeLayerVisibility(MapLayer::FACILITY_RANGE, player.display.facilityRange);

    const auto& files = LEManager::GetLanguageFiles();
    const int index = ValueOf(language);
    // An index outside the files or a null entry leaves the language as it is.
    if (index >= 0 && index < static_cast<int>(files.size()) && files[static_cast<std::size_t>(index)]) {
        const std::string code = files[static_cast<std::size_t>(index)]->code;
        LEManager::SetCurrentLocSet(code);
        // The preference is stored after asking which set is current, so a language that did not
        // take effect is not remembered.
        if (LEManager::CurrentLocSet() == code) player.preferredLanguage = code;
    }
    player.preferredControlsType = ValueOf(controlTypes) == 1 ? MobileControlsType::Classic : MobileControlsType::Modern;
    ViewData::ChangeLayerVisibility(MapLayer::EXTRA_UNIT_INFO, player.display.extraUnitInfoEnable);
    ViewData::ChangeLayerVisibility(MapLayer::SEARCH_AREAS, player.display.searchAreasEnable);
}

// Returns without effect unless the list exists under the expected name. For an unsupported
// language the first item whose name contains its display text is made non-interactable. Standard
// exceptions are logged and go no further.
void GameplayOptionsPanel::DisableCurrentlyUnsupportedLanguages() {
    try {
        if (!language) return;
        std::shared_ptr<engine::Widget> list = language->list();
        if (!list || list->name != "Dropdown List") return;
        std::vector<engine::Selectable*> items;
        for (const auto& child : list->children())
            if (auto* item = dynamic_cast<engine::Selectable*>(child.get())) items.push_back(item);
        for (const auto& [text, supported] : languageList) {
            if (supported) continue;
            for (engine::Selectable* item : items)
                if (item->name.find(text) != std::string::npos) {
                    item->interactable = false;
                    break;
                }
        }
    } catch (const std::exception& e) {
        Log::Error("try catch GameplayOptionsPanel");
        Log::Error("probly obb dowload case");
        Log::Exception(e);
    }
}

// ---- ControlsButton, ControlsOptionsPanel --------------------------------------------------

std::string ControlsButton::KeyName(int32_t setting) {
    // A key without an engine name is shown by its settings number, so the caption is not blank.
    const std::string name = engine::Input::KeyName(KeyFromSetting(setting));
    return name.empty() ? std::to_string(setting) : name;
}

// The page must outlive its buttons' clicks: parent is a plain pointer and the handler holds this.
void ControlsButton::Init(ControlsOptionsPanel* page) {
    parent = page;
    if (button) ButtonAssignment::Assign(*button, [this] { StartSetting(); });
}

// Changes just this button. The config gets the key when the page's Confirm reads it, so leaving
// with Back drops it.
void ControlsButton::SetCurrentButton(int32_t key) {
    currentButton = key;
    if (text) text->SetText(KeyName(key));
}

void ControlsButton::StartSetting() {
    setting = true;
    if (parent) parent->ShowChangeKeyInfo(true);
}

void ControlsButton::EndSetting() {
    setting = false;
    if (parent) parent->ShowChangeKeyInfo(false);
}

void ControlsButton::OnKey(engine::KeyCode key) {
    if (!setting) return;
    // Escape cancels; a key the settings cannot number keeps the binding too.
    if (key != engine::Input::KeyFromName("Escape")) {
        // This local hides the member of the same name; a negative number means the key has none.
        // EndSetting afterwards clears the member, the waiting flag.
        const int32_t setting = SettingFromKey(key);
        if (setting >= 0) SetCurrentButton(setting);
    }
    EndSetting();
}

// The pointers lead into this page and hold as long as it is neither moved nor destroyed. A button
// left out here is not wired by Init and gets no keys from Update, which is how
// hasGoToAssignedPlace switches its button off.
std::vector<ControlsButton*> ControlsOptionsPanel::Buttons() {
    std::vector<ControlsButton*> all = {&upBtn,     &downBtn,   &leftBtn,    &rightBtn,    &speed1Btn,
                                        &speed2Btn, &speed3Btn, &speed4Btn,  &pauseBtn,    &patrolBtn,
                                        &goToBaseBtn, &showManagementBtn, &bossModeBtn};
    if (hasGoToAssignedPlace) all.push_back(&goToAssignedPlaceBtn);
    return all;
}

void ControlsOptionsPanel::Init() {
    for (ControlsButton* b : Buttons()) b->Init(this);
    if (keyboardMovementSpeed) {
        keyboardMovementSpeed->minValue = KEYBOARD_SPEED_MIN;
        keyboardMovementSpeed->maxValue = KEYBOARD_SPEED_MAX;
    }
}

void ControlsOptionsPanel::Activate(const ControlsOptions& o) {
    upBtn.SetCurrentButton(o.up);
    downBtn.SetCurrentButton(o.down);
    leftBtn.SetCurrentButton(o.left);
    rightBtn.SetCurrentButton(o.right);
    speed1Btn.SetCurrentButton(o.speed1);
    speed2Btn.SetCurrentButton(o.speed2);
    speed3Btn.SetCurrentButton(o.speed3);
    speed4Btn.SetCurrentButton(o.speed4);
    pauseBtn.SetCurrentButton(o.pause);
    patrolBtn.SetCurrentButton(o.patrol);
    goToBaseBtn.SetCurrentButton(o.goToBase);
    if (hasGoToAssignedPlace) goToAssignedPlaceBtn.SetCurrentButton(o.goToAssignedPlace);
    showManagementBtn.SetCurrentButton(o.showManagement);
    bossModeBtn.SetCurrentButton(o.bossMode);
    // Maps 5 to 35 onto 0 to 1: a stored 20 gives 15 / 30 = 0.5. Confirm runs the formula
    // backwards, 0.5 * 30 + 5 = 20, so both must change together.
    if (mouseSpeedSlider) mouseSpeedSlider->SetValueWithoutNotify((o.scrollSpeed - SCROLL_MIN) / (SCROLL_MAX - SCROLL_MIN));
    if (keyboardMovementSpeed) keyboardMovementSpeed->SetValueWithoutNotify(o.keyboardSpeed);
}

void ControlsOptionsPanel::Confirm(ControlsOptions& o) {
    o.up = upBtn.GetKeyInt();
    o.down = downBtn.GetKeyInt();
    o.left = leftBtn.GetKeyInt();
    o.right = rightBtn.GetKeyInt();
    o.speed1 = speed1Btn.GetKeyInt();
    o.speed2 = speed2Btn.GetKeyInt();
    o.speed3 = speed3Btn.GetKeyInt();
    o.speed4 = speed4Btn.GetKeyInt();
    o.pause = pauseBtn.GetKeyInt();
    o.patrol = patrolBtn.GetKeyInt();
    o.goToBase = goToBaseBtn.GetKeyInt();
    // A standard exception from here on is logged and dropped: the keys above are already stored,
    // fields not yet reached keep their old values, and Save goes on.
    try {
        if (hasGoToAssignedPlace) o.goToAssignedPlace = goToAssignedPlaceBtn.GetKeyInt();
        o.showManagement = showManagementBtn.GetKeyInt();
        o.bossMode = bossModeBtn.GetKeyInt();
        if (mouseSpeedSlider) o.scrollSpeed = mouseSpeedSlider->value() * (SCROLL_MAX - SCROLL_MIN) + SCROLL_MIN;
        if (keyboardMovementSpeed) o.keyboardSpeed = keyboardMovementSpeed->value();
    } catch (const std::exception& e) {
        Log::Error("try catch controll panel");
        Log::Exception(e);
    }
}

void ControlsOptionsPanel::ShowChangeKeyInfo(bool on) {
    if (changeKeyInfo) changeKeyInfo->SetActive(on);
}

// When several keys go down in one frame, the first is used and the others are ignored.
void ControlsOptionsPanel::Update() {
    const std::vector<engine::KeyCode> keys = engine::Input::KeysDown();
    if (keys.empty()) return;
    for (ControlsButton* b : Buttons())
        if (b->setting) b->OnKey(keys.front());
}

// ---- AudioOptionsPanel ---------------------------------------------------------------------

void AudioOptionsPanel::Init() {
    // The listener holds a plain function pointer, not the page, and passes slider moves straight
    // to the mixer.
    auto bind = [](const std::shared_ptr<engine::Slider>& slider, void (*set)(float)) {
        if (!slider) return;
        slider->onValueChanged.RemoveAllListeners();
        slider->onValueChanged.AddListener([set](float v) { set(v); });
    };
    bind(mainSlider, &AudioMixer::SetMain);
    bind(backgroundSlider, &AudioMixer::SetBackground);
    bind(ambientSlider, &AudioMixer::SetAmbient);
    bind(dialogsSlider, &AudioMixer::SetDialogs);
}

// Shows the mixer's live volumes, without notifying, so that opening the page does not set them
// again.
void AudioOptionsPanel::Activate() {
    if (mainSlider) mainSlider->SetValueWithoutNotify(AudioMixer::main());
    if (backgroundSlider) backgroundSlider->SetValueWithoutNotify(AudioMixer::background());
    if (ambientSlider) ambientSlider->SetValueWithoutNotify(AudioMixer::ambient());
    if (dialogsSlider) dialogsSlider->SetValueWithoutNotify(AudioMixer::dialogs());
    SetToggle(muteOperator, Config::instance().playerConfig.options.audio.muteOperator);
}

// The sliders are not read, since the mixer already has their values; the mute toggle has no
// listener and must be read here.
void AudioOptionsPanel::Confirm() {
    AudioOptions& audio = Config::instance().playerConfig.options.audio;
    audio.muteOperator = IsOn(muteOperator, audio.muteOperator);
    AudioMixer::SaveToConfig();
}

void AudioOptionsPanel::Discard() { AudioMixer::LoadFromConfig(); }

// ---- ResetPanel ----------------------------------------------------------------------------

void ResetPanel::Init(OptionsPanel* window) {
    parent = window;
    if (resetBtn) ButtonAssignment::Assign(*resetBtn, [this] { ResetData(); });
    if (cancelBtn) ButtonAssignment::Assign(*cancelBtn, [this] { Cancel(); });
}

void ResetPanel::Show() {
    if (panel) panel->SetActive(true);
}

void ResetPanel::Cancel() {
    if (panel) panel->SetActive(false);
}

// The config is reset first, the mixer then loads from it, and the window is shown anew last so
// that it picks up both.
void ResetPanel::ResetData() {
    Config::instance().ResetPlayerOptions();
    AudioMixer::LoadFromConfig();
    if (parent) parent->Activate();
    Cancel();
}

// ---- OptionsPanel --------------------------------------------------------------------------

void OptionsPanel::Start() {
    // Build must have run, as handlers are attached to the buttons that exist now. The Init calls
    // below fill the lists that the first Activate selects from.
    if (saveBtn) ButtonAssignment::Assign(*saveBtn, [this] { Save(); });
    if (resetBtn) ButtonAssignment::Assign(*resetBtn, [this] { ResetToDefault(); });
    if (backBtn) ButtonAssignment::Assign(*backBtn, [this] { Back(); });
    // The index is captured by value, so tab i keeps opening page i; tabs and pages must stay in
    // the same order.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) ButtonAssignment::Assign(*tabs[i], [this, i] { ShowPage(i); });
    graphicsOptions.Init();
    audioOptions.Init();
    controlsOptions.Init();
    gameplayOptions.Init();
    resetPanel.Init(this);
}

void OptionsPanel::Activate() {
    if (canvasObject) canvasObject->SetActive(true);
    const PlayerConfig& player = Config::instance().playerConfig;
    graphicsOptions.Activate(player.options.graphics);
    audioOptions.Activate();
    gameplayOptions.Activate(player.preferredLanguage);
    controlsOptions.Activate(player.options.controls);
    active_ = true;
    char volumes[120];
    // snprintf cuts the text at the buffer's size; with volumes from 0 to 1 it is 85 characters
    // long.
    std::snprintf(volumes, sizeof volumes, "Options window shown (volumes main %.2f, ambient %.2f, background %.2f, dialogs %.2f)",
                  AudioMixer::main(), AudioMixer::ambient(), AudioMixer::background(), AudioMixer::dialogs());
    Log::Info(volumes);
}

// The object is hidden again and let go by Close. Null keeps an object from an earlier call in
// place.
void OptionsPanel::Activate(std::shared_ptr<engine::Widget> object) {
    if (object) {
        objToActivate = std::move(object);
        objToActivate->SetActive(true);
    }
    Activate();
}

// The pages must write into playerConfig before SavePlayerConfig, or their changes would miss this
// save. The graphics page takes no part, since its Confirm writes nothing.
void OptionsPanel::Save() {
    audioOptions.Confirm();
    gameplayOptions.Confirm();
    Config& config = Config::instance();
    controlsOptions.Confirm(config.playerConfig.options.controls);
    config.SavePlayerConfig();
    Log::Info("Options saved (main volume " + std::to_string(config.playerConfig.options.audio.main) + ")");
    Close();
}

void OptionsPanel::Close() {
    if (canvasObject) canvasObject->SetActive(false);
    active_ = false;
    if (objToActivate) objToActivate->SetActive(false);
    objToActivate.reset();
    // Ends a key binding still in progress and hides its prompt; otherwise the button would still
    // be waiting at the next opening.
    for (ControlsButton* b : controlsOptions.Buttons())
        if (b->setting) b->EndSetting();
}

// Slider moves have already reached the mixer and must be undone there. The other pages need
// nothing: the next Activate overwrites their widgets from the config.
void OptionsPanel::Back() {
    audioOptions.Discard();
    Close();
}

void OptionsPanel::ResetToDefault() {
    PopUpWindow::CreatePopUpWindow(sceneLoaderCanvas, T("text.descriptions.Are you sure ?"), [this] { ResetData(); },
                                   {}, {}, T("text.descriptions.Restard"),
                                   T("text.descriptions.Text_CancelBtn_Buttons_Canvas_UIRoot (AddDistricts)"));
}

// Unlike ResetPanel::ResetData this also sets the language to en-US. Activate comes last so that
// the refilled lists use that language.
void OptionsPanel::ResetData() {
    Config::instance().ResetPlayerOptions();
    LEManager::SetCurrentLocSet("en-US");
    LEManager::LanguageChanged();
    AudioMixer::LoadFromConfig();
    Activate();
}

// An index past the last page hides them all.
void OptionsPanel::ShowPage(std::size_t index) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(i == index);
    if (index == 2) gameplayOptions.Shown();
}
