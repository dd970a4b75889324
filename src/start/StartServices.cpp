/*
 * Holds the seams through which the start strategies reach the gameplay scene, and the adapters
 * that forward to GameManager. The adapters look up GameManager::instance() on each call that
 * needs it and keep no pointer, so they can be installed before the scene exists and stay valid
 * after it is gone. Without a manager they fall back to the model's provider, an unset mode, an
 * error line or nothing.
 */
#include "start/StartServices.h"

#include "app/state/GameStateManager.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"

Seam<IStartDutyController> StartServices::duty{"StartServices::duty"};
Seam<IStartMapRoot> StartServices::mapRoot{"StartServices::mapRoot"};
Seam<IManagementScreen> StartServices::management{"StartServices::management"};
Seam<IStartAnalytics> StartServices::analytics{"StartServices::analytics"};
Seam<IStartAchievements> StartServices::achievements{"StartServices::achievements"};

void IStartDutyController::SetLevelData(std::shared_ptr<LevelData> levelData) {
    // The lambda captures the shared pointer by value, so the provider keeps the game alive until
    // another provider replaces it.
    LevelDataHelper::levelDataProvider() = [levelData] { return levelData; };
}

void GameManagerStartDuty::SetLevelData(std::shared_ptr<LevelData> levelData) {
    if (GameManager* manager = GameManager::instance()) manager->SetLevelData(std::move(levelData));
    else IStartDutyController::SetLevelData(std::move(levelData));
}

void GameManagerStartDuty::StartInManagementDeployment(bool justLoaded) {
    if (GameManager* manager = GameManager::instance()) manager->StartInManagementDeployment(justLoaded);
}

GameMode GameManagerDutyController::GetGameMode() const {
    const GameManager* manager = GameManager::instance();
    if (!manager) return GameMode::UNSET;
    // Translates between two separate enums of the same name; a manager mode without a counterpart
    // here reads as UNSET.
    switch (manager->GetGameMode()) {
        case GameManager::GameMode::MANAGEMENT: return GameMode::MANAGEMENT;
        case GameManager::GameMode::DUTY: return GameMode::DUTY;
        default: return GameMode::UNSET;
    }
}

void GameManagerDutyController::StartDuty(bool firstTimeCampane) {
    // The story may turn the start into the campaign's first duty (the walk-in).
    firstTimeCampane = DutyServices::Story().StartsAsWalkIn(firstTimeCampane);
    if (GameManager* manager = GameManager::instance())
        manager->StartDuty(firstTimeCampane);
    else
        engine::Log::Error("StartDuty without a duty controller");
}

void GameManagerDutyController::LogExitState(bool exitToMenu) {
    if (GameManager* manager = GameManager::instance()) manager->LogExitState(exitToMenu);
}

bool GameManagerDutyController::HasDisplayedConversation() const {
    // The manager is tested first, so the calls seam is not consulted outside the gameplay scene.
    return GameManager::instance() && DutyServices::Calls().HasCurrentConversation();
}

void GameManagerDutyController::SetConversationRolling(bool rolling) {
    DutyServices::Calls().SetConversationRolling(rolling);
}

namespace {
// The yield hands control back once, and the event is raised when the routine is next stepped. The
// raw pointer is held across that gap, so the map root must outlive it.
engine::Routine RaiseNextFrame(IStartMapRoot* root) {
    co_yield nullptr;
    root->MapLoaded.Invoke();
}
}  // namespace

void IStartMapRoot::GenerateFromCityBounds(const std::shared_ptr<DistrictsData>&, const std::shared_ptr<SpawnedPois>&) {
    // The manager survives scene loads, so the report is not lost with the scene.
    if (GameStateManager* manager = GameStateManager::instance())
        manager->StartRoutine(RaiseNextFrame(this));
    else
        MapLoaded.Invoke();
}
