#pragma once
// A place where the city builder puts a packaged building model.
#include <string>

#include "mapdata/tiles/OsmShape.h"

struct FixedModel : OsmShape {
    // Under "Models/buildings/".
    std::string modelName;
};
