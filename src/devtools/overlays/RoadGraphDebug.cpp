/*
 * Turns the nodes of the road graph at GraphIndex into coloured cubes, keeping the node list after
 * the first successful lookup so that later calls only rebuild the cubes.
 */
#include "devtools/overlays/RoadGraphDebug.h"

#include "engine/path/Pathfinder.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"

std::vector<RoadGraphDebug::Cube> RoadGraphDebug::DrawGizmos() {
    engine::Pathfinder* paths = engine::Pathfinder::Active();
    if (!paths || GraphIndex < 0 || static_cast<std::size_t>(GraphIndex) >= paths->GraphCount()) return {};
    if (!navNodes) {
        // The cast gives null for a graph of another kind; navNodes then stays unset, so the next
        // call tries again.
        const auto* roads = dynamic_cast<const RoadGraph*>(paths->Graph(GraphIndex));
        if (!roads) return {};
        navNodes = roads->GetNavNodes();
    }
    std::vector<Cube> cubes;
    cubes.reserve(navNodes->size());
    for (const auto& node : *navNodes) {
        if (!node) continue;
        const bool walkable = node->graphNode && node->graphNode->Walkable();
        cubes.push_back({node->position, size, walkable ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 0, 1}});
    }
    return cubes;
}
