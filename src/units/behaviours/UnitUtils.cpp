/*
 * Maps a service type to a one-bit flag that callers can test against a scene's kinds.
 */
#include "units/behaviours/UnitUtils.h"

int UnitUtils::GetMatchingSceneType(ManagementObject::ObjectType unitType) {
    switch (unitType) {
        case ManagementObject::ObjectType::POLICE: return 1;
        case ManagementObject::ObjectType::MEDICAL: return 2;
        case ManagementObject::ObjectType::FIRE: return 4;
        default: return 0;
    }
}
