#pragma once
// The main menu set's switch of the cut-scenes' experimental object removal.
namespace CutsceneCommands {

// Adds it to the main menu's set (the services' install does).
void Register();

}  // namespace CutsceneCommands
