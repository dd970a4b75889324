/*
 * Converts between world positions and grid cells, and walks the cells around a start. The
 * coroutines in the unnamed namespace do the walking, and each public walk wraps one in a Lazy.
 * The lambdas capture by value, so a walk may outlive the arguments it was made from. An incorrect
 * range is therefore logged when the cells are walked, not when the walk is requested.
 */
#include "foundation/maths/GridFunctions.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace GridFunctions {
namespace {

using engine::Vector2Int;

// Clamped bounds need no test per cell: corner (0, 0) of a large grid yields (0, 1), (1, 0), (1,
// 1).
Generator<Vector2Int> Adjacent(Vector2Int c, int w, int h) {
    for (int x = std::max(c.x - 1, 0); x <= std::min(c.x + 1, w - 1); ++x)
        for (int y = std::max(c.y - 1, 0); y <= std::min(c.y + 1, h - 1); ++y)
            if (x != c.x || y != c.y) co_yield Vector2Int{x, y};
}

// Does not check x, so callers test the column first. With y = 2, d = 3, h = 10 only row 5 comes
// out; d = 0 gives its cell once.
Generator<Vector2Int> Column(int x, int y, int d, int h) {
    if (y + d < h) co_yield Vector2Int{x, y + d};
    if (d != 0 && y - d >= 0) co_yield Vector2Int{x, y - d};
}

Generator<Vector2Int> InRange(engine::Vector2 s, int r, int w, int h) {
    if (r <= 0) {
        engine::Log::Error("Incorrect range");
        co_return;
    }
    int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y);
    for (int i = 0; i <= r; ++i) {
        for (int j = 0; j <= r - i; ++j) {
            // The column tests compare the start as given, in single precision.
            if (s.x - static_cast<float>(i) >= 0 && (i != 0 || j != 0))
                for (Vector2Int c : Column(sx - i, sy, j, h)) co_yield c;
            // Offset 0 is left to the branch above, or the start column would come out twice.
            if (i != 0 && s.x + static_cast<float>(i) < static_cast<float>(w))
                for (Vector2Int c : Column(sx + i, sy, j, h)) co_yield c;
        }
    }
}

Generator<Vector2Int> OnDistance(Vector2Int s, int d, int w, int h) {
    if (d <= 0) {
        engine::Log::Error("Incorrect range");
        co_return;
    }
    for (int i = 0; i <= d; ++i) {
        // The row distance is what the column offset leaves: d = 3 and i = 1 give rows two away.
        int j = d - i;
        if (s.x - i >= 0 && (i != 0 || j != 0))
            for (Vector2Int c : Column(s.x - i, s.y, j, h)) co_yield c;
        if (i != 0 && s.x + i < w)
            for (Vector2Int c : Column(s.x + i, s.y, j, h)) co_yield c;
    }
}

Generator<Vector2Int> Rings(Vector2Int s, int r, int w, int h) {
    static constexpr Vector2Int kSteps[] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    for (int k = 1; k <= r; ++k) {
        // Each ring starts from its east corner and ends on it after four diagonal legs of k
        // steps: k = 1 visits (0, 1), (-1, 0), (0, -1), (1, 0).
        Vector2Int offset{k, 0};
        for (Vector2Int step : kSteps) {
            for (int n = 0; n < k; ++n) {
                offset = offset + step;
                Vector2Int c = s + offset;
                // The offset advances even for cells outside the grid, so the ring can re-enter
                // it.
                if (c.x >= 0 && c.x < w && c.y >= 0 && c.y < h) co_yield c;
            }
        }
    }
}

}  // namespace

Vector2Int GetCell(engine::Vector3 position, float cellSize) {
    return {static_cast<int>(position.x / cellSize), std::abs(static_cast<int>(position.z / cellSize))};
}

// Rows north of the origin stay negative: z = 25 with size 10 gives row -2. The cast truncates
// towards zero, so z = 5 still gives row 0.
Vector2Int GetCellWithoutBounds(engine::Vector3 position, float cellSize) {
    return {static_cast<int>(position.x / cellSize), -static_cast<int>(position.z / cellSize)};
}

engine::Vector3 GetCellCenter(engine::Vector2 cellCoordinates, float cellSize) {
    return GetCellCenter(cellCoordinates.x, cellCoordinates.y, cellSize);
}

// Cell (2, 1) of size 10 has its centre at x = 25, z = -15, which GetCell maps back to (2, 1).
engine::Vector3 GetCellCenter(float x, float y, float cellSize) {
    return {x * cellSize + cellSize * 0.5f, 0.0f, -y * cellSize - cellSize * 0.5f};
}

engine::Vector2 GetCellCenterVector2(float x, float y, float cellSize) {
    return {x * cellSize + cellSize * 0.5f, -y * cellSize - cellSize * 0.5f};
}

bool ValidateCell(Vector2Int cell, int gridSpanW, int gridSpanH) {
    return cell.x >= 0 && cell.x < gridSpanW && cell.y >= 0 && cell.y < gridSpanH;
}

Lazy<Vector2Int> GetAdjacentCells(Vector2Int centerCell, int gridSpanW, int gridSpanH) {
    return Lazy<Vector2Int>([=] { return Adjacent(centerCell, gridSpanW, gridSpanH); });
}

Lazy<Vector2Int> GetCellsInRange(engine::Vector2 startingCell, int range, int gridSpanW, int gridSpanH) {
    return Lazy<Vector2Int>([=] { return InRange(startingCell, range, gridSpanW, gridSpanH); });
}

Lazy<Vector2Int> GetCellsOnDistance(Vector2Int startingCell, int distance, int gridSpanW, int gridSpanH) {
    return Lazy<Vector2Int>([=] { return OnDistance(startingCell, distance, gridSpanW, gridSpanH); });
}

Lazy<Vector2Int> GetCellsInRangeSorted(Vector2Int startingCell, int range, int gridSpanW, int gridSpanH) {
    return Lazy<Vector2Int>([=] { return Rings(startingCell, range, gridSpanW, gridSpanH); });
}

Lazy<Vector2Int> AddInX(int x, int y, int yDistance, int gridSpanH) {
    return Lazy<Vector2Int>([=] { return Column(x, y, yDistance, gridSpanH); });
}

}  // namespace GridFunctions
