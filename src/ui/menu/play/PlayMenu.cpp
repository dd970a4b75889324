/*
 * Runs the main menu, which shows one panel at a time and turns the player's choices into a start
 * strategy for the game state manager. SetPanel closes the panel on show and opens the next.
 * ShowDistricts keeps the city in ChosenArea before its panel opens, and StartGame later combines
 * that city with the picked districts and the scenario, campaign or career choice. Saved games
 * take a separate path through the two LoadGame forms, one of which loads the save that
 * ShowOnEarth remembered.
 */
#include "ui/menu/play/PlayMenu.h"

#include <algorithm>
#include <filesystem>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "app/loading/SceneLoader.h"
#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/ButtonAssignment.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/story/StoryModule.h"
#include "start/GameSaves.h"
#include "start/StartNewCampaign.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartWithSavedGame.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"
#include "ui/menu/play/UrlButton.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/scenarios/ScenarioList.h"
#include "ui/menu/play/PlayMenuPanelSearch.h"
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/story/ScenariosProgress.h"
#include "start/StartScenario.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/menu/scene/MenuSplashController.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/toolkit/input/SwipeManager.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

using engine::Log;


// Makes a new set that shares the chosen district records and copies the city's climate, position
// and incidents. An empty choice gives a set without areas, while a null entry gives no set at
// all, so callers must tell the two apart.
std::shared_ptr<DistrictsData> PlayMenu::BuildStartingAreas(const std::vector<std::shared_ptr<DistrictBounds>>& chosen,
                                                            const DistrictsData& city, const std::string& name) {
    auto areas = std::make_shared<DistrictsData>();
    for (const auto& d : chosen) {
        if (!d) {
            // A start without a chosen district's record would build a game
            // with a hole in its districts: nothing starts.
            Log::Error("this is error why DistrictBounds is null PlayMenuPanelDistricts !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
            return nullptr;
        }
        areas->areas.push_back(d);
    }
    areas->climate = city.climate;
    areas->lat = city.lat;
    areas->lon = city.lon;
    areas->countryIncidents = city.countryIncidents;
    areas->fake = city.fake;
    areas->name = name;
    return areas;
}

bool PlayMenu::EscapeQuits(bool mainPanelShown, bool dialogShown, bool escapeDown, bool creditsPlaying,
                           bool optionsOpen) {
    return mainPanelShown && !dialogShown && escapeDown && !creditsPlaying && !optionsOpen;
}

void PlayMenu::GrantScenarioAchievements(const ScenariosProgress& progress) {
    // A medal won on HARD earns the scenario's achievement, also when the
    // platform missed it the first time.
    for (const auto& medal : progress.medals)
        if (medal && medal->difficulty == static_cast<int32_t>(LevelDataDificulty::HARD))
            AchievementsGranter::GrantScenarioAchievement(medal->id);
}

// The question is left for free-play saves whose last duty has not been added yet. A save without
// campaign data counts as not being a campaign.
bool PlayMenu::AsksLastDutyQuestion(const LevelData& save) {
    const bool campaign = save.campaignData && save.campaignData->isCampaignPlay;
    return !(save.lastSMadded || campaign || save.isScenario);
}

void PlayMenu::Awake() { instatnce = this; }

void PlayMenu::OnDestroy() {
    if (districtsViewPanel.districtsView) districtsViewPanel.districtsView->DestroyAreas();
    if (canvas && canvas->system) canvas->system->RemoveCanvas(canvas.get());
    // Cleared only if it still names this menu, so that destroying an old menu does not wipe out a
    // newer one that has already registered itself.
    if (instatnce == this) instatnce = nullptr;
}

void PlayMenu::RefreshCaptions() {
    int refreshed = 0;
    // Captions are held weakly: a text whose widget has gone fails to lock and is passed over, and
    // the logged number counts just the living ones.
    for (const auto& [text, key] : captions)
        if (const auto shown = text.lock()) {
            shown->SetText(LEManager::Get(key));
            ++refreshed;
        }
    mainPanel.UpdateTextPlayButton();
    Log::Info("Menu captions refreshed for " + LEManager::CurrentLocSet() + ": " + std::to_string(refreshed) +
              " (play: " + (mainPanel.playBtnText ? mainPanel.playBtnText->text : std::string()) + ")");
}

void PlayMenu::Start() {
    LEManager::OnLanguageChanged.Subscribe(this, [this] { RefreshCaptions(); });
    MenuServices::Sounds().SetMenuVolumes(1, 1);
    MenuServices::Sounds().UnPauseAmbient();
    campaignPanel.Init(this);
    mainPanel.Init(this);
    if (SwipeManager* swipes = ManagementController::swipeDetector) mainPanel.SubscribeSwipes(*swipes);
    districtsViewPanel.Init(this);
    searchPanel->Init(this);
    if (loadGamePanel) loadGamePanel->Init(this);
    extrasPanel.Init(this);
    if (mapDataUrlButton) mapDataUrlButton->Start();
    if (scenariosPanel) scenariosPanel->Init(this);
    MenuServices::Launcher().Init();
    // The first panel opens after the Init calls above, so its activation finds the other panels
    // set up; there is no panel to come back from.
    SetPanel(&mainPanel, nullptr);
    if (loadGameBtn) ButtonAssignment::Assign(*loadGameBtn, [this] { LoadGame(); });
    // A progress file that cannot be read costs only the achievements check: the error is logged
    // and the menu carries on.
    try {
        if (std::shared_ptr<ScenariosProgress> progress = GameSaves::LoadScenarioProgress())
            GrantScenarioAchievements(*progress);
    } catch (const std::exception& e) {
        Log::Error(std::string("Scenario achievements: ") + e.what());
    }
    // With a splash cover the menu is shown (and takes clicks) once it has faded.
    if (!MenuSplashController::Covering()) Log::Info("Play menu shown");
}

void PlayMenu::Update() {
    customizeGameWindow.Update();
    mainPanel.Tick(engine::Time::deltaTime());
    const bool escape = engine::Input::GetKeyDown(engine::Input::KeyFromName("Escape"));
    // A dialog that Escape closed in this frame took the key.
    const bool dialog = PopUpWindow::IsPopUpWindowActive() || PopUpWindow::TookEscapeThisFrame();
    if (EscapeQuits(IsCurrentPanel(&mainPanel), dialog, escape,
                    MenuServices::Credits().IsPlaying(), GameStateServices::Windows().IsOptionsActive()))
        if (SceneLoader* loader = SceneLoader::instance()) loader->Exit();
}

bool PlayMenu::CornerButtonsShown() {
    // Without the play menu (a scene of its own) nothing is covered.
    const PlayMenu* menu = instatnce;
    if (!menu) return true;
    // The open drawer reaches down beside the corner of a wide screen's menu column.
    const MenuDrawer& drawer = menu->mainPanel.drawer;
    // Closing clears isOpen at once, but openFraction needs up to 0.25 s to reach 0; testing both
    // keeps the corner buttons hidden until the slide has ended.
    return menu->IsCurrentPanel(&menu->mainPanel) && !MenuServices::Credits().IsPlaying() && !drawer.isOpen &&
           drawer.openFraction <= 0;
}

// A null panel closes the current one without opening another, and currentPanel keeps its value.
// Otherwise currentPanel is changed before Activate runs, so code called from there already sees
// the new panel as current.
void PlayMenu::SetPanel(PlayMenuPanel* panel, PlayMenuPanel* from) {
    if (currentPanel) currentPanel->Deactivate();
    if (!panel) return;
    currentPanel = panel;
    panel->Activate(from);
}

void PlayMenu::ShowDistricts(std::shared_ptr<DistrictsData> districts) {
    // A null city changes nothing: the earlier ChosenArea and the panel on show both stay.
    if (!districts) return;
    ChosenArea = std::move(districts);
    // currentPanel is passed by value, so the districts panel still receives the panel just left
    // although SetPanel overwrites the member.
    SetPanel(&districtsViewPanel, currentPanel);
}

void PlayMenu::BackFromDistricts() { districtsViewPanel.Back(); }

// A chosen scenario wins over the campaign flag, and a free game on the chosen city area is what
// remains. startingAreas holds the picked districts, while ChosenArea is the whole city they came
// from.
void PlayMenu::StartGame(std::shared_ptr<DistrictsData> startingAreas) {
    std::shared_ptr<StartGameStrategy> strategy;
    if (ChosenScenario) {
        strategy = std::make_shared<::StartScenario>(ChosenScenario, startingAreas);
    } else if (CampaignPlay) {
        // A configuration that names no list plays the packaged campaign's,
        // the one the default configuration names.
        std::string path = DevSection<StoryModulesConfig>().campaignPandemic.StoryModulesPath;
        if (path.empty()) path = StoryModulesConfig().campaignPandemic.StoryModulesPath;
        strategy = std::make_shared<StartNewCampaign>(cityFileName, startingAreas, ChosenArea,
                                                      StoryModuleListData::FromStreamingAssets(path));
    } else {
        strategy = std::make_shared<StartOnNewCityArea>(startingAreas, ChosenArea, ChosenCareerStage);
    }
    MenuServices::Analytics().LogChosenCity(ChosenArea ? ChosenArea->name : "");
    // Recorded before the game is entered, so it is set whether the enterGame hook or the state
    // manager takes over. A set hook replaces the manager entirely.
    lastStrategy = strategy;
    if (enterGame) {
        enterGame(strategy);
        return;
    }
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<ManagementState>(strategy, false, ManagementState::GAMEPLAY_SCENE));
    else
        Log::Error("PlayMenu no GameStateManager to start the game");
}

void PlayMenu::LoadGame(std::shared_ptr<LevelData> save) {
    if (!save) return;
    // The lambda holds its own share of the save, which keeps it alive until the player answers
    // the question below.
    auto enter = [save](bool addLastSM) {
        if (GameStateManager* manager = GameStateManager::instance())
            manager->SetState(std::make_shared<ManagementState>(std::make_shared<StartWithSavedGame>(save, addLastSM), true,
                                                                ManagementState::GAMEPLAY_SCENE));
    };
    // No question means the last duty is not added. Otherwise Yes enters with it and No enters
    // without it; both answers load the game.
    if (!AsksLastDutyQuestion(*save)) {
        enter(false);
        return;
    }
    GameStateServices::Dialog().CreatePopUpWindow(
        LEManager::Get("text.descriptions.LoadGamePopupLastSM"), [enter] { enter(true); }, [enter] { enter(false); },
        "Yes", "No");
}

// Loads the remembered save directly, without the last-duty question and without adding that duty.
void PlayMenu::LoadGame() {
    if (!ChosenSave) {
        Log::Warning("No save shown on the globe to load");
        return;
    }
    Log::Info("Loading the save shown on the globe");
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<ManagementState>(std::make_shared<StartWithSavedGame>(ChosenSave, false), false,
                                                            ManagementState::GAMEPLAY_SCENE));
    else
        Log::Error("PlayMenu no GameStateManager to load the game");
}

void PlayMenu::ShowOnEarth(std::shared_ptr<LevelData> save) {
    if (!save) return;
    // A save without districts leaves the globe where it is, yet it still becomes the chosen save
    // and brings up the load button.
    if (save->districtsData) ShowOnEarth(*save->districtsData);
    // Has to come before the move below, which leaves save empty.
    Log::Info("Save shown on the globe: " + (save->districtsData ? save->districtsData->name : std::string()));
    ChosenSave = std::move(save);
    if (loadGameBtn) loadGameBtn->SetActive(true);
}

void PlayMenu::ShowOnEarth(const DistrictsData& districts) { ShowOnEarth(districts.lat, districts.lon); }

void PlayMenu::ShowOnEarth(float lat, float lon) { MenuServices::Globe().ShowPlace(lat, lon); }

// Only the button goes; ChosenSave is kept.
void PlayMenu::HideLoadBtn() {
    if (loadGameBtn) loadGameBtn->SetActive(false);
}

engine::Widget* PlayMenu::GetPlayMenuCanvas() const { return canvas.get(); }
// Gives null while no menu exists, so callers have to check.
engine::Widget* PlayMenu::GetCanvas() { return instatnce ? instatnce->GetPlayMenuCanvas() : nullptr; }

// These three panels are made together with the menu, which lets Start use searchPanel without a
// null check.
PlayMenu::PlayMenu()
    : searchPanel(std::make_unique<PlayMenuPanelSearch>()),
      loadGamePanel(std::make_unique<PlayMenuPanelLoadGame>()),
      scenariosPanel(std::make_unique<PlayMenuPanelScenarios>()) {}
// Defined here because deleting the panels through unique_ptr needs their complete types, which
// this file includes.
PlayMenu::~PlayMenu() = default;

PlayMenu* PlayMenu::Create() {
    auto object = engine::GameObject::Create("PlayMenu");
    auto* menu = object.Get()->AddComponent<PlayMenu>();
    // The widgets are built before the pointer is handed out, so the caller receives a menu that
    // already has them.
    menu->BuildWidgets();
    return menu;
}
