#pragma once
// The frame every start strategy follows: build or take the game, make it
// current, start the city loading on the map root, and once the map root
// reports the city loaded, re-announce the game, hand the loading screen the
// action that enters the management phase and activate the story modules.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "engine/core/Event.h"
#include "model/game/LevelDataEnums.h"

class DistrictsData;
class DistrictBounds;
class LevelData;
class SpawnedPois;
class StoryModule;
class StoryModuleListData;

class StartStrategyBase : public StartGameStrategy {
public:
    // Runs the strategy's own steps; a failure is logged and survived, since
    // this runs inside a frame.
    void InitializeManagement() final;

protected:
    // The strategy's own name, for the log.
    virtual const char* StrategyName() const = 0;
    virtual void Initialize() = 0;
    // Called by the map root once the city is loaded: the game is announced
    // again, the loading screen gets ActivationAction, then
    // ActivateStoryModulesOnLoad runs.
    virtual void OnMapLoaded();
    // Enters the management phase of the game just loaded.
    virtual std::function<void()> ActivationAction();
    virtual void ActivateStoryModulesOnLoad() {}

    // Makes the game current with the duty controller.
    static void MakeCurrent(const std::shared_ptr<LevelData>& game);
    // Starts the city loading on the map root. The handler is subscribed before
    // the generation is asked for, so a map root that is done at once is heard.
    void StartCityLoading(const std::shared_ptr<DistrictsData>& districts, bool spawnWater,
                          const std::shared_ptr<SpawnedPois>& spawnedPois);
    static void ShowManagementScreen();

    // The start cannot go on: the reason is logged as an error and the main
    // menu comes back on the next frame (the management state that runs this
    // strategy must not be replaced while it runs).
    static void AbortStart(const std::string& reason);

private:
    engine::Subscription mapLoaded_;
};
