/*
 * Shares out eight fixed places around an item. A fighter is known only by its address, which is
 * compared and never followed, and a null takenBy marks a free place.
 */
#include "onsite/items/WorkingSpots.h"

#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"

WorkingSpots::WorkingSpots() {
    // Straight places lie 1.5 from the item and diagonal ones about 1.41, which makes a rough
    // ring.
    const engine::Vector3 offsets[8] = {{0, 0, 1.5f}, {1, 0, 1},     {1.5f, 0, 0}, {1, 0, -1},
                                        {0, 0, -1.5f}, {-1, 0, -1}, {-1.5f, 0, 0}, {-1, 0, 1}};
    for (int i = 0; i < 8; ++i) spots[static_cast<std::size_t>(i)].offset = offsets[i];
}

int WorkingSpots::SpotOf(const void* fighter) const {
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (fighter && spots[i].takenBy == fighter) return static_cast<int>(i);
    return -1;
}

void WorkingSpots::AssignSpotForMember(const void* fighter, const engine::Vector3& offset) {
    if (SpotOf(fighter) >= 0) {
        engine::Log::Error("AssignSpotForMember spootalready taken by this member this error");
        return;
    }
    WorkingSpot* best = nullptr;
    float bestDistance = 0;
    for (WorkingSpot& spot : spots) {
        if (spot.takenBy) continue;
        // Squared distance ranks the places just as well: from (1, 0, 0), the place at (1.5, 0, 0)
        // scores 0.25 and beats (1, 0, 1) with 1.
        float d = (spot.offset - offset).SqrMagnitude();
        if (!best || d < bestDistance) {
            best = &spot;
            bestDistance = d;
        }
    }
    if (best) best->takenBy = fighter;
}

engine::Vector3 WorkingSpots::GetSpotForMember(const void* fighter, const engine::Vector3& itemPosition) const {
    int spot = SpotOf(fighter);
    // The random pick is not reserved, so the next call may give another place.
    if (spot < 0) spot = GameRandom::Shared().Range(0, static_cast<int>(spots.size()));
    return itemPosition + spots[static_cast<std::size_t>(spot)].offset;
}

void WorkingSpots::RemoveFromSpot(const void* fighter) {
    for (WorkingSpot& spot : spots)
        if (spot.takenBy == fighter) spot.takenBy = nullptr;
}

void WorkingSpots::FreeAllSpots() {
    for (WorkingSpot& spot : spots) spot.takenBy = nullptr;
}
