#pragma once
// What the game's console commands share: the current game or a failure the
// console shows, and splitting typed lists.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameManager;
class LevelData;

namespace GameConsole {

// The current game; throws (the console shows the failure) when none is loaded.
LevelData& Game();
std::shared_ptr<LevelData> GameShared();
// The gameplay scene's duty controller; throws when the scene is not loaded.
GameManager& DutyController();

// Reputation of the developer's own; throws without a game.
void AddDebugReputation(int32_t amount);
// Adds 1000 reputation and finishes the running duty with everything solved.
void FinishDutyWithReputation();

// Words split at white space, empty ones dropped.
std::vector<std::string> SplitWords(std::string_view text);
// Parts split at commas, kept as they are (empty ones too).
std::vector<std::string> SplitCommas(std::string_view text);

}  // namespace GameConsole
