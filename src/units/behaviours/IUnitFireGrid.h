#pragma once
#include "engine/core/Seam.h"
// The big-fire grid as the units' automatic behaviours read it: fire in or
// next to a cell, water around a point. The hazard grids fill it; the
// default has no grid, so idle fire units go back to their dispatcher.
#include "engine/core/Math.h"

class BigFireGrid;

class IUnitFireGrid {
public:
    virtual ~IUnitFireGrid() = default;
    virtual bool Exists() const { SeamBase::DefaultReached("IUnitFireGrid::Exists"); return false; }
    // The largest fire value in and around the cell of the point.
    virtual float GetMaxAdjacentFire(engine::Vector3 /*position*/) const {
        SeamBase::DefaultReached("IUnitFireGrid::GetMaxAdjacentFire");
        return 0;
    }
    virtual bool IsWaterAround(engine::Vector3 /*position*/) const {
        SeamBase::DefaultReached("IUnitFireGrid::IsWaterAround");
        return false;
    }
    // The grid itself, for the area-fire tasks that pour on its cells; none without a set grid.
    virtual BigFireGrid* FireGrid() const { SeamBase::DefaultReached("IUnitFireGrid::FireGrid"); return nullptr; }
};

namespace UnitFireGridServices {
IUnitFireGrid& Grid();
void SetGrid(IUnitFireGrid* grid);
}  // namespace UnitFireGridServices
