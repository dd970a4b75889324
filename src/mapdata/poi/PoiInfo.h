#pragma once
// The answer of a point-of-interest query: a position, the road there (when
// the object found is a road connection) and its address.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/roads/NavConnection.h"

struct PoiInfo {
    engine::Vector3 position;
    std::shared_ptr<NavConnection> road;
    std::string address;
    bool unknown = false;

    // The answer for nothing found: the origin, no road, no address. Answers
    // are values, so a caller that fills in an address changes its own copy.
    static const PoiInfo UNKNOWN;

    static PoiInfo For(const std::shared_ptr<IObjectOnMap>& object);
};
