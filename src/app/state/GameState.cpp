/*
 * Does the work of entering and leaving the menu, management and duty states: switching cameras,
 * asking for scenes and starting play. A management state may have to wait for its scene, so its
 * set-up sits in InitScene, reached either straight from OnStateEnter or later through the
 * sceneLoaded event. A missing scene loader, start strategy or duty controller is logged, while a
 * missing CameraManager is passed over silently.
 */
#include "app/state/GameState.h"

#include "app/CameraManager.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "engine/log/Log.h"

using engine::Log;

void MainMenuState::OnStateEnter() {
    IMenuAudio& audio = GameStateServices::MenuAudio();
    audio.SetBackgroundVolume(0, true);
    audio.PauseAmbient();
    if (SceneLoader* loader = SceneLoader::instance())
        loader->LoadSceneSimple(MAIN_MENU_SCENE);
    else
        Log::Error("MainMenuState no SceneLoader");
    if (CameraManager* cameras = CameraManager::instance()) {
        cameras->SetMenuCameraActive(true);
        cameras->SetMainCamera(cameras->menuCamera);
        cameras->TurnOffOnsiteCamera();
    }
    GameStateServices::restartInitializedScenarioDictionary();
}

// The configuration is reloaded while the state is being built, so before SetState makes the old
// state exit. The strategy passed in was made earlier still.
ManagementState::ManagementState(std::shared_ptr<StartGameStrategy> strategy, bool reloadScene, std::string scene)
    : reload(reloadScene) {
    // Every management state starts from the configuration files read afresh.
    if (GameStateServices::reloadConfiguration) GameStateServices::reloadConfiguration();
    startGameStrategy = std::move(strategy);
    sceneToLoad = std::move(scene);
}

void ManagementState::OnStateEnter() {
    Log::Info("OnStateEnter ManagementState");
    // Subscribed before the load is requested, so the event cannot be missed however soon it
    // comes. The callback captures this, so the connection must not outlive the state.
    sceneLoadedSubscription_ = engine::SceneManager::sceneLoaded.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { SceneLoaded(scene); });
    if (CameraManager* cameras = CameraManager::instance()) cameras->SetMenuCameraActive(false);
    // With sceneToLoad already active and reload false, no load event would come, so InitScene is
    // called directly; reload true loads even then.
    if (engine::SceneManager::GetActiveScene().name() != sceneToLoad || reload) {
        if (SceneLoader* loader = SceneLoader::instance())
            loader->LoadScene(GAMEPLAY_SCENE);
        else
            Log::Error("ManagementState no SceneLoader");
    } else {
        InitScene();
    }
}

void ManagementState::SceneLoaded(engine::Scene& scene) {
    Log::Info("SceneLoaded ManagementState");
    // The event also reports other scenes, which are ignored. The subscription lasts until exit,
    // so loading sceneToLoad again runs InitScene again.
    if (scene.name() == sceneToLoad) InitScene();
}

void ManagementState::InitScene() {
    Log::Info("InitScene ManagementState");
    // Without a strategy the fog and cameras are still set up.
    if (startGameStrategy)
        startGameStrategy->InitializeManagement();
    else
        Log::Warning("ManagementState has no start strategy");
    IGameplayScene& scene = GameStateServices::Gameplay();
    scene.SetBorderFogToGrid();
    scene.InitGameCamera();
    if (CameraManager* cameras = CameraManager::instance()) {
        cameras->SetMainCamera(cameras->gameCamera);
        cameras->TurnOnOnsiteCamera();
    }
}

void ManagementState::OnStateExit() {
    Log::Info("OnStateExit");
    // Stops later scene loads from setting up a state that is no longer current.
    sceneLoadedSubscription_.Disconnect();
}

void DutyState::OnStateEnter() {
    if (CameraManager* cameras = CameraManager::instance()) cameras->SetMenuCameraActive(false);
    if (IDutyController* duty = GameStateServices::dutyController)
        duty->StartDuty(false);
    else
        Log::Error("DutyState no duty controller");
}
