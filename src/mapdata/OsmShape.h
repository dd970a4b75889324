#pragma once
// A map shape: its map id, its triangulation (indices in threes) and its
// points in world space.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct OsmShape {
    virtual ~OsmShape() = default;

    std::int64_t id = 0;
    std::vector<int> tri;
    std::vector<engine::Vector3> worldCoordinates;
};
