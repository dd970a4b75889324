#pragma once
// A running app frame for tests: the menu, gameplay and another scene
// registered, the scene loader, camera manager and a game-state manager that
// enters no state of its own, and fakes for the game's clock and duty.
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/loading/LoadingProgress.h"
#include "app/loading/SceneLoader.h"
#include "engine/core/Input.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"

class FakeGame : public IGameStateFacade {
public:
    bool hasLevelData = true;
    bool paused = false;
    bool onlyAutoSave = false;
    bool saveThrows = false;
    int dutyNumber = 3;
    int saves = 0, stops = 0, unstops = 0;
    bool HasLevelData() const override { return hasLevelData; }
    int DutyNumber() const override { return dutyNumber; }
    bool OnlyAutoSave() const override { return onlyAutoSave; }
    void SaveAutosave() override {
        if (saveThrows) throw std::runtime_error("disk full");
        ++saves;
    }
    bool Paused() const override { return paused; }
    void StopGame() override {
        ++stops;
        paused = true;
    }
    void UnStopGame() override {
        ++unstops;
        paused = false;
    }
};

class FakeDuty : public IDutyController {
public:
    GameMode mode = GameMode::DUTY;
    std::vector<std::string> calls;
    GameMode GetGameMode() const override { return mode; }
    void StartDuty(bool first) override { calls.push_back(first ? "StartDuty(true)" : "StartDuty(false)"); }
    void LogExitState(bool toMenu) override { calls.push_back(toMenu ? "LogExitState(menu)" : "LogExitState(quit)"); }
    bool HasDisplayedConversation() const override { return false; }
    void SetConversationRolling(bool) override {}
};

class AppFrameFixture : public engine::testing::EngineFixture {
protected:
    static constexpr const char* kOtherScene = "OtherScene";

    void SetUp() override {
        EngineFixture::SetUp();
        ResetStatics();
        GameStateServices::game = &game;
        for (const char* name : {MainMenuState::MAIN_MENU_SCENE, ManagementState::GAMEPLAY_SCENE, kOtherScene})
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        loader = SceneLoader::Create();
        cameras = CameraManager::Create();
        manager = GameStateManager::Create(StartOption::DontStart);
        RunFrames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetStatics();
    }
    static void ResetStatics() {
        SceneLoader::ClearCleanStaticRegistrations();
        MapRootThreads::END_THREADS = false;
        LoadingProgress::Reset();
        engine::Input::Reset();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // Loads a scene at once, as if it had been active all along.
    void MakeActive(const char* name) {
        engine::SceneManager::LoadScene(name);
        RunFrames(1);
    }
    // Runs a loading-screen load of the gameplay scene until the scene is up
    // and the screen waits for the city.
    void LoadGameplayAndWait() {
        loader->LoadScene(ManagementState::GAMEPLAY_SCENE);
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == ManagementState::GAMEPLAY_SCENE; }));
        RunFrames(2);
    }

    FakeGame game;
    SceneLoader* loader = nullptr;
    CameraManager* cameras = nullptr;
    GameStateManager* manager = nullptr;
    // The game state's slots and the state manager's hooks, empty for each
    // test and given back after it.
    EmptiedSeams gameStateSeams_{GameStateServices::dutyController,
                                 GameStateServices::game,
                                 GameStateServices::gameplay,
                                 GameStateServices::menuAudio,
                                 GameStateServices::tips,
                                 GameStateServices::dialog,
                                 GameStateServices::windows,
                                 GameStateServices::introVideo,
                                 GameStateServices::expansionFiles,
                                 GameStateServices::ensureConfiguration,
                                 GameStateServices::reloadConfiguration,
                                 GameStateServices::muteForEscMenu,
                                 GameStateServices::restartInitializedScenarioDictionary,
                                 GameStateServices::runCutscenesLoadUnloadScene};
    SeamSwap<GameStateManagerHooks> gameStateManagerHooks_{GameStateManager::hooks, GameStateManagerHooks{}};
};
