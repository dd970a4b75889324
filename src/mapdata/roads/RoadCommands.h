#pragma once
// The gameplay command set's counts of the road graph's connections, and the
// road graph the path finding searches, which the developer's tools read.
class RoadGraph;

namespace RoadCommands {

// Adds them to the gameplay scene's set (the map data's install does).
void Register();

// The road graph of the path finding; none when no city is set up.
const RoadGraph* ActiveRoads();

}  // namespace RoadCommands
