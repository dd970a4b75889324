#pragma once
// The gameplay command set's commands on the game state: money, career and
// reputation, the roster, the weather, the clock, story modules and mails,
// the duty's end, and reading or writing the game's fields by name.
namespace GameStateCommands {

// Adds them to the gameplay scene's set (the model's install does).
void Register();

}  // namespace GameStateCommands
