#pragma once
// The metadata tags of the map shape a generated map object was built from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class OsmMeta : public engine::Component {
public:
    std::int64_t Id = 0;
    std::vector<std::string> Metadata;
};
