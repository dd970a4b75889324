#pragma once
// A map polygon: a shape whose triangulation indices run over its own points
// first and then over the points of each hole in order.
#include <optional>
#include <vector>

#include "mapdata/OsmShape.h"

struct OsmPolygon : OsmShape {
    std::optional<std::vector<OsmShape>> holes;  // none: the polygon has no hole array
};
