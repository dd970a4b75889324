/*
 * Answers fire questions from the loaded city's grid, looked up anew on every call, so no pointer
 * is kept here between calls.
 */
#include "units/behaviours/CityFireGrid.h"

#include "city/grids/GridsParent.h"
#include "city/grids/BigFireGrid.h"

namespace {

// Null stands for no holder, no grid or a grid not set yet; callers then report no fire and no
// water.
BigFireGrid* SetGrid() {
    GridsParent* holder = GridsParent::instance();
    BigFireGrid* grid = holder ? holder->FireGrid.get() : nullptr;
    return grid && grid->IsSet() ? grid : nullptr;
}

}  // namespace

bool CityFireGrid::Exists() const { return SetGrid() != nullptr; }

float CityFireGrid::GetMaxAdjacentFire(engine::Vector3 position) const {
    const BigFireGrid* grid = SetGrid();
    if (!grid) return 0;
    const BigFireGrid::Cell cell = grid->FireGridCell(position);
    // A position outside the grid reads as 0, the same as no fire nearby.
    return grid->OnGrid(cell) ? grid->GetMaxAdjacentFire(cell) : 0;
}

bool CityFireGrid::IsWaterAround(engine::Vector3 position) const {
    const BigFireGrid* grid = SetGrid();
    return grid && grid->IsWaterAround(position);
}

BigFireGrid* CityFireGrid::FireGrid() const { return SetGrid(); }
