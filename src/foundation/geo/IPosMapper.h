#pragma once
// Turns a geographic or projected position into a world point (x east, y up,
// z north) and, where supported, back.
#include <stdexcept>

#include "engine/core/Math.h"

class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
};

class IPosMapper {
public:
    virtual ~IPosMapper() = default;
    // The first two arguments are the mapper's own source coordinates.
    virtual engine::Vector3 toSceneSpace(float lat, float lon, float altMeters) const = 0;
    virtual engine::Vector2 ToWorldSpace(engine::Vector3 position) const = 0;
};
