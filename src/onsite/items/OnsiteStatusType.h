#pragma once
// What a team member on the stage is doing: reported by its tasks through the
// member object's StatusChanged event and shown in the member's tooltip.
#include <cstdint>

enum class OnsiteStatusType : std::int32_t {
    THINKING = 0, RETURNING = 1, FIGHTING = 2, AIDING = 3, WORKING = 4, WRITING_TICKET = 5, EXTINGUISHING_FIRE = 6,
    MOVING = 7, TRANSPORTING_INJURED = 8, HANDCUFFING = 9, TRANSPORTING_SUSPECT = 10, REPRIMAND = 11
};
