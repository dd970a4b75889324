#pragma once
// The states of the game-state machine. A state object is used once: every
// change builds a new one and hands it to GameStateManager::SetState.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

// Builds or loads the game of a management state once its scene is up.
class StartGameStrategy {
public:
    virtual ~StartGameStrategy() = default;
    virtual void InitializeManagement() = 0;
};

class GameState {
public:
    virtual ~GameState() = default;
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    // For the state-change log line.
    virtual const char* Name() const { return "GameState"; }
};

class MainMenuState : public GameState {
public:
    static constexpr const char* MAIN_MENU_SCENE = "MainMenuSceneAndroid";
    void OnStateEnter() override;
    const char* Name() const override { return "MainMenuState"; }
};

class ManagementState : public GameState {
public:
    static constexpr const char* GAMEPLAY_SCENE = "GameplayTestAndroid";
    // Reads the configuration files afresh first.
    ManagementState(std::shared_ptr<StartGameStrategy> startGameStrategy, bool reload, std::string sceneToLoad);
    void OnStateEnter() override;
    void OnStateExit() override;
    const char* Name() const override { return "ManagementState"; }

    std::shared_ptr<StartGameStrategy> startGameStrategy;
    std::string sceneToLoad;
    bool reload;

private:
    void SceneLoaded(engine::Scene& scene);
    void InitScene();
    engine::Subscription sceneLoadedSubscription_;
};

class DutyState : public GameState {
public:
    void OnStateEnter() override;
    const char* Name() const override { return "DutyState"; }
};

// The answer of the random-district web service, as far as the state reads it.
struct RandomDistrictAnswer {
    struct Area {
        std::string Name;
        std::string id;
    };
    int status = -1;
    std::vector<Area> areas;
    std::string json;  // the whole answer, for the start strategy
};

// Parses an answer; false (and a reason) when the text is no districts answer.
bool ParseRandomDistrictAnswer(const std::string& text, RandomDistrictAnswer& out, std::string& error);

// The web request of a random district. The routine ends when the request
// has finished; `body` is then the answer's text, or empty when it failed.
class IRandomDistrictService {
public:
    virtual ~IRandomDistrictService() = default;
    virtual engine::Routine RandomDistrict(std::shared_ptr<engine::RoutineResponse<std::string>> body) = 0;
};

class LoadRandomDistrictState : public GameState {
public:
    void OnStateEnter() override;
    const char* Name() const override { return "LoadRandomDistrictState"; }
};
