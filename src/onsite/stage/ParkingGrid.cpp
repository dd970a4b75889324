/*
 * Hands out parking slots and works out where a vehicle starts and drives to. A taken slot stays
 * taken until the same slot is passed to Free.
 */
#include "onsite/stage/ParkingGrid.h"

ParkingPlace ParkingGrid::GiveVehicleStartPoint(engine::Vector3 root, float sizeX, float sizeZ) {
    ParkingPlace place;
    // Index 6 is row 1, slot 1, kept only when no slot is free.
    int a = 6;
    for (int row = 0; row < kRows && !place.slot; ++row)
        for (int slot = 0; slot < kSlots; ++slot)
            if (free_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)]) {
                free_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)] = false;
                // Setting the slot also ends the outer loop, since break leaves only the inner
                // one.
                place.slot = ParkingSlot{slot, row};
                a = kSlots * row + slot;
                break;
            }
    const int r = a / kSlots;
    // Lanes fan out from the middle: indexes 0 to 4 give lanes 0, 1, 1, 2, 2, with even indexes on
    // the negative side.
    const int lane = (a % kSlots + 1) / 2;
    float z = (sizeZ + 1.2f) * static_cast<float>(lane);
    if (a % 2 == 0) z = -z;
    place.start = {-16.0f - static_cast<float>(r) * sizeZ, 0, z};
    place.path = {root + place.start,
                  {root.x + sizeX / 2 - 10 - static_cast<float>(r) * sizeX, root.y, root.z + z}};
    return place;
}

void ParkingGrid::Free(const std::optional<ParkingSlot>& slot) {
    if (!slot || slot->row < 0 || slot->row >= kRows || slot->slot < 0 || slot->slot >= kSlots) return;
    free_[static_cast<std::size_t>(slot->row)][static_cast<std::size_t>(slot->slot)] = true;
}
