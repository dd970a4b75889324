#pragma once
// The main menu set's setting of how many points of interest a search bucket
// holds.
namespace PoiCommands {

// Adds it to the main menu's set (the map data's install does).
void Register();

}  // namespace PoiCommands
