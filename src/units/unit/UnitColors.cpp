/*
 * Turns a service type into a colour and a crew member into a sprite, the latter by a chain of
 * run-time type tests. Both look-ups end in a fallback, so no input goes unanswered, though a
 * sprite pointer stays empty until the table is filled.
 */
#include "units/unit/UnitColors.h"

#include "model/people/TeamMember.h"

using engine::Color;
using ObjectType = ManagementObject::ObjectType;

Color UnitColors::GetColor(const UnitColors& colors, ObjectType type) {
    switch (type) {
        case ObjectType::POLICE: return colors.policeColor;
        case ObjectType::MEDICAL: return colors.medicalColor;
        case ObjectType::FIRE: return colors.fireColor;
        case ObjectType::ARMY: return colors.armyColor;
        default: return Color{1, 0, 1, 1};
    }
}

std::shared_ptr<engine::Sprite> UnitColors::GetSpriteForTeamMember(const TeamMember* member) const {
    if (!member) return police;
    // The sergeant test sits inside the fireman test, so a FireSergeant gets fireSergeant and
    // other firemen get fireman.
    if (dynamic_cast<const Fireman*>(member))
        return dynamic_cast<const FireSergeant*>(member) ? fireSergeant : fireman;
    if (dynamic_cast<const Medic*>(member)) return dynamic_cast<const Doctor*>(member) ? medicDoctor : medic;
    if (dynamic_cast<const Policeman*>(member))
        return dynamic_cast<const PoliceSergeant*>(member) ? policeSergeant : police;
    if (dynamic_cast<const Dog*>(member)) return policeDog;
    if (dynamic_cast<const DefuseRobot*>(member)) return policeRobot;
    if (dynamic_cast<const Soldier*>(member)) return army;
    return police;
}

// Nine entries in a fixed order, empty pointers included; the overlays def and weather are left
// out.
std::vector<std::shared_ptr<engine::Sprite>> UnitColors::Sprites() const {
    return {fireman, fireSergeant, medic, medicDoctor, police, policeSergeant, policeDog, policeRobot, army};
}
