#pragma once
// Anything placed on the city map: its world position, address and name, and
// a "full" mark (a station that takes no more units, for example). Only the
// position is required; the rest answer "nothing" unless a kind says more.
#include <string>

#include "engine/core/Math.h"

class IObjectOnMap {
public:
    virtual ~IObjectOnMap() = default;
    virtual engine::Vector3 GetPoint() = 0;
    virtual std::string GetAddress() const { return {}; }
    virtual std::string GetName() const { return {}; }
    virtual void MarkFull() {}
    virtual bool GetMarkFull() { return false; }
    virtual void UnMarkFull() {}
};
