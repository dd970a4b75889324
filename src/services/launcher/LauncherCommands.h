#pragma once
// The main menu set's command showing the cross-promotion screen.
namespace LauncherCommands {

// Adds it to the main menu's set (the services' install does).
void Register();

}  // namespace LauncherCommands
