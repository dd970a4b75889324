#include "start/SaveCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/saves/SaveWriter.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "engine/console/SetCommands.h"
#include "foundation/serialization/Serializer.h"
#include "model/console/GameConsole.h"
#include "model/game/LevelData.h"
#include "model/game/ProgressData.h"
#include "start/GameSaves.h"
#include "start/StartWithSavedGame.h"

using engine::ConsoleArg;

namespace {

constexpr const char* kPlainName =
    "a save name is a plain file name: no separators, \"..\", control characters or the save folder's own files";

void SaveCurrentGame(const std::string& saveName) {
    GameConsole::Game();
    if (!GameSaves::Save(saveName, false, "")) throw std::runtime_error("the game was not saved");
}

void SaveGame(const std::string& fileName) {
    if (!GameSaves::IsSafeSaveName(fileName)) throw std::invalid_argument(kPlainName);
    SaveCurrentGame(fileName);
}

void Save() { SaveCurrentGame(""); }

void SaveGameOnSlot(int32_t slot) { SaveCurrentGame(GameSaves::GetSaveFileFromSlot(slot)); }

// Reads the named game file of the save folder and continues it in the
// management state; a name that is no plain file name, or a file that
// cannot be read, fails and leaves the game state as it was.
void LoadGame(const std::string& fileName) {
    // A name, never a path: the file stays inside the save folder.
    if (!GameSaves::IsSafeSaveName(fileName)) throw std::invalid_argument(kPlainName);
    // Without a per-user folder there is no save folder, and no file to read.
    const std::string folder = GameSaves::GetSaveDirectory();
    if (folder.empty()) throw std::runtime_error("no save folder: there is no per-user folder");
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) throw std::runtime_error("no game-state manager");
    SaveWriter::Wait();
    // "SaveGame NAME" writes NAME.json: the same name loads it.
    std::string path = fmt::format("{0}/{1}", folder, fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && std::filesystem::exists(path + ".json", ec)) path += ".json";
    std::shared_ptr<LevelData> game = Serializer::LoadObjectGraph<LevelData>(path);
    if (!game) throw std::runtime_error("the file holds no game");
    manager->SetState(std::make_shared<ManagementState>(std::make_shared<StartWithSavedGame>(game, false), false,
                                                        ManagementState::GAMEPLAY_SCENE));
}

// On the stored global progress, so it works without a game.
void UnlockAllCareerStages() {
    std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
    if (!progress) throw std::runtime_error("the global progress could not be read");
    progress->Unlock(LevelDataCareerStage::PRINCIPAL);
    GameSaves::SaveGlobalProgress(*progress);
}

}  // namespace

std::vector<std::string> SaveCommands::SavedGameNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(GameSaves::GetSaveDirectory(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (!name.ends_with(".meta")) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SaveCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& gameplay = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    gameplay.Add(A::Always, ConsoleFunctionOf("SaveGame", &SaveGame, {"fileName"}));
    gameplay.Add(A::Always, ConsoleFunctionOf("Save", &Save));
    gameplay.Add(A::Developer, ConsoleFunctionOf("SaveGameOnSlot", &SaveGameOnSlot, {"slot"}));
    engine::SetCommands& menu = engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE);
    menu.Add(A::Always, ConsoleFunctionOf("LoadGame", &LoadGame, {ConsoleArg("fileName").Suggest(&SavedGameNames)}));
    menu.Add(A::Always, ConsoleFunctionOf("UnlockAllCareerStages", &UnlockAllCareerStages));
}
