#pragma once
// The play menu: the root of the menu scene's interface. It owns the panels
// (main, campaign cities, packaged cities of a free game, district
// selection), shows one at a time, remembers the choices on the way to a game
// and, at the end, hands a start strategy to the game-state manager.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "model/game/LevelDataEnums.h"
#include "ui/menu/scenarios/CareerStageWindow.h"
#include "ui/menu/play/MenuDrawer.h"
#include "ui/menu/scene/ReceivedCityPopUp.h"
#include "ui/menu/scenarios/LevelDificultyWindow.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

class DistrictBounds;
class DistrictsData;
class DistrictsViewPanel;
class DistrictsViewSelectPanel;
class DistrictsViewport;
class LevelData;
class PlayMenu;
class PlayMenuPanelLoadGame;
class PlayMenuPanelScenarios;
class PlayMenuPanelSearch;
class DistrictsViewScenarioPanel;
class ScenarioData;
class ScenariosProgress;
class StartGameStrategy;
class SwipeManager;
class UrlButton;

namespace engine {
class Button;
class Canvas;
class Text;
class Widget;
}  // namespace engine

class PlayMenuPanel {
public:
    virtual ~PlayMenuPanel() = default;
    std::shared_ptr<engine::Widget> panelObject;
    std::shared_ptr<engine::Button> backButton;
    // Back's form for the screen's shape, where the panel lays it out so.
    std::unique_ptr<BackBtnBaseOnOrientation> backButtonLayout;
    PlayMenu* playMenu = nullptr;
    PlayMenuPanel* openedBy = nullptr;

    virtual void Init(PlayMenu* menu);
    virtual void Back();
    virtual void Activate(PlayMenuPanel* from);
    virtual void Deactivate();
    bool IsShown() const;
};

// Which way the main panel's play button goes.
enum class PlayButtonCase { NoSave, NoValidSave, ValidSave };

class PlayMenuPanelMain : public PlayMenuPanel {
public:
    // A drawer toggle or a campaign click keeps tooltips away this long.
    static constexpr float kTooltipBlockSeconds = 2;

    std::shared_ptr<engine::Button> playBtn, campaignBtn, freeGameBtn, loadBtn, scenariosBtn, extrasBtn, optionsBtn,
        creditsBtn, privacyPolicy, moreOptions;
    MenuDrawer drawer;
    // The drawer's state last set (open = true); the panel brings it back so.
    bool stateOfAnimator = false;
    // Engine time of the last drawer toggle or campaign click.
    float timeblockTooltipTriger = -1e9f;
    // The engine time now (tests set theirs).
    std::function<float()> now;
    std::shared_ptr<engine::Text> playBtnText;
    bool playBtnText1 = true, playBtnText2 = true;
    // The save store's answers (a test may set them).
    std::function<bool()> hasSave;
    std::function<bool()> hasValidSave;

    static PlayButtonCase ChoosePlayButton(bool anySave, bool validSave);
    void Init(PlayMenu* menu) override;
    void Activate(PlayMenuPanel* from) override;
    void AssignButtons();
    void UpdateTextPlayButton();
    std::string PlayButtonKey() const;
    void ContinueBtn();
    // The same load for the developer console's soak test.
    void ContinueBtnForCheat();
    void CampaignBtn();
    void FreeGameBtn();
    void PrivacyPolicy();
    void LoadBtn();
    void ScenariosBtn();
    void ExtrasBtn();
    // The drawer: the toggle flips it while it is shown; a swipe up only
    // opens it and a swipe down only closes it.
    void ToggleOptions();
    void ShowOptions();
    void HideOptions();
    // Swipe up opens the drawer, swipe down closes it (dropped with the panel).
    void SubscribeSwipes(SwipeManager& swipes);
    // Each frame: slides the drawer and lifts the tooltip block 2 s after it was set.
    void Tick(float dt);
    // Where the play button goes now.
    std::function<void()> playAction;

private:
    void BlockTooltips();
    std::vector<engine::Subscription> swipes_;
};

// The campaign cities, one button each, read from the packaged data at start.
class PlayMenuPanelCampaign : public PlayMenuPanel {
public:
    struct CampaignButton {
        std::string cityName, cityFileName;
        std::shared_ptr<engine::Button> button;
        std::shared_ptr<DistrictsData> districtsData;
    };
    std::vector<CampaignButton> buttons;
    void Init(PlayMenu* menu) override;
    // The room camera glides to the globe's wall screen.
    void Activate(PlayMenuPanel* from) override;
    void ShowDistricts(const CampaignButton& button);
};

// One row per packaged districts file (the city search lists them first).
class PlayMenuPanelPackagedCities : public PlayMenuPanel {
public:
    struct Row {
        std::string cityFileName;
        std::shared_ptr<engine::Button> button;
        std::shared_ptr<DistrictsData> districtsData;
    };
    std::vector<Row> rows;
    void Init(PlayMenu* menu) override;
    void Activate(PlayMenuPanel* from) override;
    // The packaged districts files, by file name without ".json", sorted.
    static std::vector<std::string> PackagedCityFiles();
};

class PlayMenuPanelDistricts : public PlayMenuPanel {
public:
    DistrictsViewSelectPanel* districtsView = nullptr;
    // The scenario's view and its panel, shown instead when a scenario was chosen.
    DistrictsViewScenarioPanel* scenarioView = nullptr;
    std::shared_ptr<engine::Widget> scenarioPanelObject;
    std::shared_ptr<engine::Button> scenarioBack;
    bool isCampaing = false;
    void Init(PlayMenu* menu) override;
    void Activate(PlayMenuPanel* from) override;
    void Deactivate() override;
    void CheckLastDutyAndStart();
    void StartGame();
    // The scenario view's START: its districts, named after the scenario, at once.
    void StartScenario();

private:
    // The game's area from a view's chosen districts under the given name; none without a choice.
    std::shared_ptr<DistrictsData> ChosenStartingAreas(const DistrictsViewPanel& view, const std::string& name) const;
};

class PlayMenu : public engine::Component {
public:
    static inline PlayMenu* instatnce = nullptr;
    static constexpr const char* kCanvasName = "PlayMenuCanvas";

    std::shared_ptr<engine::Canvas> canvas;
    PlayMenuPanelMain mainPanel;
    // The main panel's sides by the orientation (the title is its logo).
    std::unique_ptr<MainMenuBaseOnOrientation> mainPanelOrientation;
    // The title over the main panel (none when its pictures cannot be read).
    static constexpr const char* kTitleTallPicture = "Graphics/Menu/title_tall";
    static constexpr const char* kTitleWidePicture = "Graphics/Menu/title_wide";
    static constexpr const char* kTitlePlatePicture = "Graphics/Menu/title_plate";
    static constexpr engine::Vector2 kTitleBannerSize{360, 96};
    std::shared_ptr<engine::Panel> titleBanner;
    // The menu's layouts that live with its object.
    OrientationLayouts* orientationLayouts = nullptr;
    PlayMenuPanelCampaign campaignPanel;
    // The free game's city search, the packaged cities first.
    std::unique_ptr<PlayMenuPanelSearch> searchPanel;
    PlayMenuPanelDistricts districtsViewPanel;
    std::unique_ptr<PlayMenuPanelLoadGame> loadGamePanel;
    // The extras: a plain panel (the map data's credit and its web page).
    PlayMenuPanel extrasPanel;
    std::unique_ptr<UrlButton> mapDataUrlButton;
    // Loads the save shown on the globe; hidden until a save is shown.
    std::shared_ptr<engine::Button> loadGameBtn;
    std::unique_ptr<PlayMenuPanelScenarios> scenariosPanel;
    LevelDificultyWindow levelDificultyWindow;
    CustomizeGameWindow customizeGameWindow;
    CareerStageWindow careerStageWindow;
    ReceivedCityPopUp receivedCityPopUp;
    PlayMenuPanel* currentPanel = nullptr;

    std::shared_ptr<DistrictsData> ChosenArea;
    std::shared_ptr<LevelData> ChosenSave;
    std::shared_ptr<ScenarioData> ChosenScenario;
    bool CampaignPlay = false;
    LevelDataCareerStage ChosenCareerStage = LevelDataCareerStage::JUNIOR;
    std::string cityFileName;
    // What the start handed to the game-state manager last (for checks).
    std::shared_ptr<StartGameStrategy> lastStrategy;
    // Enters the management state with a strategy; the game-state manager's by default.
    std::function<void(std::shared_ptr<StartGameStrategy>)> enterGame;

    // Builds the menu's widgets and panels (the menu scene's start-up).
    static PlayMenu* Create();
    PlayMenu();
    ~PlayMenu() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The captions taken from the language files, by key: a language change
    // sets them again (RefreshCaptions).
    std::vector<std::pair<std::weak_ptr<engine::Text>, std::string>> captions;
    void RefreshCaptions();

    void SetPanel(PlayMenuPanel* panel, PlayMenuPanel* from);
    void PreviousPanel(PlayMenuPanel* panel) { SetPanel(panel, nullptr); }
    bool IsCurrentPanel(const PlayMenuPanel* panel) const { return currentPanel == panel; }
    // Whether the corner buttons (more games, mods) may stand: over the first
    // panel only, as over another screen they covered what it shows (the
    // district map, a window's switches, the credits).
    static bool CornerButtonsShown();
    void ShowDistricts(std::shared_ptr<DistrictsData> districts);
    void StartGame(std::shared_ptr<DistrictsData> startingAreas);
    void LoadGame(std::shared_ptr<LevelData> save);
    // Starts ChosenSave as it stands (loadGameBtn's click).
    void LoadGame();
    // The save's city on the globe; the save becomes ChosenSave and the load
    // button shows.
    void ShowOnEarth(std::shared_ptr<LevelData> save);
    void ShowOnEarth(const DistrictsData& districts);
    void ShowOnEarth(float lat, float lon);
    void HideLoadBtn();
    void BackFromDistricts();
    engine::Widget* GetPlayMenuCanvas() const;
    static engine::Widget* GetCanvas();

    // The rules as plain answers.
    static bool EscapeQuits(bool mainPanelShown, bool dialogShown, bool escapeDown, bool creditsPlaying,
                            bool optionsOpen);
    static bool AsksLastDutyQuestion(const LevelData& save);
    // The start-up's grant of the achievements of scenarios won on HARD.
    static void GrantScenarioAchievements(const ScenariosProgress& progress);
    // The starting areas of the chosen districts, in choice order, with the
    // city's fields; none (and an error) when a chosen district has no record.
    static std::shared_ptr<DistrictsData> BuildStartingAreas(const std::vector<std::shared_ptr<DistrictBounds>>& chosen,
                                                             const DistrictsData& city, const std::string& name);

private:
    void BuildWidgets();
    void BuildMainPanel(engine::Canvas& root);
    void BuildTitleBanner(engine::Widget& main, engine::Widget& title);
    void BuildSavesExtrasAndCampaignPanels(engine::Canvas& root);
    void BuildFreeGamePanel(engine::Canvas& root);
    void BuildScenarioView(engine::Canvas& root);
    DistrictsViewSelectPanel* BuildDistrictsView(engine::Canvas& root);
    void SideMarginsWhenWide(const std::shared_ptr<engine::Widget>& view);
    void BuildCustomizeWindow(engine::Widget& view, DistrictsViewSelectPanel& select);
    void BuildCareerAndDifficultyWindows(engine::Widget& view, DistrictsViewSelectPanel& select);
};
