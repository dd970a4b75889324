/*
 * Collects the settings of a new game and starts it at the chosen difficulty. The customize
 * window's Open resets the settings and builds a row for each story module that can be switched
 * off; PreparDataStatic later copies the rows and fields into NewGameChoices, the state both
 * windows share. The difficulty window's Show triggers that copy, so Open has to come before it. A
 * difficulty button then starts a campaign directly, or a free game after a question if an
 * autosave would be overwritten.
 */
#include "ui/menu/scenarios/LevelDificultyWindow.h"

#include <ctime>
#include <filesystem>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "app/InputManager.h"
#include "engine/core/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include <fmt/format.h>
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/menu/widgets/MenuLabel.h"
#include "ui/menu/widgets/MenuSwitch.h"
#include "model/duty/DutyDateUtil.h"
#include "model/story/FreegameSpecification.h"
#include "model/story/StoryModule.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/game/NewGameChoices.h"
#include "start/GameSaves.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"
#include "ui/menu/play/PlayMenu.h"

using engine::Log;

namespace {
std::tm Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which returns a shared buffer.
    localtime_r(&now, &local);
    return local;
}
int ThisYear() { return CustomizeGameWindow::currentYear ? CustomizeGameWindow::currentYear() : Today().tm_year + 1900; }
// tm_mon counts from 0, so March, 2, becomes 3. A set currentMonth function replaces the clock.
int ThisMonth() { return CustomizeGameWindow::currentMonth ? CustomizeGameWindow::currentMonth() : Today().tm_mon + 1; }
}  // namespace

// The toggle decides where there is one; the stored flag serves rows built without a content
// widget.
bool CustomizeGameWindow::EventLabel::IsOn() const { return toggle ? toggle->isOn() : on; }

bool CustomizeGameWindow::IsShown() const { return window && window->activeSelf(); }

// Fills the month list and connects the controls. The options are cleared first, but listeners are
// added on each call, so it is meant to run once, before Open.
void CustomizeGameWindow::SetUp() {
    if (dropDownDateMonth) {
        dropDownDateMonth->ClearOptions();
        std::vector<std::string> months;
        for (int m = 1; m <= 12; ++m) months.push_back(DutyDateUtil::FormatMonth(m));
        dropDownDateMonth->AddOptions(months);
        // The list's index counts from 0 and monthSelected from 1; Open does the reverse when it
        // presets the month.
        dropDownDateMonth->onValueChanged.AddListener([this](int index) { monthSelected = index + 1; });
    }
    if (togleForceAreaExpand)
        togleForceAreaExpand->onValueChanged.AddListener([](bool on) { NewGameChoices::Current().forceAreaExpand = on; });
    if (enable911CallsToggle)
        enable911CallsToggle->onValueChanged.AddListener([](bool on) { NewGameChoices::Current().enable911Calls = on; });
    if (answerCallsToggle)
        answerCallsToggle->onValueChanged.AddListener([](bool on) { NewGameChoices::Current().answerCalls = on; });
    // Dragging changes only the text. The value itself is read from the slider in
    // PreparDataStatic.
    if (incidentsMultiplier)
        incidentsMultiplier->onValueChanged.AddListener([this](float value) { SetIncidentMultiplayerText(value); });
}

void CustomizeGameWindow::SetIncidentMultiplayerText(float value) {
    if (incidentsMultiplierText)
        incidentsMultiplierText->SetText(
            LEManager::GetFormat("text.descriptions.IncidentsMultiplier", fmt::format("{:.2f}", value)));
}

// Tab moves between the first and last name in both directions. With neither field selected, the
// key is left without effect here.
void CustomizeGameWindow::Update() {
    if (!IsShown() || !inputFieldName || !inputFieldLastName) return;
    if (!InputManager::GetKeyDown(engine::Input::KeyFromName("Tab"))) return;
    engine::UiSystem& ui = engine::UiSystem::Main();
    engine::InputField* next = nullptr;
    if (ui.selected() == inputFieldName.get()) next = inputFieldLastName.get();
    else if (ui.selected() == inputFieldLastName.get()) next = inputFieldName.get();
    if (!next) return;
    // The field is activated for typing and also made the selected one, since the next Tab finds
    // its place through selected().
    next->ActivateInputField();
    ui.SetSelected(next);
}

// The order of these lists matters: Open walks them backwards, so the last-duty modules come first
// in the window.
std::vector<std::shared_ptr<StoryModuleListData>> CustomizeGameWindow::ReadLists() {
    const StoryModulesConfig& modules = DevSection<StoryModulesConfig>();
    return {StoryModuleListData::FromStreamingAssets(modules.freegame.StoryModulesPath),
            StoryModuleListData::FromStreamingAssets("Story_Module/storyModules_water_freegame.xml"),
            StoryModuleListData::FromStreamingAssets("Story_Module/storyModules_pandemic_freegame.xml"),
            StoryModuleListData::FromStreamingAssets(modules.freegameLastDuty.StoryModulesPath)};
}

// Discards earlier rows and sets the month, switches and multiplier back to their starting values;
// only the names are taken over from the current choices.
void CustomizeGameWindow::Open(const std::vector<std::shared_ptr<StoryModuleListData>>& lists) {
    NewGameChoices& choices = NewGameChoices::Current();
    nameField = choices.firstName;
    lastNameField = choices.lastName;
    if (inputFieldName) inputFieldName->SetTextWithoutNotify(choices.firstName);
    if (inputFieldLastName) inputFieldLastName->SetTextWithoutNotify(choices.lastName);
    // The rows, built afresh from the last module to the first.
    if (cotent) cotent->DestroyChildren();
    rows.clear();
    std::vector<std::shared_ptr<StoryModule>> all;
    // A list that is missing or has no modules is skipped, so the others still give their rows.
    for (const auto& list : lists)
        if (list && list->storyModules)
            for (const auto& m : *list->storyModules) all.push_back(m);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const std::shared_ptr<StoryModule>& m = *it;
        // Modules the player may not switch off get no row, and so no entry in the values
        // PreparDataStatic stores.
        if (!m || !m->freegameSpecification || !m->freegameSpecification->userCanDeactivate) continue;
        EventLabel row;
        row.id = m->id;
        const std::string key = "text.descriptions." + m->id;
        row.text = LEManager::Get(key);
        // An empty text or the key itself counts as a missing translation. The key is then shown,
        // so the row can still be recognised.
        if (row.text.empty() || row.text == key) {
            Log::Warning("storyModule descriptio mising");
            Log::Warning(m->id);
            row.text = key;
        }
        // Without a content widget the row is still kept, and IsOn falls back to its flag.
        if (cotent) {
            row.toggle = cotent->AddChild<engine::Toggle>(m->id);
            row.toggle->SetPreferredHeight(28);
            MenuSwitchRow(*row.toggle);
            auto label = row.toggle->AddChild<engine::Text>("Label");
            label->SetText(DistrictDataTag::EscapeRichText(row.text));
            label->SetFontSize(16);
            label->color = kMenuLabelColor;
            label->Stretch(36, 0, 0, 0);
            // The label lies over the toggle, so it must not catch the clicks meant for it.
            label->raycastTarget = false;
            row.toggle->SetIsOnWithoutNotify(true);
        }
        rows.push_back(std::move(row));
    }
    // The controls are set without notifying their listeners, so monthSelected and the choices
    // below have to be written by hand as well. Changing a default means changing both the control
    // and its choice.
    monthSelected = ThisMonth();
    if (dropDownDateMonth) dropDownDateMonth->SetValueWithoutNotify(monthSelected - 1);
    if (togleForceAreaExpand) togleForceAreaExpand->SetIsOnWithoutNotify(false);
    if (enable911CallsToggle) enable911CallsToggle->SetIsOnWithoutNotify(false);
    if (answerCallsToggle) answerCallsToggle->SetIsOnWithoutNotify(true);
    choices.forceAreaExpand = false;
    choices.enable911Calls = false;
    choices.answerCalls = true;
    choices.incidentsMultiplier = 1.0f;
    if (incidentsMultiplier) incidentsMultiplier->SetValueWithoutNotify(1.0f);
    SetIncidentMultiplayerText(1.0f);
}

void CustomizeGameWindow::PreparDataStatic() {
    NewGameChoices& choices = NewGameChoices::Current();
    std::vector<std::pair<std::string, bool>> values;
    // The sense is turned round: a row that is on stores false, and one that is off stores true,
    // meaning deactivated.
    for (const EventLabel& row : rows) values.push_back({row.id, !row.IsOn()});
    choices.userCanDeactivateValues = values;
    // Without an input field the name remembered by Open is used.
    const std::string first = inputFieldName ? inputFieldName->text() : nameField;
    const std::string last = inputFieldLastName ? inputFieldLastName->text() : lastNameField;
    // A field that still holds the translated word for "Name" counts as not filled in, and the
    // earlier choice stays. An empty field differs from that word and is stored as empty.
    if (first != LEManager::Get("text.descriptions.Name")) choices.firstName = first;
    if (last != LEManager::Get("text.descriptions.LastName")) choices.lastName = last;
    (void)ThisYear();
    choices.startDate = NewGameChoices::StartDate{monthSelected, 1};
    // Without a slider the 1.0 set by Open remains.
    if (incidentsMultiplier) choices.incidentsMultiplier = incidentsMultiplier->value();
}

// True only if the sm_last module has a row and that row is on; before Open there are no rows, so
// the answer is false.
bool CustomizeGameWindow::IsLastDutyEnabled() const {
    for (const EventLabel& row : rows)
        if (row.id == "sm_last" && row.IsOn()) return true;
    return false;
}

LevelDataDificulty LevelDificultyWindow::DifficultySelected() {
    // NORMAL applies only until a difficulty is stored. Show stores one at once, taking
    // dificultyDefault if there was none.
    return NewGameChoices::Current().difficultySelected.value_or(LevelDataDificulty::NORMAL);
}

void LevelDificultyWindow::BindButtons(std::function<bool()> controlsTypeChosen,
                                       std::function<void(std::function<void()>)> askControls) {
    if (cancelButton) ButtonAssignment::Assign(*cancelButton, [this] { Hide(); });
    // Asked once, while binding, not at each click. After the controls type has been chosen, the
    // buttons keep asking until BindButtons runs again.
    const bool chosen = controlsTypeChosen && controlsTypeChosen();
    for (auto& [button, difficulty] : levelDificulties) {
        // A copy for the lambdas, which run long after the loop's reference is gone.
        const LevelDataDificulty d = difficulty;
        if (chosen || !askControls)
            ButtonAssignment::Assign(*button, [this, d] { DifficultyButtonAction(d); });
        else
            ButtonAssignment::Assign(*button, [this, d, askControls] {
                // The difficulty's action is handed over as a continuation, so the game goes on
                // only when askControls calls it.
                askControls([this, d] { DifficultyButtonAction(d); });
            });
    }
}

void LevelDificultyWindow::Show(std::shared_ptr<DistrictsData> areas) {
    isShow_ = true;
    Log::Info("Show");
    // Kept for the autosave's path and the game's start; Hide lets go of it again.
    startingAreas = std::move(areas);
    if (window) window->SetActive(true);
    if (districtsView) districtsView->notShowToolTip = true;
    // The settings are copied here, before a difficulty can be clicked, so StartGame finds them
    // complete.
    if (customizeGameWindow) customizeGameWindow->PreparDataStatic();
    if (districtsView) districtsView->RectTransformInfoActiveDeactive(false);
    OnSelectDificulty(NewGameChoices::Current().difficultySelected.value_or(dificultyDefault));
    // Raised last, so listeners see the window open and a difficulty already stored.
    show.Invoke();
}

void LevelDificultyWindow::Hide() {
    isShow_ = false;
    Log::Info("Hide");
    startingAreas.reset();
    if (window) window->SetActive(false);
    if (districtsView) {
        districtsView->notShowToolTip = false;
        districtsView->TabToggleWhenChoseDifficulty(true);
        districtsView->RectTransformInfoActiveDeactive(true);
    }
    hide.Invoke();
}

// Closes the window more quietly than Hide: startingAreas is kept, the district view's tabs and
// info panel are not restored, and no hide event is raised.
void LevelDificultyWindow::BackButtonClick() {
    isShow_ = false;
    if (window) window->SetActive(false);
    if (districtsView) districtsView->notShowToolTip = false;
}

void LevelDificultyWindow::OnSelectDificulty(LevelDataDificulty difficulty) {
    NewGameChoices::Current().difficultySelected = difficulty;
}

void LevelDificultyWindow::LevelDifficultyButtonAction(LevelDataDificulty difficulty) {
    OnSelectDificulty(difficulty);
    // The local copy keeps the areas for StartGame even if closing the district view leads to
    // Hide, which resets the member.
    std::shared_ptr<DistrictsData> areas = startingAreas;
    if (districtsView) districtsView->Deactivate();
    // An assigned playMenu goes before the shared instance; with neither, no game starts.
    if (PlayMenu* menu = playMenu ? playMenu : PlayMenu::instatnce) menu->StartGame(areas);
}

void LevelDificultyWindow::DifficultyButtonAction(LevelDataDificulty difficulty) {
    // Without a district view the game is treated as a free one.
    if (districtsView && districtsView->IsCampaing())
        LevelDifficultyButtonAction(difficulty);
    else
        ChooseDifficulty(difficulty);
}

void LevelDificultyWindow::ChooseDifficulty(LevelDataDificulty difficulty) {
    // The path depends on both the areas and the difficulty, so another difficulty may start
    // without a question.
    const std::string path = GameSaves::GetAutosaveFreeGamePath(startingAreas, difficulty);
    std::error_code ec;
    // With the error code given, exists reports a failed check as false instead of throwing.
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        Log::Info("Asking before the free game's autosave is overwritten: " + path);
        GameStateServices::Dialog().CreatePopUpWindow(
            LEManager::Get("text.descriptions.Your current autosave will be deleted"),
            [this, difficulty] {
                // Runs only once the player agrees; the difficulty is captured by value because
                // ChooseDifficulty has returned by then. Declining just closes the dialog, and the
                // difficulty window stays as it was.
                StartGame(difficulty);
                GameStateServices::Dialog().Hide();
            },
            [] { GameStateServices::Dialog().Hide(); }, LEManager::Get("text.descriptions.OkPopUp"),
            LEManager::Get("text.descriptions.Text_CancelBtn_Buttons_Canvas_UIRoot (AddDistricts)"));
        // The answer comes later through the callbacks, so without this return the game would
        // start before the player had replied.
        return;
    }
    StartGame(difficulty);
}
