#pragma once
// Anything placed on the city map that can tell its world position.
#include "engine/core/Math.h"

class IObjectOnMap {
public:
    virtual ~IObjectOnMap() = default;
    virtual engine::Vector3 GetPoint() = 0;
};
