#include "app/state/GameStateManager.h"

#include <stdexcept>

#include "app/state/GameStateServices.h"
#include "app/CameraManager.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"

GameStateManagerHooks GameStateManager::hooks;

using engine::Log;

GameStateManager* GameStateManager::Create(StartOption option) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("GameStateManager");
    // The option is part of the scene, so it is set before the manager wakes.
    object->SetActive(false);
    auto* manager = object->AddComponent<GameStateManager>();
    manager->startOption = option;
    object->SetActive(true);
    return instance() ? instance() : manager;
}

void GameStateManager::Awake() {
    gameObject()->transform()->SetParent(nullptr);
    engine::DontDestroyOnLoad(gameObject());
    SceneSingleton<GameStateManager>::Awake();
    if (instance() != this) return;
    if (GameStateServices::ensureConfiguration) GameStateServices::ensureConfiguration();
}

void GameStateManager::Start() {
    if (currentState) return;
    EnterFirstState(startOption);
}

void GameStateManager::EnterFirstState(StartOption option) {
    auto strategy = [&] { return hooks.makeStartStrategy ? hooks.makeStartStrategy(option) : nullptr; };
    // The developer starts of the active scene play in the gameplay scene:
    // the manager starts in the menu scene, which holds no game, so they wait
    // for the gameplay scene (loaded when it is not the active one).
    const std::string activeScene = ManagementState::GAMEPLAY_SCENE;
    switch (option) {
        case StartOption::StartOnMainMenu: SetState(std::make_shared<MainMenuState>()); return;
        case StartOption::StartWithoutChoosingCity:
            SetState(std::make_shared<ManagementState>(strategy(), false, activeScene));
            return;
        case StartOption::StartOnRandomDistrict: SetState(std::make_shared<LoadRandomDistrictState>()); return;
        case StartOption::StartNewCampaign: SetNewCampaign(); return;
        case StartOption::StartWithMultipleDistricts:
            SetState(std::make_shared<ManagementState>(strategy(), true, activeScene));
            return;
        case StartOption::StartCustom:
        case StartOption::StartSavedGame:
            SetState(std::make_shared<ManagementState>(strategy(), false, ManagementState::GAMEPLAY_SCENE));
            return;
        case StartOption::DontStart:
            if (CameraManager* cameras = CameraManager::instance()) cameras->SetMenuCameraActive(false);
            return;
    }
    throw std::out_of_range("startOption " + std::to_string(static_cast<int>(option)));
}

void GameStateManager::SetState(std::shared_ptr<GameState> newState) {
    // The old state stays alive through its exit even if it is the one that
    // asked for the change.
    std::shared_ptr<GameState> old = currentState;
    if (old) old->OnStateExit();
    currentState = newState;
    if (!newState) return;
    Log::Info(std::string("GameStateManager SetState ") + newState->Name());
    onStateChange.Invoke(*newState);
    newState->OnStateEnter();
}

void GameStateManager::SetNewCampaign() {
    if (hooks.setNewCampaign) {
        hooks.setNewCampaign();
        return;
    }
    Log::Warning("GameStateManager SetNewCampaign: no campaign start exists");
}

bool GameStateManager::LoadScene(std::string_view sceneName, bool reload) {
    if (engine::SceneManager::GetActiveScene().name() == sceneName && !reload) return false;
    Log::Error("133GameStateManager sceneName=+" + std::string(sceneName));
    engine::SceneManager::LoadScene(sceneName);
    return true;
}
