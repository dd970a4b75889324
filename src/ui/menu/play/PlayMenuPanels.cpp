/*
 * Drives the play menu's panels: the main page, the campaign, the packaged cities, and the
 * district or scenario chooser. Each panel shares the base class's show, hide and back behaviour
 * and reaches the others through the owning PlayMenu, whose SetPanel does the switching. A city
 * choice puts its mode in PlayMenu::CampaignPlay and hands its districts to
 * PlayMenu::ShowDistricts; the districts panel reads that flag, or a chosen scenario, when it
 * activates and clears both when it closes. Init must run before a panel is used, because it binds
 * the buttons and, on the main page, supplies the save checks and the clock.
 */
#include "ui/menu/play/PlayMenu.h"

#include <algorithm>
#include <filesystem>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/ButtonAssignment.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/NewGameChoices.h"
#include "start/GameSaves.h"
#include "start/StartSteps.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/scenarios/ScenarioList.h"
#include "ui/menu/play/PlayMenuPanelSearch.h"
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/toolkit/input/SwipeManager.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

using engine::Log;


// ---- PlayMenuPanel ----------------------------------------------------------

void PlayMenuPanel::Init(PlayMenu* menu) {
    playMenu = menu;
    if (backButton) ButtonAssignment::Assign(*backButton, [this] { Back(); });
}

// Returns to the panel recorded by Activate. It passes nullptr instead of itself, and Activate
// ignores a null opener, so going back never makes two panels each other's opener.
void PlayMenuPanel::Back() {
    if (playMenu) playMenu->SetPanel(openedBy, nullptr);
}

void PlayMenuPanel::Activate(PlayMenuPanel* from) {
    // The choice set is shared by the whole menu, so it is emptied whenever a panel opens through
    // this base method. An override that returns before calling the base leaves it as it was.
    if (NewGameChoices::Current().userCanDeactivateValues) NewGameChoices::Current().userCanDeactivateValues->clear();
    if (panelObject) panelObject->SetActive(true);
    // A null opener keeps the earlier one, so Back still leads to where the player first came
    // from.
    if (from) openedBy = from;
}

void PlayMenuPanel::Deactivate() {
    if (panelObject) panelObject->SetActive(false);
}

bool PlayMenuPanel::IsShown() const { return panelObject && panelObject->activeSelf(); }

// ---- PlayMenuPanelMain ------------------------------------------------------

PlayButtonCase PlayMenuPanelMain::ChoosePlayButton(bool anySave, bool validSave) {
    // The first test wins: with anySave false the result is NoSave whatever validSave says.
    // NoValidSave therefore means that saves exist but none of them gave a path to load.
    if (!anySave) return PlayButtonCase::NoSave;
    return validSave ? PlayButtonCase::ValidSave : PlayButtonCase::NoValidSave;
}

void PlayMenuPanelMain::Init(PlayMenu* menu) {
    PlayMenuPanel::Init(menu);
    // Checks and clock that were set beforehand are kept; only empty ones get the real sources.
    // This has to come before AssignButtons, which calls hasSave at once.
    if (!hasSave) hasSave = [] { return GameSaves::HasSave(); };
    if (!hasValidSave) hasValidSave = [] { return GameSaves::GetLastSavePath().has_value(); };
    if (!now) now = [] { return engine::Time::time(); };
    AssignButtons();
}

void PlayMenuPanelMain::SubscribeSwipes(SwipeManager& swipes) {
    // Up only opens and down only closes, since ShowOptions and HideOptions test the drawer first;
    // repeating a swipe in the same direction changes nothing. Each call of this method adds
    // another pair of subscriptions.
    swipes_.push_back(swipes.OnSwipeUp.Subscribe([this] { ShowOptions(); }));
    swipes_.push_back(swipes.OnSwipeDown.Subscribe([this] { HideOptions(); }));
}

void PlayMenuPanelMain::BlockTooltips() {
    // Stamps the start of the block. Tick measures from here, so a further call while tooltips are
    // blocked extends the block.
    timeblockTooltipTriger = now ? now() : 0;
    TooltipTrigger::blockTooltipTriger = true;
}

void PlayMenuPanelMain::ToggleOptions() {
    // A refused toggle leaves everything alone: no tooltip block, and no change to the remembered
    // state.
    if (!drawer.Toggle()) return;
    BlockTooltips();
    // Remembered so that Activate can put the drawer back as the player left it.
    stateOfAnimator = drawer.isOpen;
}

void PlayMenuPanelMain::ShowOptions() {
    if (!drawer.isOpen) ToggleOptions();
}

void PlayMenuPanelMain::HideOptions() {
    if (drawer.isOpen) ToggleOptions();
}

// Must be called every frame, as it both moves the drawer and ends the tooltip block. The block
// flag is static on TooltipTrigger, so it holds for tooltips outside this panel too.
void PlayMenuPanelMain::Tick(float dt) {
    drawer.Update(dt);
    if (TooltipTrigger::blockTooltipTriger && now && now() - timeblockTooltipTriger > kTooltipBlockSeconds)
        TooltipTrigger::blockTooltipTriger = false;
}

void PlayMenuPanelMain::AssignButtons() {
    // A first value for Play, from the save check alone. Activate chooses again each time the
    // panel opens, because saves can appear or go between visits.
    playAction = hasSave() ? std::function<void()>([this] { ContinueBtn(); }) : [this] { CampaignBtn(); };
    // The table holds pointers to the button members, so a button the layout lacks is simply
    // skipped in the loop. Play's entry looks up playAction at the click instead of copying it; a
    // copy would miss the action Activate sets later.
    const std::pair<std::shared_ptr<engine::Button>*, std::function<void()>> kActions[] = {
        {&campaignBtn, [this] { CampaignBtn(); }},
        {&freeGameBtn, [this] { FreeGameBtn(); }},
        {&privacyPolicy, [this] { PrivacyPolicy(); }},
        {&optionsBtn, [] { GameStateServices::Windows().ActivateOptions(); }},
        {&creditsBtn, [] { MenuServices::Credits().ShowCredits(false); }},
        {&loadBtn, [this] { LoadBtn(); }},
        {&scenariosBtn, [this] { ScenariosBtn(); }},
        {&extrasBtn, [this] { ExtrasBtn(); }},
        {&playBtn, [this] { if (playAction) playAction(); }},
        {&moreOptions, [this] { ToggleOptions(); }}};
    for (const auto& [button, action] : kActions)
        if (*button) ButtonAssignment::Assign(**button, action);
}

void PlayMenuPanelMain::Activate(PlayMenuPanel* from) {
    PlayMenuPanel::Activate(from);
    MenuServices::Globe().Idle();
    MenuServices::RoomCamera().MakeIdle();
    // Without a save the Play button starts the campaign; with one it continues.
    struct Look {
        bool loadOn, campaignShown, continues;
        // Names which of the two text flags this case writes. The other flag keeps its value from
        // earlier activations, so the label depends on both.
        bool PlayMenuPanelMain::*textFlag;
        bool textValue;
    };
    static constexpr Look kLooks[] = {
        {false, false, false, &PlayMenuPanelMain::playBtnText1, true},   // NoSave
        {true, true, true, &PlayMenuPanelMain::playBtnText1, false},     // NoValidSave
        {true, true, true, &PlayMenuPanelMain::playBtnText2, false},     // ValidSave
    };
    // The enum value is the row index, so the rows must stay in the order of PlayButtonCase. For
    // example, hasSave true and hasValidSave false give NoValidSave, the second row: loading
    // enabled, campaign button shown, Play continues, and playBtnText1 set to false.
    const Look& look = kLooks[static_cast<int>(ChoosePlayButton(hasSave(), hasValidSave()))];
    if (loadBtn) loadBtn->interactable = look.loadOn;
    if (campaignBtn) campaignBtn->SetActive(look.campaignShown);
    if (look.continues) playAction = [this] { ContinueBtn(); };
    else playAction = [this] { CampaignBtn(); };
    this->*look.textFlag = look.textValue;
    // Has to follow the flag write above, as the key is computed from the flags.
    UpdateTextPlayButton();
    drawer.Set(stateOfAnimator);
}

std::string PlayMenuPanelMain::PlayButtonKey() const {
    // playBtnText2 is tested first, so once it is false playBtnText1 no longer matters. With
    // playBtnText2 true, playBtnText1 picks between the campaign text and the continue text.
    if (!playBtnText2) return "text.descriptions.Text_StartBtn_Buttons_Canvas";
    return playBtnText1 ? "text.descriptions.WhiteButtonText_CampaignBtn_MainButtons_PlayMenuPanel_Canvas"
                        : "text.descriptions.Text_ContinueBtn_MainButtons_PlayMenuPanel_Canvas";
}

void PlayMenuPanelMain::UpdateTextPlayButton() {
    if (playBtnText) playBtnText->SetText(LEManager::Get(PlayButtonKey()));
}

void PlayMenuPanelMain::ContinueBtn() {
    // Set before the load starts. The other ways into a game from this page set it to false, so a
    // value left by an earlier click does not carry over.
    GameSaves::Menu().SetFromContinue(true);
    const std::optional<std::string> path = GameSaves::GetLastSavePath();
    GameSaves::LoadSave(path.value_or(""), playMenu ? playMenu->GetPlayMenuCanvas() : nullptr, true);
}

void PlayMenuPanelMain::ContinueBtnForCheat() { ContinueBtn(); }

void PlayMenuPanelMain::CampaignBtn() {
    BlockTooltips();
    GameSaves::Menu().SetFromContinue(false);
    if (playMenu) playMenu->SetPanel(&playMenu->campaignPanel, this);
}

void PlayMenuPanelMain::FreeGameBtn() {
    GameSaves::Menu().SetFromContinue(false);
    if (playMenu) playMenu->SetPanel(playMenu->searchPanel.get(), this);
}

void PlayMenuPanelMain::PrivacyPolicy() { MenuServices::OpenPrivacyPolicy(); }

void PlayMenuPanelMain::LoadBtn() {
    GameSaves::Menu().SetFromContinue(false);
    if (playMenu && playMenu->loadGamePanel) playMenu->SetPanel(playMenu->loadGamePanel.get(), this);
}

void PlayMenuPanelMain::ScenariosBtn() {
    GameSaves::Menu().SetFromContinue(false);
    if (playMenu && playMenu->scenariosPanel) playMenu->SetPanel(playMenu->scenariosPanel.get(), this);
}

void PlayMenuPanelMain::ExtrasBtn() {
    GameSaves::Menu().SetFromContinue(false);
    if (playMenu) playMenu->SetPanel(&playMenu->extrasPanel, this);
}

// ---- campaign and packaged cities ---------------------------------------------------

void PlayMenuPanelCampaign::Init(PlayMenu* menu) {
    PlayMenuPanel::Init(menu);
    // The handlers below capture a reference to the list element, so the elements must keep their
    // addresses after Init; adding or removing buttons later would leave the handlers dangling.
    for (CampaignButton& b : buttons) {
        b.districtsData = StartSteps::ReadPackagedDistricts(b.cityFileName);
        if (!b.button) continue;
        if (b.districtsData) {
            ButtonAssignment::Assign(*b.button, [this, &b] { ShowDistricts(b); });
            // Pointing at a city turns the globe to it.
            b.button->On(engine::PointerEventType::Enter).AddListener([&b](const engine::PointerEventData&) {
                MenuServices::Globe().ShowPlace(b.districtsData->lat, b.districtsData->lon);
            });
        } else {
            // A city whose districts could not be read keeps its button, but a click only logs.
            // ShowDistricts dereferences the districts unchecked and relies on this branch.
            Log::Error("InitButton fail cityName=" + b.cityName);
            ButtonAssignment::Assign(*b.button, [] { Log::Error("Fail to load"); });
        }
    }
}

void PlayMenuPanelCampaign::Activate(PlayMenuPanel* from) {
    PlayMenuPanel::Activate(from);
    MenuServices::RoomCamera().CenterOnScreen();
}

void PlayMenuPanelCampaign::ShowDistricts(const CampaignButton& b) {
    if (!playMenu) return;
    // The flag must be set before ShowDistricts, because the districts panel reads it as it
    // activates to choose campaign or free play.
    playMenu->CampaignPlay = true;
    MenuServices::Globe().ShowPlace(b.districtsData->lat, b.districtsData->lon);
    playMenu->cityFileName = b.cityFileName;
    if (playMenu->districtsViewPanel.districtsView) playMenu->districtsViewPanel.districtsView->cityFileName = b.cityFileName;
    playMenu->ShowDistricts(b.districtsData);
}

std::vector<std::string> PlayMenuPanelPackagedCities::PackagedCityFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(engine::Paths::DataDir()) / "BuiltinMaps" / "DistrictsData";
    // With the error code overload a missing folder yields an empty range instead of an exception,
    // so the result is an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no defined order; sorting gives the same list on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

void PlayMenuPanelPackagedCities::Activate(PlayMenuPanel* from) {
    PlayMenuPanel::Activate(from);
    MenuServices::RoomCamera().CenterOnScreen();
}

void PlayMenuPanelPackagedCities::Init(PlayMenu* menu) {
    PlayMenuPanel::Init(menu);
    for (Row& row : rows) {
        row.districtsData = StartSteps::ReadPackagedDistricts(row.cityFileName);
        if (!row.button) continue;
        // Bound even when the districts failed to load, so the check happens at the click. The
        // captured row reference needs the rows to stay in place after Init.
        ButtonAssignment::Assign(*row.button, [this, &row] {
            if (!row.districtsData || !playMenu) {
                Log::Error("Fail to load");
                return;
            }
            // A free game: the campaign flag a hovered campaign city left goes,
            // and so does the map id of a city found earlier.
            playMenu->CampaignPlay = false;
            NewGameChoices::Current().freeGameCitySugestionOsmId.reset();
            playMenu->ShowDistricts(row.districtsData);
        });
    }
}

// ---- PlayMenuPanelDistricts -------------------------------------------------------

void PlayMenuPanelDistricts::Init(PlayMenu* menu) {
    PlayMenuPanel::Init(menu);
    if (districtsView) districtsView->Init([this] { CheckLastDutyAndStart(); });
    // A scenario's START asks the controls type first when the player never chose one.
    if (scenarioView)
        scenarioView->Init([this] {
            if (!playMenu || Config::instance().playerConfig.preferredControlsTypeChosen) {
                StartScenario();
                return;
            }
            // Both answers lead to the same start, so the scenario begins whichever controls type
            // is picked.
            PopUpWindow::CreateControlsSelectPopUp(playMenu->GetPlayMenuCanvas(), [this] { StartScenario(); },
                                                   [this] { StartScenario(); });
        });
    if (scenarioBack) ButtonAssignment::Assign(*scenarioBack, [this] { Back(); });
}

void PlayMenuPanelDistricts::Activate(PlayMenuPanel* from) {
    // A chosen scenario uses its own panel object and view and returns early. The base Activate is
    // skipped, so the opener is recorded here by hand for Back to work.
    if (playMenu && playMenu->ChosenScenario && scenarioView) {
        if (from) openedBy = from;
        if (scenarioPanelObject) scenarioPanelObject->SetActive(true);
        scenarioView->Activate(playMenu->ChosenScenario);
        return;
    }
    PlayMenuPanel::Activate(from);
    // Copied into the panel because Deactivate resets the menu's flag; CheckLastDutyAndStart later
    // relies on the copy.
    isCampaing = playMenu && playMenu->CampaignPlay;
    // A campaign opens at its first stage; a free game in a packaged city
    // chooses freely, without the campaign's stage districts.
    if (districtsView && playMenu) districtsView->Activate(isCampaing, playMenu->ChosenArea, isCampaing ? 1 : 0, {});
}

// Closes both the district and the scenario side without asking which was open, since Activate may
// have shown either.
void PlayMenuPanelDistricts::Deactivate() {
    PlayMenuPanel::Deactivate();
    if (districtsView) districtsView->Deactivate();
    if (scenarioView) scenarioView->Deactivate();
    if (scenarioPanelObject) scenarioPanelObject->SetActive(false);
    // Cleared so that the next Activate does not take the scenario branch for an ordinary city.
    if (playMenu) playMenu->ChosenScenario = nullptr;
    if (playMenu) {
        // The windows over the map close with it.
        playMenu->levelDificultyWindow.BackButtonClick();
        playMenu->careerStageWindow.Hide();
        if (districtsView) {
            districtsView->freeGameCustomizationOpen = false;
            // Applies the flag set just above to the view; setting the flag alone would not call
            // this update.
            districtsView->UpdateFreeGameCustomizationOpenClose();
        }
        playMenu->CampaignPlay = false;
    }
}

void PlayMenuPanelDistricts::CheckLastDutyAndStart() {
    // Captures only the panel pointer, so the dialog can keep its own copy after this method
    // returns. The panel must outlive the dialog.
    auto go = [this] {
        StartGame();
        if (districtsView) districtsView->TabToggleWhenChoseDifficulty(false);
    };
    // Only a free game with last duty enabled asks first; the start then waits for the dialog, and
    // the return keeps it from also running at once.
    if (!isCampaing && playMenu && playMenu->customizeGameWindow.IsLastDutyEnabled()) {
        GameStateServices::Dialog().CreatePopUpWindow(LEManager::Get("text.descriptions.startLastDutyWarning"), go, {},
                                                      "Yes", "No");
        return;
    }
    go();
}

// Turns the view's selected districts into one starting area under the given name. Returns null
// when nothing is selected or no area is chosen, and the callers then do nothing. playMenu is
// dereferenced unchecked, so callers must test it first.
std::shared_ptr<DistrictsData> PlayMenuPanelDistricts::ChosenStartingAreas(const DistrictsViewPanel& view,
                                                                          const std::string& name) const {
    const auto& tags = view.ChosenDistricts();
    if (tags.empty()) {
        Log::Warning("Cannot start game - there are 0 districts chosen");
        return nullptr;
    }
    std::vector<std::shared_ptr<DistrictBounds>> chosen;
    for (DistrictDataTag* t : tags) chosen.push_back(t->DistrictsData);
    if (!playMenu->ChosenArea) return nullptr;
    return PlayMenu::BuildStartingAreas(chosen, *playMenu->ChosenArea, name);
}

// Does not start play itself: it hands the built areas to the difficulty window.
void PlayMenuPanelDistricts::StartGame() {
    if (!districtsView || !playMenu) return;
    if (std::shared_ptr<DistrictsData> areas = ChosenStartingAreas(*districtsView, districtsView->CityName()))
        playMenu->levelDificultyWindow.Show(areas);
}

void PlayMenuPanelDistricts::StartScenario() {
    if (!scenarioView || !playMenu) return;
    // No difficulty window: the scenario's difficulty travels in its record.
    if (std::shared_ptr<DistrictsData> areas = ChosenStartingAreas(*scenarioView, scenarioView->Title()))
        playMenu->StartGame(areas);
}

// ---- PlayMenu ------------------------------------------------------------------
