#include "engine/path/GraphNode.h"

#include <cmath>

#include "engine/path/NavGraph.h"

namespace engine {

GraphNode::GraphNode(Pathfinder* active) : active_(active) {}

void GraphNode::SetTag(std::uint32_t tag) {
    tag_.store(tag, std::memory_order_relaxed);
    if (graph_) graph_->OnNodeChanged(*this);
}

void GraphNode::SetWalkable(bool walkable) {
    walkable_.store(walkable, std::memory_order_relaxed);
    if (graph_) graph_->OnNodeChanged(*this);
}

Vector3Int GraphNode::ToIntPosition(Vector3 w) {
    auto r = [](float v) { return static_cast<int>(std::lrint(static_cast<double>(v) * kPositionScale)); };
    return {r(w.x), r(w.y), r(w.z)};
}

Vector3 GraphNode::ClosestPointOnNode(Vector3) const { return WorldPosition(); }

void GraphNode::CleanStaticLocal() {
    connections.clear();
    connections.shrink_to_fit();
    graph_ = nullptr;
    indexInGraph_ = -1;
}

int GraphNode::GraphIndex() const { return graph_ ? graph_->graphIndex : -1; }

}  // namespace engine
