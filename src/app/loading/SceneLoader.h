#pragma once
// The one component through which the game changes scenes, kept across scene
// changes: the loading screen into the game, the fade loader of the menu, and
// the escape menu shown over the game. Before the gameplay scene loads it
// runs the registered static clean-ups in their fixed order.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/loading/SimpleLogoLoader.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "foundation/updates/SceneSingleton.h"

class TipsSceneLoader;
namespace engine {
enum class LoadSceneMode;
}

class SceneLoader : public SceneSingleton<SceneLoader> {
public:
    // Out of line: the tips loader is only declared here.
    SceneLoader();
    ~SceneLoader() override;

    static constexpr const char* GAMEPLAY_SCENE = "GameplayTestAndroid";
    static constexpr const char* CUTSCENES_SCENE = "CutScenes";
    // The static clean-ups before the gameplay scene, in the order they run.
    static constexpr std::array<const char*, 17> kCleanStaticOrder = {
        "UpdateSystem",     "Navigation",         "POI",          "PathRequests",   "ListViewAbstract",
        "CityArea",         "District",           "CityData",     "NavNode",        "PathLineFactory",
        "BaseMoveTask",     "CityTileMaterial",   "GraphicDownloader", "ResourcesLoader",
        "FullHospitalEvent", "ReinforcementsLabel", "DistrictsViewPanel"};

    // A new kept-across-scenes object holding the loader (or the live one).
    static SceneLoader* Create();

    // Each subsystem registers the clean-up of its static state under its
    // name from kCleanStaticOrder; false (and an error) for another name.
    static bool RegisterCleanStatic(std::string_view name, std::function<void()> cleanUp);
    static void ClearCleanStaticRegistrations();
    static void ODCleanStatic1All();
    // The clean-up registered under that name; false when none is.
    static bool RunCleanStatic(std::string_view name);
    static int CleanStaticCount() { return cleanStaticCount; }
    static std::chrono::system_clock::time_point DateTimeFirstTimeGameplay() { return dateTimeFirstTimeGameplay; }

    // Raised with the duty number when a loaded gameplay scene is handed over.
    static inline engine::Event<int> OnSceneActivation;

    bool IsLoading() const { return isLoading_; }
    void LoadScene(const std::string& sceneName);
    // Through the fade loader; nothing when that scene is already active.
    void LoadSceneSimple(const std::string& sceneName);
    // Runs the action when the player presses start, or at once when no load
    // through the loading screen is waiting.
    void AllowSceneActivation(std::function<void()> activateFunc);
    void HideLoader();
    void LoadCUTSCENESceneAdditive(std::function<void()> action);
    engine::Scene* ScenCutScene() const;
    static std::string GetNumbers(std::string_view input);

    // The escape menu.
    void ChangeEscPopUpState();
    bool IsEscActive() const;
    bool GameStopped() const { return gameStopped_; }
    void GoToMenu();
    void GoToMenu2();
    void GoToMenu2Cheat();
    void ExitWithPopUpWindow();
    void Exit();
    void ShowLauncherOnExit();
    bool MakeSaveIfCan();
    void OpenSaveWindow();
    void CloseSaveWindow();
    void LoadGameClick();
    void CloseLoadGame();
    void InitErrorReport();
    void PrivacyPolicy();

    TipsSceneLoader& TipsLoader() { return *tipsLoader; }
    SimpleLogoLoader& LogoLoader() { return logoLoader; }
    engine::Canvas* SceneLoaderCanvas() const { return sceneLoaderCanvas.get(); }
    // A button with a localised label, in the loader's look.
    static std::shared_ptr<engine::Button> MakeButton(engine::Widget& parent, const char* name,
                                                      std::string_view textKey);
    // Wires a widget button through the game's one button wiring.
    static void BindButton(engine::Button& button, std::function<void()> action);

    // Escape-menu widgets.
    std::shared_ptr<engine::Widget> escPopUp, popUp;
    std::shared_ptr<engine::Button> exitGameBtn, goToMenuBtn, backBtn, settingsBtn, reportBugBtn, privacyPolicy,
        loadGame, saveBtn;
    engine::Color colorSaveBtnDisable{0.5f, 0.5f, 0.5f, 1}, colorSaveBtnEnabel{1, 1, 1, 1};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class TipsSceneLoader;
    void BuildEscapeMenu();
    void SetSaveBlocking(int reason, bool on);
    void OnsceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    static inline std::array<std::function<void()>, 17> cleanUps;
    static inline int cleanStaticCount = 0;
    static inline std::chrono::system_clock::time_point dateTimeFirstTimeGameplay{};

    std::shared_ptr<engine::Canvas> sceneLoaderCanvas;
    // Held apart so that the loader's many users need not see the tips screen.
    std::unique_ptr<TipsSceneLoader> tipsLoader;
    SimpleLogoLoader logoLoader;
    std::function<void()> activateFunc;
    std::function<void()> actionOnLoadCUTSCENE;
    bool isLoading_ = false;
    bool gameStopped_ = false;
    bool wasPaused = false;
    bool loadButtonsWindowSlotsOpen = false, saveButtonsWindowSlotsOpen = false;
    int saveBlocking_ = 0;
};
