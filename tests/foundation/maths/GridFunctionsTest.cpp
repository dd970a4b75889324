/*
 * Checks the conversion between scene positions and grid cells, and the order in which the walks
 * around a cell yield their results. Columns follow x, while rows grow as z falls, so the usual
 * grid lies at negative z. The walks are collected with ToVector() and compared in sequence,
 * because callers can depend on the order as well as on the set of cells.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "foundation/maths/GridFunctions.h"

using engine::Vector2Int;
using engine::Vector3;
using Cells = std::vector<Vector2Int>;

namespace {
// Turns a walk into text, so that one string comparison covers content, order and count, and a
// failure prints both lists.
std::string Show(const Cells& cells) {
    std::string s;
    for (auto c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}
}  // namespace

TEST(GridFunctions, CellsOfPositionsAndCentres) {
    struct Case {
        Vector3 position;
        Vector2Int cell, unbounded;
    };
    // With cells of 10 units, x = 15 gives column 1 and z = -25 gives row 2. Fractions are dropped
    // towards zero, so x = -5 still gives column 0. For z = 25, GetCellWithoutBounds keeps the
    // sign and gives row -2, whereas GetCell gives 2.
    for (Case c : {Case{{15, 0, -25}, {1, 2}, {1, 2}}, Case{{-5, 0, -5}, {0, 0}, {0, 0}},
                   Case{{15, 0, 25}, {1, 2}, {1, -2}}}) {
        EXPECT_EQ(GridFunctions::GetCell(c.position, 10), c.cell);
        EXPECT_EQ(GridFunctions::GetCellWithoutBounds(c.position, 10), c.unbounded);
    }
    // The centre is half a cell past the corner: 1 * 10 + 5 = 15 for x, and -(2 * 10 + 5) = -25
    // for z.
    EXPECT_EQ(GridFunctions::GetCellCenter(engine::Vector2{1, 2}, 10), Vector3(15, 0, -25));
    EXPECT_EQ(GridFunctions::GetCellCenterVector2(1, 2, 10), engine::Vector2(15, -25));
    EXPECT_EQ(GridFunctions::GetCell(GridFunctions::GetCellCenter(3, 7, 10), 10), Vector2Int(3, 7));
    // Sizes are exclusive upper bounds: column 0 is the last one in a grid of width 1, so column 1
    // fails below.
    EXPECT_TRUE(GridFunctions::ValidateCell({0, 5}, 1, 6));
    EXPECT_FALSE(GridFunctions::ValidateCell({1, 5}, 1, 6));
}

TEST(GridFunctions, WalkOrders) {
    struct Case {
        const char* name;
        Cells walked, expected;
    };
    // Adjacent cells include the diagonals, whereas the other walks measure steps in x plus steps
    // in y, so range 2 holds 4 + 8 = 12 cells. GetCellsInRange goes through the start column first
    // and then outwards by column; GetCellsInRangeSorted finishes one ring before the next. Cells
    // outside the grid are skipped, and the start cell is left out. A column walk yields two rows,
    // or one when the distance is 0 and both would coincide.
    for (const Case& c : {
             Case{"adjacent corner", GridFunctions::GetAdjacentCells({0, 0}, 10, 10).ToVector(),
                  Cells{{0, 1}, {1, 0}, {1, 1}}},
             Case{"adjacent far corner", GridFunctions::GetAdjacentCells({9, 9}, 10, 10).ToVector(),
                  Cells{{8, 8}, {8, 9}, {9, 8}}},
             Case{"range 1", GridFunctions::GetCellsInRange({5, 5}, 1, 10, 10).ToVector(),
                  Cells{{5, 6}, {5, 4}, {4, 5}, {6, 5}}},
             Case{"range 2", GridFunctions::GetCellsInRange({5, 5}, 2, 10, 10).ToVector(),
                  Cells{{5, 6}, {5, 4}, {5, 7}, {5, 3}, {4, 5}, {6, 5}, {4, 6}, {4, 4}, {6, 6}, {6, 4}, {3, 5}, {7, 5}}},
             Case{"distance 1", GridFunctions::GetCellsOnDistance({5, 5}, 1, 10, 10).ToVector(),
                  Cells{{5, 6}, {5, 4}, {4, 5}, {6, 5}}},
             Case{"distance 2", GridFunctions::GetCellsOnDistance({5, 5}, 2, 10, 10).ToVector(),
                  Cells{{5, 7}, {5, 3}, {4, 6}, {4, 4}, {6, 6}, {6, 4}, {3, 5}, {7, 5}}},
             Case{"distance 1 at the edge", GridFunctions::GetCellsOnDistance({5, 5}, 1, 6, 6).ToVector(),
                  Cells{{5, 4}, {4, 5}}},
             Case{"rings at the corner", GridFunctions::GetCellsInRangeSorted({0, 0}, 1, 10, 10).ToVector(),
                  Cells{{0, 1}, {1, 0}}},
             Case{"rings", GridFunctions::GetCellsInRangeSorted({5, 5}, 2, 10, 10).ToVector(),
                  Cells{{5, 6}, {4, 5}, {5, 4}, {6, 5}, {6, 6}, {5, 7}, {4, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 4}, {7, 5}}},
             Case{"column at distance 0", GridFunctions::AddInX(3, 0, 0, 5).ToVector(), Cells{{3, 0}}},
             Case{"column", GridFunctions::AddInX(3, 2, 2, 5).ToVector(), Cells{{3, 4}, {3, 0}}},
         }) {
        EXPECT_EQ(Show(c.walked), Show(c.expected)) << c.name;
    }
}

TEST(GridFunctions, RangeWalksStayInsideTheGridAndNoCellRepeats) {
    // Two opposite corners and an inner cell of a 7 by 5 grid. Range 4 reaches past the border
    // from all of them, so the skipping of outside cells is exercised each time.
    for (Vector2Int start : {Vector2Int{0, 0}, Vector2Int{3, 2}, Vector2Int{6, 4}}) {
        Cells rings = GridFunctions::GetCellsInRangeSorted(start, 4, 7, 5).ToVector();
        Cells columns = GridFunctions::GetCellsInRange({static_cast<float>(start.x), static_cast<float>(start.y)}, 4, 7, 5)
                            .ToVector();
        // Both walks should cover the same cells, but only their counts are compared. The checks
        // in the loop apply to the ring walk.
        EXPECT_EQ(rings.size(), columns.size());
        int lastDistance = 0;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            Vector2Int c = rings[i];
            EXPECT_TRUE(GridFunctions::ValidateCell(c, 7, 5));
            int d = std::abs(c.x - start.x) + std::abs(c.y - start.y);
            EXPECT_GE(d, lastDistance);  // nearer rings first
            // A distance of 0 would be the start cell, which the walk must not yield.
            EXPECT_GE(d, 1);
            lastDistance = d;
            // Compares with all earlier cells, which is quadratic but cheap at this grid size.
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(rings[j] == c);
        }
    }
}

TEST(GridFunctions, BadRangesProduceNothing) {
    engine::LogCapture log;
    EXPECT_TRUE(GridFunctions::GetCellsInRange({5, 5}, 0, 10, 10).ToVector().empty());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"Incorrect range"});
    // Emptying the capture makes the next check count the messages of its own call alone.
    log.Clear();
    EXPECT_TRUE(GridFunctions::GetCellsOnDistance({5, 5}, -1, 10, 10).ToVector().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    log.Clear();
    EXPECT_TRUE(GridFunctions::GetCellsInRangeSorted({5, 5}, 0, 10, 10).ToVector().empty());
    // Unlike the two walks above, the ring walk gives an empty result without logging anything.
    EXPECT_EQ(log.Records().size(), 0u);
}
