/*
 * Answers questions about a squad by walking its members, whose slots may be null.
 */
#include "calls/dispatchers/SquadReading.h"

#include "model/catalogue/EquipmentType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"

namespace SquadReading {

// The bonuses are summed over the gear, so the total must be above zero; a member without gear has
// none.
bool HasBombGear(const TeamMember& member) {
    return member.equippedGear && member.equippedGear->SumBonus(EquipmentBonus::BOMB) > 0;
}

bool CanDefuseBomb(const Squad& squad) {
    for (const auto& member : squad.members)
        if (member && (dynamic_cast<const DefuseRobot*>(member.get()) || HasBombGear(*member))) return true;
    return false;
}

bool HasDoctor(const Squad& squad) {
    // Needs no null test, as a dynamic_cast of a null pointer gives null.
    for (const auto& member : squad.members)
        if (dynamic_cast<const Doctor*>(member.get())) return true;
    return false;
}

float WeaponPower(const Squad& squad) {
    float sum = 0;
    for (const auto& member : squad.members)
        if (member) sum += member->weaponPower;
    return sum;
}

}  // namespace SquadReading
