/*
 * Forwards each call to static state held elsewhere: LevelDataHelper for the current game,
 * TimeController for the clock and InputServices for the input switches. The object keeps no state
 * of its own, so each call sees whichever game is current at that moment.
 */
#include "start/CurrentGameFacade.h"

#include <stdexcept>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "start/GameSaves.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/duty/TimeController.h"
#include "start/DutyPlatform.h"
#include "model/input/InputServices.h"

bool CurrentGameFacade::HasLevelData() const { return LevelDataHelper::GetLevelData() != nullptr; }

int CurrentGameFacade::DutyNumber() const { return LevelDataHelper::DutyNumber(); }

bool CurrentGameFacade::OnlyAutoSave() const {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Without a game the answer is false, and the difficulty record is not looked up.
    return game && DevSection<GameConfig>().dificultyConfig.GetDificulty(game->dificulty).onlnyAutoSave;
}

void CurrentGameFacade::SaveAutosave() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // The game is checked here because WriteAutosave takes a reference and so cannot be handed a
    // null one.
    if (!game) throw std::runtime_error("There is no game to autosave");
    DutyPlatform::WriteAutosave(*game);
}

bool CurrentGameFacade::Paused() const { return TimeController::Paused(); }

void CurrentGameFacade::StopGame() { TimeController::StopGame(); }

void CurrentGameFacade::UnStopGame() { TimeController::UnStopGame(); }

void CurrentGameFacade::SetKeyInputEnabled(bool enabled) { InputServices::keyInputEnabled = enabled; }

void CurrentGameFacade::ToggleScrollWheel() { InputServices::ToggleScrollWheel(); }
