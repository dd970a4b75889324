#pragma once
// Builds small road-like point graphs: junctions, and roads between them
// whose interior points are free to cross once the road is entered.
#include <memory>
#include <vector>

#include "engine/path/PointGraph.h"

namespace pathtest {

using namespace engine;

inline Vector3Int P(float x, float z) { return GraphNode::ToIntPosition({x, 0, z}); }

struct Road {
    std::vector<GraphNode*> interior;
};

// A road a -> b with interior points; entering from a costs `cost`, from b
// `reverseCost`, every other step is free (the layout of the city's roads).
inline Road AddRoad(PointGraph& g, GraphNode& a, GraphNode& b, const std::vector<Vector3Int>& points,
                    std::uint32_t cost, std::uint32_t reverseCost) {
    Road r;
    if (points.empty()) {
        PointGraph::Connect(a, b, cost);
        PointGraph::Connect(b, a, reverseCost);
        return r;
    }
    for (const auto& p : points) r.interior.push_back(g.AddNode(p));
    for (std::size_t i = 0; i < r.interior.size(); ++i) {
        GraphNode* n = r.interior[i];
        n->connections.resize(2);
        n->connections[0] = {i + 1 < r.interior.size() ? r.interior[i + 1] : &b, 0};
        n->connections[1] = {i > 0 ? r.interior[i - 1] : &a, 0};
    }
    PointGraph::Connect(a, *r.interior.front(), cost);
    PointGraph::Connect(b, *r.interior.back(), reverseCost);
    return r;
}

}  // namespace pathtest
