#pragma once
// Traffic figures of a place, from which the traffic generator pre-fills the roads.
#include <memory>

#include "mapdata/tiles/OsmShape.h"

struct TrafficData {
    float emission = 0;
    float attraction = 0;
};

struct TrafficSummary : OsmShape {
    // None: the tile gave no figures.
    std::shared_ptr<TrafficData> totalTraffic;
};
