#pragma once
// Square-cell grids over the city: columns eastward, rows southward (world z
// falls as the row grows), cell (0, 0) with its north-west corner at the
// origin. The walks are lazy and start afresh on every walk.
#include "engine/core/Math.h"
#include "foundation/collections/Generator.h"

namespace GridFunctions {

engine::Vector2Int GetCell(engine::Vector3 position, float cellSize);  // rows north of the origin fold to positive
engine::Vector2Int GetCellWithoutBounds(engine::Vector3 position, float cellSize);
engine::Vector3 GetCellCenter(engine::Vector2 cellCoordinates, float cellSize);
engine::Vector3 GetCellCenter(float x, float y, float cellSize);
engine::Vector2 GetCellCenterVector2(float x, float y, float cellSize);
bool ValidateCell(engine::Vector2Int cell, int gridSpanW, int gridSpanH);

// The 3 x 3 block around the centre inside the grid, centre left out; by column, then row.
Lazy<engine::Vector2Int> GetAdjacentCells(engine::Vector2Int centerCell, int gridSpanW, int gridSpanH);
// Manhattan distance 1 to `range`, column by column ("Incorrect range" logged for range <= 0).
Lazy<engine::Vector2Int> GetCellsInRange(engine::Vector2 startingCell, int range, int gridSpanW, int gridSpanH);
// Manhattan distance exactly `distance` ("Incorrect range" logged for distance <= 0).
Lazy<engine::Vector2Int> GetCellsOnDistance(engine::Vector2Int startingCell, int distance, int gridSpanW,
                                            int gridSpanH);
// Manhattan distance 1 to `range`, ring by ring, each ring in a fixed order.
Lazy<engine::Vector2Int> GetCellsInRangeSorted(engine::Vector2Int startingCell, int range, int gridSpanW,
                                               int gridSpanH);
// Column x at row distance yDistance from row y: below first, then above.
Lazy<engine::Vector2Int> AddInX(int x, int y, int yDistance, int gridSpanH);

}  // namespace GridFunctions
