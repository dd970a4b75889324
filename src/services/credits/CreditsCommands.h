#pragma once
// The gameplay command set's command showing the credits in their own scene.
namespace CreditsCommands {

// Adds it to the gameplay scene's set (the services' install does).
void Register();

}  // namespace CreditsCommands
