#pragma once
// The command sets' commands on saved games: the gameplay set saves the
// current game by name or slot, the main menu's set continues a saved game
// and unlocks the career stages on the stored progress.
#include <string>
#include <vector>

namespace SaveCommands {

// Adds them to the gameplay scene's and the main menu's sets (the start
// library's install does).
void Register();

// The save folder's files without those ending in ".meta".
std::vector<std::string> SavedGameNames();

}  // namespace SaveCommands
