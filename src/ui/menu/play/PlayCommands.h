#pragma once
// The main menu set's soak test: continue the saved game, start its duty and
// go back to the menu, again and again.
namespace PlayCommands {

// Adds it to the main menu's set (the main menu's install does).
void Register();

}  // namespace PlayCommands
