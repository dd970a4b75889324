#pragma once
// A map line: the shape's vertices in order, with the element's tags.
#include <string>
#include <vector>

#include "mapdata/tiles/OsmShape.h"

struct OsmLine : OsmShape {
    // The element's tags as free text.
    std::vector<std::string> meta;
};
