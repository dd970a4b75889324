#pragma once
// A polygon with a name (the rivers of a water tile).
#include <string>

#include "mapdata/OsmPolygon.h"

struct OsmNamedPolygon : OsmPolygon {
    std::string name;
};
