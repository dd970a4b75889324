/*
 * Carries the choice of difficulty from the window to the start of a game. Show keeps the starting
 * areas, has the customize window write its fields into the shared NewGameChoices and stores a
 * difficulty there. A difficulty button stores its own and starts the game through the play menu,
 * with the controls question in between if BindButtons set it up so. ChooseDifficulty first asks
 * for consent when an autosave exists. Hide drops the areas, so they must be read before it.
 */
#include "ui/menu/windows/LevelDificultyWindow.h"

#include <ctime>
#include <filesystem>

#include "app/GameStateServices.h"
#include "app/LEManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/ButtonAssignment.h"
#include "model/game/NewGameChoices.h"
#include "start/GameSaves.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"
#include "ui/menu/play/PlayMenu.h"

using engine::Log;

namespace {
int ThisYear() {
    // A currentYear function, when set, replaces the clock. Otherwise tm_year counts from 1900, so
    // 125 gives 2025.
    if (CustomizeGameWindow::currentYear) return CustomizeGameWindow::currentYear();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}
}  // namespace

void CustomizeGameWindow::PreparDataStatic() {
    NewGameChoices& choices = NewGameChoices::Current();
    std::vector<std::pair<std::string, bool>> values;
    // The flag is turned round on the way: a row that is on is stored as false.
    for (const auto& [id, on] : rows) values.push_back({id, !on});
    choices.userCanDeactivateValues = values;
    // A field that still shows its localized label counts as untouched and leaves the stored name
    // as it was.
    if (nameField != LEManager::Get("text.descriptions.Name")) choices.firstName = nameField;
    if (lastNameField != LEManager::Get("text.descriptions.LastName")) choices.lastName = lastNameField;
    (void)ThisYear();
    choices.startDate = NewGameChoices::StartDate{monthSelected, 1};
}

bool CustomizeGameWindow::IsLastDutyEnabled() const {
    for (const auto& [id, on] : rows)
        if (id == "sm_last" && on) return true;
    return false;
}

LevelDataDificulty LevelDificultyWindow::DifficultySelected() {
    // NORMAL answers only while no choice is stored; Show always stores one, falling back to
    // dificultyDefault instead.
    return NewGameChoices::Current().difficultySelected.value_or(LevelDataDificulty::NORMAL);
}

void LevelDificultyWindow::BindButtons(std::function<bool()> controlsTypeChosen,
                                       std::function<void(std::function<void()>)> askControls) {
    if (cancelButton) ButtonAssignment::Assign(*cancelButton, [this] { Hide(); });
    // Asked once, at binding time: the handlers keep this answer until the buttons are bound
    // again.
    const bool chosen = controlsTypeChosen && controlsTypeChosen();
    for (auto& [button, difficulty] : levelDificulties) {
        // The handlers run long after the loop, so each one captures its own copy of the
        // difficulty.
        const LevelDataDificulty d = difficulty;
        if (chosen || !askControls)
            ButtonAssignment::Assign(*button, [this, d] { LevelDifficultyButtonAction(d); });
        else
            ButtonAssignment::Assign(*button, [this, d, askControls] {
                askControls([this, d] { LevelDifficultyButtonAction(d); });
            });
    }
}

void LevelDificultyWindow::Show(std::shared_ptr<DistrictsData> areas) {
    isShow_ = true;
    Log::Info("Show");
    startingAreas = std::move(areas);
    if (window) window->SetActive(true);
    if (districtsView) districtsView->notShowToolTip = true;
    if (customizeGameWindow) customizeGameWindow->PreparDataStatic();
    if (districtsView) districtsView->RectTransformInfoActiveDeactive(false);
    // The earlier choice is kept, or the default stored, so a difficulty is set even before a
    // button is pressed.
    OnSelectDificulty(NewGameChoices::Current().difficultySelected.value_or(dificultyDefault));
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

// Does less than Hide: startingAreas is kept, the hide event is not raised and the districts
// view's tabs and info stay as they are.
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
    // The local copy keeps the areas alive for StartGame even if startingAreas is reset while the
    // districts view closes.
    std::shared_ptr<DistrictsData> areas = startingAreas;
    if (districtsView) districtsView->Deactivate();
    if (PlayMenu* menu = playMenu ? playMenu : PlayMenu::instatnce) menu->StartGame(areas);
}

void LevelDificultyWindow::ChooseDifficulty(LevelDataDificulty difficulty) {
    const std::string path = GameSaves::GetAutosaveFreeGamePath(startingAreas, difficulty);
    std::error_code ec;
    // With the error_code a failed lookup doesn't throw but reads as false, so the game starts
    // without the question.
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        GameStateServices::Dialog().CreatePopUpWindow(
            LEManager::Get("text.descriptions.Your current autosave will be deleted"),
            [this, difficulty] {
                StartGame(difficulty);
                GameStateServices::Dialog().Hide();
            },
            [] { GameStateServices::Dialog().Hide(); }, LEManager::Get("text.descriptions.OkPopUp"),
            LEManager::Get("text.descriptions.Text_CancelBtn_Buttons_Canvas_UIRoot (AddDistricts)"));
        return;
    }
    StartGame(difficulty);
}
