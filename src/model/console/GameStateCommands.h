#pragma once
// The gameplay command set's commands on the game state: money, career and
// reputation, the roster, the weather, the clock, story modules and mails,
// the duty's end, and reading or writing the game's fields by name.
#include <string>
#include <vector>

namespace GameStateCommands {

// Adds them to the gameplay scene's set (the model's install does).
void Register();

// The squad names of the units on the map; throws without a duty controller.
std::vector<std::string> SquadsOnTheMap();

}  // namespace GameStateCommands
