#pragma once
// One water tile. An entry may be none (the tile says nil).
#include <memory>
#include <vector>

#include "mapdata/tiles/OsmNamedPolygon.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/tiles/OsmPolygon.h"

struct WaterData {
    std::vector<std::shared_ptr<OsmPolygon>> water;
    std::vector<std::shared_ptr<OsmPOI>> beaches;
    std::vector<std::shared_ptr<OsmPOI>> poi;
    std::vector<std::shared_ptr<OsmPolygon>> sea;
    std::vector<std::shared_ptr<OsmNamedPolygon>> rivers;
};
