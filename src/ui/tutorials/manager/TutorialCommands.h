#pragma once
// The gameplay command set's command that starts a tutorial from the console.
#include <string>
#include <vector>

namespace TutorialCommands {

// Adds it to the gameplay scene's set (the tutorials' install does).
void Register();

// The scene's tutorials' ids; none outside the gameplay scene.
std::vector<std::string> TutorialIds();

}  // namespace TutorialCommands
