#pragma once
// The saved form of a field station standing on the map: whose it is, its
// kind and where it stands, so a game saved with one loads with it.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"

class DeployedStation {
public:
    static void Describe(engine::ClassBuilder<DeployedStation>& c);

    // The deployed squad's `Squad::squadId`.
    std::string squadId;
    // The station's PoiType value.
    int32_t poiType = 0;
    // The unit's world position when it deployed.
    engine::Vector3 position;
};
