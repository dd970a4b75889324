#include "start/CurrentGameFacade.h"

#include <stdexcept>

#include "app/config/Config.h"
#include "start/GameSaves.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/input/UserInput.h"

bool CurrentGameFacade::HasLevelData() const { return LevelDataHelper::GetLevelData() != nullptr; }

int CurrentGameFacade::DutyNumber() const { return LevelDataHelper::DutyNumber(); }

bool CurrentGameFacade::OnlyAutoSave() const {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    return game && Config::instance().devConfig.game.dificultyConfig.GetDificulty(game->dificulty).onlnyAutoSave;
}

void CurrentGameFacade::SaveAutosave() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) throw std::runtime_error("There is no game to autosave");
    const std::string name = GameSaves::GetAutosaveFieldName(*game);
    if (name.empty()) throw std::runtime_error("The game has no autosave name");
    if (!GameSaves::Save(name, true, "")) throw std::runtime_error("The autosave " + name + " could not be written");
}

void CurrentGameFacade::SetKeyInputEnabled(bool enabled) { UserInput::keyInputEnabled = enabled; }
