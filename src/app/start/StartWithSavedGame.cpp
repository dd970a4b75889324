/*
 * Holds a stored game for a start and hands its mod scenario id to StartServices on construction.
 */
#include "app/start/StartWithSavedGame.h"

#include "app/start/StartServices.h"
#include "engine/log/Log.h"
#include "model/LevelData.h"

StartWithSavedGame::StartWithSavedGame(std::shared_ptr<LevelData> levelData, bool addLastSM)
    : savedGame(std::move(levelData)), addLastSM(addLastSM) {
    engine::Log::Info("StartWithSavedGame");
    // Reads the member because levelData was moved from above and is null here. A null game clears
    // the id, so none lingers from an earlier start.
    StartServices::modsScenarioId = savedGame ? savedGame->modScenarioId : std::string();
}

// Readying a stored game needs the game set-up of the model, which comes next.
void StartWithSavedGame::Initialize() { AbortStart("StartWithSavedGame: continuing a saved game is not available yet"); }

void StartWithSavedGame::OnMapLoaded() {
    engine::Log::Info("!!!!!!!!!!MapLoaded!!!!!!!!!!!");
    StartStrategyBase::OnMapLoaded();
}

void StartWithSavedGame::ActivateStoryModulesOnLoad() {}
