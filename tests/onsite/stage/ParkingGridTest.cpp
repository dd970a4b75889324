#include <gtest/gtest.h>

#include "onsite/stage/ParkingGrid.h"

using engine::Vector3;

namespace {

struct Arrival {
    int slot, row;  // -1: the overflow place
    float startX, startZ, parkX;
};

// A box of 4 x 2 with the stage root at the origin: lanes are 3.2 apart. The
// side of a lane follows the parity of the place number (5 x row + slot), so
// row 1 holds the same lanes mirrored, and the overflow place is slot 1 of row 1.
TEST(ParkingGridTest, ElevenArrivalsFillRowZeroThenRowOneThenTheOverflowPlace) {
    const Arrival table[] = {
        {0, 0, -16, 0, -8},     {1, 0, -16, 3.2f, -8},  {2, 0, -16, -3.2f, -8}, {3, 0, -16, 6.4f, -8},
        {4, 0, -16, -6.4f, -8}, {0, 1, -18, 0, -12},    {1, 1, -18, -3.2f, -12}, {2, 1, -18, 3.2f, -12},
        {3, 1, -18, -6.4f, -12}, {4, 1, -18, 6.4f, -12}, {-1, -1, -18, -3.2f, -12},
    };
    ParkingGrid grid;
    int n = 0;
    for (const Arrival& a : table) {
        SCOPED_TRACE(++n);
        ParkingPlace p = grid.GiveVehicleStartPoint({}, 4, 2);
        if (a.slot < 0) {
            EXPECT_FALSE(p.slot);
        } else {
            ASSERT_TRUE(p.slot);
            EXPECT_EQ(p.slot->slot, a.slot);
            EXPECT_EQ(p.slot->row, a.row);
        }
        EXPECT_FLOAT_EQ(p.start.x, a.startX);
        EXPECT_FLOAT_EQ(p.start.z, a.startZ);
        ASSERT_EQ(p.path.size(), 2u);
        EXPECT_FLOAT_EQ(p.path[1].x, a.parkX);
        EXPECT_FLOAT_EQ(p.path[1].z, a.startZ);
    }
}

TEST(ParkingGridTest, PathsAreInWorldSpaceAroundTheStageRoot) {
    ParkingGrid grid;
    ParkingPlace p = grid.GiveVehicleStartPoint({5, 1, -1100}, 6, 3);
    EXPECT_FLOAT_EQ(p.path[0].x, 5 - 16);
    EXPECT_FLOAT_EQ(p.path[0].y, 1);
    EXPECT_FLOAT_EQ(p.path[0].z, -1100);
    EXPECT_FLOAT_EQ(p.path[1].x, 5 + 3 - 10);
    EXPECT_FLOAT_EQ(p.path[1].y, 1);
}

TEST(ParkingGridTest, AFreedSlotIsTakenAgainFirstAndTheOverflowPlaceFreesNothing) {
    ParkingGrid grid;
    std::vector<ParkingPlace> parked;
    for (int i = 0; i < 10; ++i) parked.push_back(grid.GiveVehicleStartPoint({}, 4, 2));
    ParkingPlace overflow = grid.GiveVehicleStartPoint({}, 4, 2);
    grid.Free(overflow.slot);
    for (int s = 0; s < ParkingGrid::kSlots; ++s)
        for (int r = 0; r < ParkingGrid::kRows; ++r) EXPECT_FALSE(grid.IsFree(s, r));
    grid.Free(parked[7].slot);  // slot 2 of row 1
    grid.Free(parked[3].slot);  // slot 3 of row 0
    ParkingPlace next = grid.GiveVehicleStartPoint({}, 4, 2);
    ASSERT_TRUE(next.slot);
    EXPECT_EQ(next.slot->row, 0);
    EXPECT_EQ(next.slot->slot, 3);
    next = grid.GiveVehicleStartPoint({}, 4, 2);
    ASSERT_TRUE(next.slot);
    EXPECT_EQ(next.slot->row, 1);
    EXPECT_EQ(next.slot->slot, 2);
}

}  // namespace
