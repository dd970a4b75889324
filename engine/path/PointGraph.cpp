/*
 * Holds point nodes, declares them as search nodes during a scan and answers nearest-node queries.
 * AddNode and Connect fill the graph, ScanInternal publishes the nodes, and BuildSearchIndex then
 * builds the point index that GetNearestForce prefers to a linear scan.
 */
#include "engine/path/PointGraph.h"

#include <limits>

namespace engine {

PointNode* PointGraph::AddNode(Vector3Int position) {
    ownedNodes_.push_back(std::make_unique<PointNode>(active));
    ownedNodes_.back()->position = position;
    pointIndex_.reset();
    return ownedNodes_.back().get();
}

void PointGraph::Connect(GraphNode& a, GraphNode& b, std::uint32_t cost) { a.connections.push_back({&b, cost}); }

ScanSequence PointGraph::ScanInternal() {
    std::vector<GraphNode*> nodes;
    nodes.reserve(ownedNodes_.size());
    for (auto& n : ownedNodes_) nodes.push_back(n.get());
    SetSearchNodes(std::move(nodes));
    co_yield ScanProgress{1.0f, "done"};
}

void PointGraph::BuildPointIndex() { pointIndex_ = std::make_unique<PointIndex>(SearchNodes()); }

void PointGraph::BuildSearchIndex() {
    NavGraph::BuildSearchIndex();
    BuildPointIndex();
}

NNInfo PointGraph::GetNearestForce(Vector3 position, const NNConstraint& constraint) {
    const auto& nodes = SearchNodes();
    // A differing count shows that the index was built from another list, whose numbers would pick
    // the wrong entries of nodes.
    if (!pointIndex_ || pointIndex_->Count() != nodes.size()) return LinearNearest(position, constraint);
    NNInfo info;
    if (nodes.empty()) return info;
    const float limit = MaxNearestDistanceSqr(constraint);
    auto accept = [&](std::int32_t i) { return constraint.Suitable(*nodes[static_cast<std::size_t>(i)]); };
    PointIndex::Answer a = pointIndex_->Query(position, accept, limit);
    if (a.nearest < 0) return info;
    info.node = nodes[static_cast<std::size_t>(a.nearest)];
    info.clampedPosition = info.node->WorldPosition();
    // When no node suits, the plain nearest one is reported here too, so a caller that insists on
    // the constraint must test the node again, as Pathfinder does.
    info.constrainedNode = a.constrained >= 0 ? nodes[static_cast<std::size_t>(a.constrained)] : info.node;
    info.constClampedPosition = info.constrainedNode->WorldPosition();
    return info;
}

}  // namespace engine
