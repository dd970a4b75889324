#pragma once
// The eight places around an item where fighters stand while they work on it.
#include <array>

#include "engine/core/Math.h"

class WorkingSpots {
public:
    struct WorkingSpot {
        engine::Vector3 offset;
        const void* takenBy = nullptr;
    };

    WorkingSpots();
    // The free spot nearest the fighter's offset from the item; the earlier
    // spot on a tie; nothing when all are taken.
    void AssignSpotForMember(const void* fighter, const engine::Vector3& offset);
    // Item position plus the fighter's spot; a random spot without one.
    engine::Vector3 GetSpotForMember(const void* fighter, const engine::Vector3& itemPosition) const;
    void RemoveFromSpot(const void* fighter);
    void FreeAllSpots();
    // The spot the fighter holds, or -1.
    int SpotOf(const void* fighter) const;

    std::array<WorkingSpot, 8> spots;
};
