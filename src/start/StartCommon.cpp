/*
 * Runs a game start in two halves. InitializeManagement runs the strategy's Initialize, and
 * StartCityLoading leaves a handler on the map root that calls OnMapLoaded once the city is there.
 * Each half catches its own exceptions: a failure in the first leads back to the main menu, one in
 * the second is only logged.
 */
#include "start/StartCommon.h"

#include <exception>

#include "app/state/GameStateManager.h"
#include "app/loading/SceneLoader.h"
#include "start/StartServices.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "model/game/LevelDataHelper.h"

using engine::Log;

// ---- the frame -------------------------------------------------------------

void StartStrategyBase::InitializeManagement() {
    try {
        Initialize();
    } catch (const std::exception& e) {
        Log::Exception(e);
        AbortStart(std::string(StrategyName()) + " could not start the game");
    }
}

void StartStrategyBase::OnMapLoaded() {
    LevelDataHelper::Load();
    std::function<void()> action = ActivationAction();
    // Without a loading screen nobody would run the action later, so it runs here at once; an
    // empty one is skipped, since calling it would throw.
    if (SceneLoader* loader = SceneLoader::instance())
        loader->AllowSceneActivation(std::move(action));
    else if (action)
        action();
    ActivateStoryModulesOnLoad();
}

std::function<void()> StartStrategyBase::ActivationAction() {
    return [] { StartServices::Duty().StartInManagementDeployment(true); };
}

void StartStrategyBase::MakeCurrent(const std::shared_ptr<LevelData>& game) { StartServices::Duty().SetLevelData(game); }

void StartStrategyBase::StartCityLoading(const std::shared_ptr<DistrictsData>& districts, bool spawnWater,
                                         const std::shared_ptr<SpawnedPois>& spawnedPois) {
    IStartMapRoot& root = StartServices::MapRoot();
    root.Init(spawnWater);
    // The handler captures this, so the strategy must be alive when the event fires. It has its
    // own try because the one in InitializeManagement no longer covers a later call.
    mapLoaded_ = root.MapLoaded.Subscribe([this] {
        try {
            OnMapLoaded();
        } catch (const std::exception& e) {
            Log::Exception(e);
            Log::Error(std::string(StrategyName()) + " map loaded handler failed");
        }
    });
    root.GenerateFromCityBounds(districts, spawnedPois);
}

void StartStrategyBase::ShowManagementScreen() { StartServices::Management().ShowManagementUI(); }

namespace {
engine::Routine BackToMainMenuNextFrame() {
    co_yield nullptr;
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<MainMenuState>());
}
}  // namespace

// It returns normally, so a caller has to leave Initialize itself afterwards.
void StartStrategyBase::AbortStart(const std::string& reason) {
    Log::Error(reason);
    if (GameStateManager* manager = GameStateManager::instance()) manager->StartRoutine(BackToMainMenuNextFrame());
}

