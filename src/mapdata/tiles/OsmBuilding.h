#pragma once
// A building outline with its height, address and amenity kind.
#include <string>

#include "mapdata/tiles/OsmPolygon.h"

struct OsmBuilding : OsmPolygon {
    float height = 0;
    std::string address;
    // Empty for none.
    std::string amenity;

    std::string GetAddress() const override { return address; }
};
