#pragma once
// The stage's parking: 5 slots in each of 2 rows, handed out lowest first;
// an 11th vehicle parks at the place of slot 1 of row 1 and holds no slot.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

struct ParkingSlot {
    int slot = 0;
    int row = 0;
};

struct ParkingPlace {
    // Local to the stage root.
    engine::Vector3 start;
    // The drive-in path in world space: the start, then the parking point.
    std::vector<engine::Vector3> path;
    // None at the overflow place.
    std::optional<ParkingSlot> slot;
};

class ParkingGrid {
public:
    static constexpr int kSlots = 5;
    static constexpr int kRows = 2;

    // Takes the first free slot (row 0 first) for a vehicle of the box size,
    // with the stage root at root (world).
    ParkingPlace GiveVehicleStartPoint(engine::Vector3 root, float sizeX, float sizeZ);
    // A vehicle drove out; a place without a slot frees nothing.
    void Free(const std::optional<ParkingSlot>& slot);
    bool IsFree(int slot, int row) const { return free_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)]; }

private:
    std::array<std::array<bool, kSlots>, kRows> free_{{{true, true, true, true, true}, {true, true, true, true, true}}};
};
