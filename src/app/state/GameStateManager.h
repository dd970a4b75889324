#pragma once
// Holds the application's one current game state and changes it. It survives
// scene loads, so the state outlives the scene it was entered in; at its
// start it enters the first state its start option names.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/state/GameState.h"
#include "app/state/StartOption.h"
#include "engine/core/Event.h"
#include "foundation/updates/SceneSingleton.h"
#include "engine/core/Seam.h"

// The start strategies of the developer and saved-game start options, made
// by the subsystems that own them; an empty answer means none exists yet.
struct GameStateManagerHooks {
    SeamFn<std::shared_ptr<StartGameStrategy>(StartOption)> makeStartStrategy{"GameStateManagerHooks::makeStartStrategy"};
    // The packaged campaign start (option 3); enters its own management state.
    SeamFn<void()> setNewCampaign{"GameStateManagerHooks::setNewCampaign"};
    // A new free game on the first district of a random-district answer.
    SeamFn<std::shared_ptr<StartGameStrategy>(const RandomDistrictAnswer&)> startOnNewCityArea{"GameStateManagerHooks::startOnNewCityArea"};
    // The random-district request; null: there is no web service.
    SeamFn<std::shared_ptr<IRandomDistrictService>()> randomDistrictService{"GameStateManagerHooks::randomDistrictService"};
};

class GameStateManager : public SceneSingleton<GameStateManager> {
public:
    static GameStateManagerHooks hooks;

    // A new object holding the manager, with its start option set.
    static GameStateManager* Create(StartOption option = StartOption::StartOnMainMenu);

    StartOption startOption = StartOption::StartOnMainMenu;

    // Exit of the old state, the new one made current, the changed event,
    // entry of the new one. Never refused; none leaves no state and raises
    // nothing.
    void SetState(std::shared_ptr<GameState> newState);
    GameState* CurrentState() const { return currentState.get(); }
    void SetNewCampaign();
    // Loads sceneName in place of the current scenes when it is not active or
    // reload is set; answers whether it started a load.
    bool LoadScene(std::string_view sceneName, bool reload);

    engine::Event<GameState&> onStateChange;

    void Awake() override;
    void Start() override;

    // The first state of the option; throws std::out_of_range for a value
    // outside the enumeration.
    void EnterFirstState(StartOption option);

private:
    std::shared_ptr<GameState> currentState;
};
