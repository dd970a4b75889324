#pragma once
// What a map unit is doing and what holds it still: the light face of the
// unit for the panels, tags and reports that only show a status.
#include <cstdint>

class Unit;

enum class UnitStatusType : std::int32_t {
    IDLE = 0,
    CHASING = 1,
    GOING = 2,
    GOING_TO_INCIDENT = 3,
    GOING_TO_BASE = 4,
    SOLVING_INCIDENT = 5,
    INACTIVE = 6,
    IMMOBILIZED = 7,
    FIGHTING = 8,
    PATROLLING = 9,
    DEAD = 10,
    DEPLOYED = 11,
};
const char* Name(UnitStatusType status);

enum class ImmobilizedBy : std::int32_t { NONE = 0, WEATHER = 1, INCIDENT = 2, FLOOD = 4 };
inline ImmobilizedBy operator|(ImmobilizedBy a, ImmobilizedBy b) {
    return static_cast<ImmobilizedBy>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool Has(ImmobilizedBy set, ImmobilizedBy flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }
