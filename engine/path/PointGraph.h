#pragma once
// A graph of point nodes joined by costed connections. Nearest-node queries
// are answered from a grid index over the node positions, with the same
// answers as a scan of the nodes in order; without the index (before it is
// built, or after the nodes changed) they fall back to that scan.
#include <memory>
#include <vector>

#include "engine/path/NavGraph.h"
#include "engine/path/PointIndex.h"

namespace engine {

class PointGraph : public NavGraph {
public:
    // Nodes made by the graph itself (AddNode) are owned by it.
    PointNode* AddNode(Vector3Int position);
    // Adds a connection slot from a to b.
    static void Connect(GraphNode& a, GraphNode& b, std::uint32_t cost);

    NNInfo GetNearestForce(Vector3 position, const NNConstraint& constraint) override;
    // Nodes added through AddNode need no scan: the scan only declares them.
    ScanSequence ScanInternal() override;

    void BuildSearchIndex() override;
    void BuildPointIndex();
    void DropPointIndex() { pointIndex_.reset(); }
    bool HasPointIndex() const { return pointIndex_ != nullptr; }

protected:
    std::vector<std::unique_ptr<PointNode>> ownedNodes_;

private:
    std::unique_ptr<PointIndex> pointIndex_;
};

}  // namespace engine
