#pragma once
// A scenario or a saved game brings its own developer configuration. It
// replaces the one in force only for the gameplay tuning: the map-service
// addresses and credentials, the developer commands and the debugging and
// device-testing switches stay those of the configuration in force, so a
// shared save or a mod scenario can neither redirect the game to another
// server nor switch developer tools on.
#include <string>

#include "app/config/DevConfig.h"

// Makes `incoming` the developer configuration of the store, keeping the
// protected members of the one in force, and gives the clock its duty length.
// Lasts until the next reload.
void ReplaceGameplayConfig(DevConfig incoming);

// The text of a game's `customConfig` (object-graph JSON of a DevConfig),
// applied as above. A text that cannot be read logs
// "error trying to load custom config: " with the reason, changes nothing and
// answers false.
bool ApplyCustomConfig(const std::string& text);
