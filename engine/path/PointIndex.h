#pragma once
// A grid over the ground positions (x, z) of a list of nodes that answers the
// nearest node the way a scan of the list in order would: the smallest squared
// 3D distance wins, and among equals the earliest node in the list.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GraphNode;

class PointIndex {
public:
    struct Answer {
        std::int32_t nearest = -1;      // index in the list, -1 for none
        float nearestSqr = 0;
        std::int32_t constrained = -1;  // nearest accepted one under the limit
        float constrainedSqr = 0;
    };

    // Positions are read once; the index is stale after a node moves.
    explicit PointIndex(const std::vector<GraphNode*>& nodes);

    // accept may be empty (every node is accepted). The constrained answer
    // must also lie strictly below limitSqr.
    Answer Query(Vector3 position, const std::function<bool(std::int32_t)>& accept, float limitSqr) const;

    std::size_t Count() const { return points_.size(); }

private:
    std::vector<Vector3> points_;
    float minX_ = 0, minZ_ = 0, cell_ = 1;
    int cols_ = 1, rows_ = 1;
    std::vector<std::int32_t> cellStart_;  // CSR: cols_ * rows_ + 1 entries
    std::vector<std::int32_t> cellItems_;  // ascending list indices per cell
};

}  // namespace engine
