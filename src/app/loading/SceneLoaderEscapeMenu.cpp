// The escape menu of SceneLoader: resume, options, save, load, report a bug,
// privacy policy, back to menu and quit, shown over the game.
#include <exception>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"

using engine::Log;

namespace {

// The save button's blocking reasons.
constexpr int ReasonOnlyView = 2;
// A different bit from ReasonOnlyView, so both can sit in one mask: 2 | 4 is 6, and clearing
// either leaves the other.
constexpr int Reason3 = 4;

// Adapts a widget button's onClick to the interface ButtonAssignment takes. It holds a reference,
// so the button must outlive the adapter.
class UiButtonClick : public IButtonClickEvent {
public:
    explicit UiButtonClick(engine::Button& button) : button_(button) {}
    void AddListener(std::function<void()> listener) override { button_.onClick.AddListener(std::move(listener)); }
    void RemoveAllListeners() override { button_.onClick.RemoveAllListeners(); }

private:
    engine::Button& button_;
};


// Leaving for the menu is a state change, not a direct scene load; without a manager only an error
// is logged.
void EnterMainMenu() {
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<MainMenuState>());
    else
        Log::Error("SceneLoader no GameStateManager to enter the main menu");
}

}  // namespace

std::shared_ptr<engine::Button> SceneLoader::MakeButton(engine::Widget& parent, const char* name,
                                                        std::string_view textKey) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = engine::Color{0.16f, 0.22f, 0.32f, 1};
    engine::LayoutElement size;
    size.preferredHeight = 44;
    size.preferredWidth = 320;
    button->SetLayoutElement(size);
    auto label = button->AddChild<engine::Text>("Text");
    GameStateServices::Localize(label, std::string(textKey));
    label->Stretch();
    label->SetFontSize(22);
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The label covers the whole button, so it must not take the pointer in the button's place.
    label->raycastTarget = false;
    label->color = engine::Color{0.92f, 0.94f, 0.97f, 1};
    return button;
}

// The action runs on later clicks, so whatever it captures must still be alive then.
void SceneLoader::BindButton(engine::Button& button, std::function<void()> action) {
    UiButtonClick click(button);
    ButtonAssignment::Assign(click, std::move(action), ClickType::NORMAL);
}

// Needs sceneLoaderCanvas, and must run before ChangeEscPopUpState or SetSaveBlocking, which use
// these widgets without a null check. escPopUp is the dimmed backdrop filling the canvas and popUp
// the column inside it; they are separate so that the column can be hidden for a slots window
// while the menu still counts as open.
void SceneLoader::BuildEscapeMenu() {
    escPopUp = sceneLoaderCanvas->AddChild<engine::Panel>("EscPopUp");
    escPopUp->Stretch();
    escPopUp->color = engine::Color{0, 0, 0, 0.6f};
    popUp = escPopUp->AddChild<engine::Panel>("PopUp");
    popUp->color = engine::Color{0.08f, 0.10f, 0.14f, 0.95f};
    popUp->SetSizeDelta({380, 470});
    auto& column = popUp->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetPadding({30, 30, 25, 25});
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    backBtn = MakeButton(*popUp, "BackBtn", "text.descriptions.Resume");
    settingsBtn = MakeButton(*popUp, "SettingsBtn", "text.descriptions.Options");
    saveBtn = MakeButton(*popUp, "SaveBtn", "text.descriptions.Save game");
    loadGame = MakeButton(*popUp, "LoadGameBtn", "text.descriptions.Load game");
    reportBugBtn = MakeButton(*popUp, "ReportBugBtn", "text.descriptions.Report a bug");
    privacyPolicy = MakeButton(*popUp, "PrivacyPolicyBtn", "text.descriptions.Privacy policy");
    goToMenuBtn = MakeButton(*popUp, "GoToMenuBtn", "text.descriptions.Back to menu");
    exitGameBtn = MakeButton(*popUp, "ExitGameBtn", "text.descriptions.Quit");
    escPopUp->SetActive(false);

    BindButton(*exitGameBtn, [this] { ExitWithPopUpWindow(); });
    BindButton(*goToMenuBtn, [this] { GoToMenu(); });
    BindButton(*settingsBtn, [] { GameStateServices::Windows().ActivateOptions(); });
    BindButton(*backBtn, [this] { ChangeEscPopUpState(); });
    BindButton(*reportBugBtn, [this] { InitErrorReport(); });
    BindButton(*saveBtn, [this] { OpenSaveWindow(); });
    BindButton(*loadGame, [this] { LoadGameClick(); });
    BindButton(*privacyPolicy, [this] { PrivacyPolicy(); });
}

// Each reason is one bit, and the button works only when no bit is set. With 2 and 4 both on the
// mask is 6; turning 2 off leaves 4, so saving stays blocked until that one is cleared as well.
void SceneLoader::SetSaveBlocking(int reason, bool on) {
    saveBlocking_ = on ? (saveBlocking_ | reason) : (saveBlocking_ & ~reason);
    saveBtn->interactable = saveBlocking_ == 0;
}

bool SceneLoader::IsEscActive() const { return escPopUp && escPopUp->activeSelf(); }

// One call does one step back: an open save or load slots window is closed first and the menu
// stays up; only with neither open is the menu itself toggled. The toggle then brings game time,
// sound and the save button in line with the new state.
void SceneLoader::ChangeEscPopUpState() {
    IEscapeMenuWindows& windows = GameStateServices::Windows();
    IDialog& dialog = GameStateServices::Dialog();
    if (saveButtonsWindowSlotsOpen) {
        CloseSaveWindow();
        dialog.Hide();
        return;
    }
    if (loadButtonsWindowSlotsOpen) {
        CloseLoadGame();
        return;
    }
    reportBugBtn->SetActive(windows.HasErrorReporter());
    // While the options or the error report show, the toggle is refused, so the menu does not
    // change state along with them.
    if (windows.IsOptionsActive() || windows.IsErrorReportShowing()) return;

    const bool show = !escPopUp->activeSelf();
    escPopUp->SetActive(show);
    if (!show) dialog.Hide();
    dialog.CloseTooltip();

    IDutyController* duty = GameStateServices::dutyController;
    // No duty controller gives UNSET, which skips both branches below; inside the DUTY branch duty
    // is therefore never null.
    const GameMode mode = duty ? duty->GetGameMode() : GameMode::UNSET;
    IGameStateFacade& game = GameStateServices::Game();
    if (mode == GameMode::MANAGEMENT) {
        if (show)
            GameStateServices::MenuAudio().PauseAmbient();
        else
            GameStateServices::MenuAudio().UnPauseAmbient();
    } else if (mode == GameMode::DUTY) {
        if (show) {
            // Remembers a pause that was there before the menu. A game already paused is neither
            // stopped here nor restarted on closing; a running one is stopped on opening and goes
            // on when the menu closes.
            wasPaused = game.Paused();
            if (!wasPaused) game.StopGame();
            gameStopped_ = true;
            GameStateServices::muteForEscMenu(true);
            if (duty->HasDisplayedConversation()) duty->SetConversationRolling(false);
        } else {
            if (!wasPaused) game.UnStopGame();
            gameStopped_ = false;
            GameStateServices::muteForEscMenu(false);
            if (duty->HasDisplayedConversation()) duty->SetConversationRolling(true);
        }
    }

    const bool management = mode == GameMode::MANAGEMENT;
    SetSaveBlocking(ReasonOnlyView, !management);
    // Cleared first and set again only for an auto-save-only level, so the bit from an earlier
    // opening does not linger.
    SetSaveBlocking(Reason3, false);
    const bool onlyAutoSave = game.HasLevelData() && game.OnlyAutoSave();
    if (onlyAutoSave) SetSaveBlocking(Reason3, true);
    auto* text = saveBtn->FindOfType<engine::Text>();
    if (!text) {
        Log::Error("textMeshProSaveBtn is null");
        return;
    }
    text->color = management && !onlyAutoSave ? colorSaveBtnEnabel : colorSaveBtnDisable;
}

// Only popUp is hidden, so IsEscActive stays true; the flag makes the next ChangeEscPopUpState
// close the slots window and not the menu.
void SceneLoader::OpenSaveWindow() {
    saveButtonsWindowSlotsOpen = true;
    GameStateServices::Windows().ActivateSaveList();
    popUp->SetActive(false);
}

void SceneLoader::CloseSaveWindow() {
    saveButtonsWindowSlotsOpen = false;
    popUp->SetActive(true);
    GameStateServices::Windows().DeactivateSaveList();
}

void SceneLoader::LoadGameClick() {
    loadButtonsWindowSlotsOpen = true;
    GameStateServices::Windows().ActivateLoadList();
    popUp->SetActive(false);
}

void SceneLoader::CloseLoadGame() {
    loadButtonsWindowSlotsOpen = false;
    popUp->SetActive(true);
    GameStateServices::Windows().DeactivateLoadList();
}

// Saves only in MANAGEMENT with level data present. A standard exception from the save is logged
// and turned into false, so it does not break off the button action that called this.
bool SceneLoader::MakeSaveIfCan() {
    IDutyController* duty = GameStateServices::dutyController;
    if (!duty || duty->GetGameMode() != GameMode::MANAGEMENT) {
        Log::Info("trying make autoSave on leaving game when is duty");
        return false;
    }
    IGameStateFacade& game = GameStateServices::Game();
    if (!game.HasLevelData()) {
        Log::Error("levelData is null shoud not hapend");
        return false;
    }
    try {
        game.SaveAutosave();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("SceneLoader error on GameSaves.Save");
        return false;
    }
}

// Outside MANAGEMENT no autosave is made, so the player must first confirm the loss of progress;
// the No button gets no action. In MANAGEMENT it leaves at once.
void SceneLoader::GoToMenu() {
    MakeSaveIfCan();
    IDutyController* duty = GameStateServices::dutyController;
    if (duty && duty->GetGameMode() == GameMode::MANAGEMENT) {
        GoToMenu2();
        return;
    }
    GameStateServices::Dialog().CreatePopUpWindow(
        GameStateServices::Text("text.descriptions.Your current progress will be lost"), [this] { GoToMenu2(); },
        nullptr, GameStateServices::Text("text.descriptions.Yes"), GameStateServices::Text("text.descriptions.No"));
}

// Toggles the menu, so it expects the menu to be open: closing it first undoes the stop and mute
// of duty mode before the state changes.
void SceneLoader::GoToMenu2() {
    ChangeEscPopUpState();
    GoToMenu2Cheat();
}

// Leaves the escape menu untouched, so it also suits a caller that has not opened it.
void SceneLoader::GoToMenu2Cheat() {
    if (IDutyController* duty = GameStateServices::dutyController) duty->LogExitState(true);
    EnterMainMenu();
}

void SceneLoader::ExitWithPopUpWindow() {
    MakeSaveIfCan();
    IDutyController* duty = GameStateServices::dutyController;
    if (duty && duty->GetGameMode() == GameMode::MANAGEMENT) {
        Exit();
        return;
    }
    GameStateServices::Dialog().CreatePopUpWindow(
        GameStateServices::Text("text.descriptions.Your current progress will be lost"), [this] { Exit(); }, nullptr,
        GameStateServices::Text("text.descriptions.Yes"), GameStateServices::Text("text.descriptions.No"));
}

// Quitting passes false to LogExitState, while the way to the main menu passes true.
void SceneLoader::Exit() {
    if (IDutyController* duty = GameStateServices::dutyController) duty->LogExitState(false);
    ShowLauncherOnExit();
}

void SceneLoader::ShowLauncherOnExit() { GameStateServices::Windows().InitLauncherOnExit(); }

void SceneLoader::InitErrorReport() { GameStateServices::Windows().ShowErrorReport(); }

void SceneLoader::PrivacyPolicy() { GameStateServices::Windows().OpenPrivacyPolicy(); }
