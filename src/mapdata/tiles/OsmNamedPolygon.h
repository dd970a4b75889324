#pragma once
// A polygon with a name (the rivers of a water tile).
#include <string>

#include "mapdata/tiles/OsmPolygon.h"

struct OsmNamedPolygon : OsmPolygon {
    std::string name;
};
