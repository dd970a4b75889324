#pragma once
// The command sets' commands on the screen effects: the animated ones
// removed, the post-processing layers on or off.
namespace ScreenEffectCommands {

// Adds them to the gameplay scene's and the main menu's sets (the services'
// install does).
void Register();

}  // namespace ScreenEffectCommands
