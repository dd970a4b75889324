/*
 * Drives scene changes, from the request through the loading screen to the action that runs once
 * the scene may start. LoadScene clears static state for the gameplay scene and starts the tips
 * loader; AllowSceneActivation stores the caller's action, and HideLoader runs it and raises
 * OnSceneActivation. OnsceneLoaded reacts to arriving scenes: it swaps the active one and brings
 * in the cutscene scene beside gameplay. The flag isLoading_ links these steps, deciding whether
 * an action runs at once or waits for HideLoader.
 */
#include "app/loading/SceneLoader.h"

#include <cctype>
#include <exception>

#include "app/loading/TipsSceneLoader.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/loading/LoadingProgress.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

using engine::Log;

namespace {

// Above the game's screens.
constexpr int kSortingOrder = 1000;

}  // namespace

SceneLoader::SceneLoader() : tipsLoader(std::make_unique<TipsSceneLoader>()) {}
SceneLoader::~SceneLoader() = default;

SceneLoader* SceneLoader::Create() {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("SceneLoader");
    auto* loader = object->AddComponent<SceneLoader>();
    // When another loader already holds the singleton, the caller gets that one and not the
    // component just added.
    return instance() == loader ? loader : instance();
}

// ---- static clean-ups ----

bool SceneLoader::RegisterCleanStatic(std::string_view name, std::function<void()> cleanUp) {
    for (std::size_t i = 0; i < kCleanStaticOrder.size(); ++i) {
        if (name == kCleanStaticOrder[i]) {
            // Stored at the name's place in kCleanStaticOrder, so the clean-ups run in that
            // table's order, whatever the order of registration; registering a name again replaces
            // its earlier clean-up.
            cleanUps[i] = std::move(cleanUp);
            return true;
        }
    }
    Log::Error("SceneLoader RegisterCleanStatic unknown name=" + std::string(name));
    return false;
}

// Returns false both for an unknown name and for a known one with nothing registered.
bool SceneLoader::RunCleanStatic(std::string_view name) {
    for (std::size_t i = 0; i < kCleanStaticOrder.size(); ++i)
        if (name == kCleanStaticOrder[i] && cleanUps[i]) {
            cleanUps[i]();
            return true;
        }
    return false;
}

void SceneLoader::ClearCleanStaticRegistrations() {
    for (auto& c : cleanUps) c = nullptr;
    // With the count back at zero, the next full clean-up records the first gameplay time again.
    cleanStaticCount = 0;
    dateTimeFirstTimeGameplay = {};
}

void SceneLoader::ODCleanStatic1All() {
    for (auto& cleanUp : cleanUps)
        if (cleanUp) cleanUp();
    // Only the first completed run sets the time; later ones just raise the count.
    if (cleanStaticCount == 0) dateTimeFirstTimeGameplay = std::chrono::system_clock::now();
    ++cleanStaticCount;
}

// ---- creation and frames ----

void SceneLoader::Awake() {
    SceneSingleton<SceneLoader>::Awake();
    // A second loader stops here, before it makes a canvas or subscribes to scene loads.
    if (instance() != this) return;
    // Made a root first, so that no parent belonging to a scene can take the loader down with it.
    gameObject()->transform()->SetParent(nullptr);
    engine::DontDestroyOnLoad(gameObject());
    // The game window's interface draws and feeds the canvas.
    sceneLoaderCanvas = engine::UiSystem::Main().CreateCanvas("SceneLoaderCanvas", kSortingOrder);
    sceneLoaderCanvas->scaler.uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    sceneLoaderCanvas->scaler.referenceResolution = {1280, 720};
    sceneLoaderCanvas->scaler.matchWidthOrHeight = 0.5f;
    engine::SceneManager::sceneLoaded.Subscribe(
        this, [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnsceneLoaded(scene, mode); });
    BuildEscapeMenu();
    tipsLoader->Init(this, *sceneLoaderCanvas);
    logoLoader.Init(*sceneLoaderCanvas);
}

void SceneLoader::OnDestroy() {
    SceneSingleton<SceneLoader>::OnDestroy();
    // A duplicate that left Awake early has no canvas to remove.
    if (sceneLoaderCanvas) engine::UiSystem::Main().RemoveCanvas(sceneLoaderCanvas.get());
    // An action still held here means the cutscene scene it was waiting for has not arrived.
    if (actionOnLoadCUTSCENE) Log::Error("SceneLoader OnDestroy probly error cutscenNotPlay");
}

// Escape in the gameplay scene is the gameplay input's (it toggles the
// escape menu once per press, and not while key input is switched off);
// toggling here as well would open and shut the menu in the same frame.
void SceneLoader::Update() {}

// ---- scene changes ----

void SceneLoader::LoadScene(const std::string& sceneName) {
    Log::Info("LoadScene sceneName=" + sceneName);
    if (sceneName == GAMEPLAY_SCENE) {
        Log::Info("SceneLoader ODCleanStatic1All");
        // A clean-up that throws ends the run at that point, skipping the later ones and the
        // count, but the scene is loaded all the same.
        try {
            ODCleanStatic1All();
        } catch (const std::exception& e) {
            Log::Exception(e);
            Log::Error("errror LoadScene sceneName=" + sceneName + " ODCleanStatic1All");
        }
    }
    // A cancelled load told the map's workers to end; a new load lets them run.
    MapRootThreads::END_THREADS = false;
    // Set before the routine starts, so an AllowSceneActivation call made during the load leaves
    // its action to HideLoader.
    isLoading_ = true;
    StartRoutine(tipsLoader->LoadScene(sceneName));
}

// Changes scene behind the logo fade alone: it runs no static clean-ups and leaves isLoading_ as
// it is.
void SceneLoader::LoadSceneSimple(const std::string& sceneName) {
    if (engine::SceneManager::GetActiveScene().name() == sceneName) return;
    // One fade at a time per scene: repeated requests while it runs add nothing.
    if (logoLoader.loadingScene() == sceneName) return;
    StartRoutine(logoLoader.LoadScene(sceneName));
}

void SceneLoader::AllowSceneActivation(std::function<void()> action) {
    activateFunc = std::move(action);
    tipsLoader->AllowSceneActivation();
    // With no load in progress there is no HideLoader call to wait for, so the action and the
    // event follow at once.
    if (!isLoading_) {
        if (activateFunc) activateFunc();
        OnSceneActivation.Invoke(GameStateServices::Game().DutyNumber());
    }
}

void SceneLoader::HideLoader() {
    // Cleared first, so an AllowSceneActivation call made from within the action or a listener
    // takes the immediate path.
    isLoading_ = false;
    if (activateFunc) activateFunc();
    OnSceneActivation.Invoke(GameStateServices::Game().DutyNumber());
}

void SceneLoader::OnsceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    Log::Info("OnsceneLoaded 221 scene.name=" + scene.name());
    if (scene.name() == CUTSCENES_SCENE) {
        std::function<void()> action = std::move(actionOnLoadCUTSCENE);
        // Emptied before the call, so an action that asks for another cutscene load can store a
        // new one without it being wiped afterwards.
        actionOnLoadCUTSCENE = nullptr;
        if (action) action();
        // The cutscene scene is loaded beside the current one, so it must not reach the code below
        // that would make it active and unload gameplay.
        return;
    }
    engine::Scene& lastScene = engine::SceneManager::GetActiveScene();
    if (mode == engine::LoadSceneMode::Additive && &lastScene != &scene) {
        // The new scene becomes active before the old one starts to unload, so the game is not
        // left without an active scene in between.
        engine::SceneManager::SetActiveScene(scene);
        engine::SceneManager::UnloadSceneAsync(lastScene);
    }
    // Without the hook this stays false, and the loader brings in the cutscene scene itself.
    bool playerLoadsCutscenes = GameStateServices::runCutscenesLoadUnloadScene &&
                                GameStateServices::runCutscenesLoadUnloadScene();
    if (!playerLoadsCutscenes && scene.name() == GAMEPLAY_SCENE && !ScenCutScene() &&
        engine::SceneManager::IsRegistered(CUTSCENES_SCENE))
        engine::SceneManager::LoadSceneAsync(CUTSCENES_SCENE, engine::LoadSceneMode::Additive);
}

void SceneLoader::LoadCUTSCENESceneAdditive(std::function<void()> action) {
    // Stored before the load is requested, so OnsceneLoaded finds it when the scene arrives.
    actionOnLoadCUTSCENE = std::move(action);
    if (ScenCutScene()) return;
    engine::SceneManager::LoadSceneAsync(CUTSCENES_SCENE, engine::LoadSceneMode::Additive);
}

engine::Scene* SceneLoader::ScenCutScene() const { return engine::SceneManager::GetSceneByName(CUTSCENES_SCENE); }

// Joins the digits across gaps: "a12b3" gives "123", and input without digits gives an empty
// string.
std::string SceneLoader::GetNumbers(std::string_view input) {
    std::string out;
    for (char c : input)
        if (std::isdigit(static_cast<unsigned char>(c))) out += c;
    return out;
}
