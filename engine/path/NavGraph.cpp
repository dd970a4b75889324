/*
 * Holds the list of nodes a graph is searched over and answers nearest-node queries by a full scan
 * of it. A graph's scan hands its nodes to SetSearchNodes, BuildSearchIndex then builds the index
 * from them, and later node writes reach that index through OnNodeChanged. Replacing or releasing
 * the nodes drops the index first, so it has to be built again afterwards.
 */
#include "engine/path/NavGraph.h"

#include "engine/path/Pathfinder.h"
#include "engine/path/SearchIndex.h"

namespace engine {

NNConstraint NNConstraint::None() {
    NNConstraint c;
    c.constrainWalkability = false;
    c.constrainTags = false;
    c.constrainDistance = false;
    return c;
}

bool NNConstraint::SuitableGraph(int index, const NavGraph&) const {
    // The range check comes first because shifting a 32-bit mask by 32 or more is undefined; graph
    // 32 and up are thus refused even with all bits set.
    return index >= 0 && index < 32 && ((graphMask >> index) & 1u);
}

bool NNConstraint::Suitable(const GraphNode& node) const {
    if (constrainWalkability && node.Walkable() != walkable) return false;
    if (constrainTags) {
        const std::uint32_t tag = node.Tag();
        if (tag >= 32 || !((tags >> tag) & 1u)) return false;
    }
    return true;
}

// Defined here, where SearchIndex is a complete type, since the unique_ptr member must be able to
// delete it.
NavGraph::NavGraph() = default;
NavGraph::~NavGraph() = default;

void NavGraph::GetNodes(const std::function<void(GraphNode&)>& visitor) {
    for (GraphNode* n : nodes_)
        if (n) visitor(*n);
}

NNInfo NavGraph::GetNearest(Vector3 position, const NNConstraint& constraint, GraphNode*) {
    return GetNearestForce(position, constraint);
}

NNInfo NavGraph::GetNearestForce(Vector3 position, const NNConstraint& constraint) {
    return LinearNearest(position, constraint);
}

float NavGraph::MaxNearestDistanceSqr(const NNConstraint& constraint) const {
    if (!constraint.constrainDistance || !active) return std::numeric_limits<float>::infinity();
    const float d = active->maxNearestNodeDistance;
    return d * d;
}

NNInfo NavGraph::LinearNearest(Vector3 position, const NNConstraint& constraint) const {
    NNInfo info;
    const float limit = MaxNearestDistanceSqr(constraint);
    float best = std::numeric_limits<float>::infinity(), bestC = best;
    for (GraphNode* n : nodes_) {
        if (!n) continue;
        const Vector3 p = n->ClosestPointOnNode(position);
        const float d = (position - p).SqrMagnitude();
        if (d < best) {
            best = d;
            info.node = n;
            info.clampedPosition = p;
        }
        // Distances and limit are squared. With a limit of 10, a blocked node at distance 2 (4)
        // and a walkable one at 5 (25 < 100), the default constraint gives the first as node and
        // the second as constrainedNode. On equal distances the earlier node stays.
        if (d < bestC && d < limit && constraint.Suitable(*n)) {
            bestC = d;
            info.constrainedNode = n;
            info.constClampedPosition = p;
        }
    }
    // This fallback may break the constraint, so a caller that depends on it must test the node
    // again. An empty graph leaves both null.
    if (!info.constrainedNode) {
        info.constrainedNode = info.node;
        info.constClampedPosition = info.clampedPosition;
    }
    return info;
}

void NavGraph::SetSearchNodes(std::vector<GraphNode*> nodes) {
    index_.reset();
    nodes_ = std::move(nodes);
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i]) {
            nodes_[i]->graph_ = this;
            // Empty entries keep their place, so the index matches the position in SearchNodes().
            nodes_[i]->indexInGraph_ = static_cast<std::int32_t>(i);
        }
}

void NavGraph::OnNodeChanged(GraphNode& node) {
    if (index_) index_->NodeChanged(node);
}

void NavGraph::BuildSearchIndex() { index_ = std::make_unique<SearchIndex>(nodes_, costPerDistance); }

void NavGraph::ReleaseNodes() {
    index_.reset();
    // Only links and graph membership go; the memory stays with the graph that owns the nodes.
    for (GraphNode* n : nodes_)
        if (n) n->CleanStaticLocal();
    nodes_.clear();
}

}  // namespace engine
