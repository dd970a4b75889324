#pragma once
// Puts the developer tools into the console: the buttons a player presses to
// get into a duty, for scripts (the loading screen's start and the management
// screen's start).
namespace DevToolsWiring {

void Install();

}  // namespace DevToolsWiring
