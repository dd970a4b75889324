/*
 * Provides two developer console commands that count the connections of the active road graph and
 * write the counts to the log. Both reach the graph through Roads(), which asks ActiveRoads()
 * afresh on each call, so no graph is cached here between cities. Register() puts them into the
 * gameplay scene's command set.
 */
#include "mapdata/roads/RoadCommands.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"

using engine::Log;

namespace {

const RoadGraph& Roads() {
    if (const RoadGraph* roads = RoadCommands::ActiveRoads()) return *roads;
    // Ends a command run without a city, so the callers can use the reference without a null
    // check.
    throw std::runtime_error("no road graph: no city is set up");
}

void ODGetNavNodesCount() {
    Log::Info("rg.GetNavConnections().Length=" + std::to_string(Roads().GetNavConnections().size()));
}

// The connections of cost 0, of cost 1 and dearer than their straight length.
void ODGetNavNodesCost() {
    // The counts overlap: a connection of cost 1 between ends 0.5 apart adds to both cost1 and
    // cost2. One that lacks an end can still count by cost.
    int cost0 = 0, cost1 = 0, cost2 = 0;
    for (const auto& connection : Roads().GetNavConnections()) {
        if (!connection) continue;
        if (connection->cost == 0) ++cost0;
        if (connection->cost == 1) ++cost1;
        if (connection->from && connection->to &&
            engine::Vector3::Distance(connection->from->position, connection->to->position) <
                static_cast<float>(connection->cost))
            ++cost2;
    }
    Log::Info("rg.GetNavConnections()[i].cost == 0 cost0=" + std::to_string(cost0));
    Log::Info("rg.GetNavConnections()[i].cost == 1 cost1=" + std::to_string(cost1));
    Log::Info("distance < rg.GetNavConnections()[i].cost cost2=" + std::to_string(cost2));
}

}  // namespace

// The first graph that is a RoadGraph wins; the cast passes over graphs of other types.
const RoadGraph* RoadCommands::ActiveRoads() {
    if (engine::Pathfinder* paths = engine::Pathfinder::Active())
        for (std::size_t i = 0; i < paths->GraphCount(); ++i)
            if (const auto* roads = dynamic_cast<const RoadGraph*>(paths->Graph(static_cast<int>(i)))) return roads;
    return nullptr;
}

void RoadCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ODGetNavNodesCount", &ODGetNavNodesCount));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ODGetNavNodesCost", &ODGetNavNodesCost));
}
