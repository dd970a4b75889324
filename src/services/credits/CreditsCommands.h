#pragma once
// The command sets' command showing the credits in their own scene.
namespace CreditsCommands {

// Adds it to the gameplay scene's and the main menu's sets (the services'
// install does).
void Register();

}  // namespace CreditsCommands
