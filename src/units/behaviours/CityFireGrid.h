#pragma once
// The units' view of the city's area fire grid: the grids holder of the
// loaded city, read at each question, so a city loaded later or a grid reset
// is seen at once.
#include "units/behaviours/IUnitFireGrid.h"

class CityFireGrid : public IUnitFireGrid {
public:
    bool Exists() const override;
    float GetMaxAdjacentFire(engine::Vector3 position) const override;
    bool IsWaterAround(engine::Vector3 position) const override;
    BigFireGrid* FireGrid() const override;
};
