#pragma once
// An incident scene marker as the units' orders see it. The incidents library
// (above this one) implements it; the solve-scene order's issue extends it.
#include <string>

#include "engine/core/Math.h"

class IUnitScene {
public:
    virtual ~IUnitScene() = default;
    virtual engine::Vector3 Position() const = 0;
    virtual std::string IncidentId() const = 0;
    // False for a scene whose interaction units cannot solve.
    virtual bool IsSolvable() const { return true; }
};
