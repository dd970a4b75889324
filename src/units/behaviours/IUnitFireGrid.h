#pragma once
// The big-fire grid as the units' automatic behaviours read it: fire in or
// next to a cell, water around a point. The hazard grids fill it; the
// default has no grid, so idle fire units go back to their dispatcher.
#include "engine/core/Math.h"

class IUnitFireGrid {
public:
    virtual ~IUnitFireGrid() = default;
    virtual bool Exists() const { return false; }
    // The largest fire value in and around the cell of the point.
    virtual float GetMaxAdjacentFire(engine::Vector3 /*position*/) const { return 0; }
    virtual bool IsWaterAround(engine::Vector3 /*position*/) const { return false; }
};

namespace UnitFireGridServices {
IUnitFireGrid& Grid();
void SetGrid(IUnitFireGrid* grid);
}  // namespace UnitFireGridServices
