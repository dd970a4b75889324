/*
 * Maps the kind of an on-site item to the equipment bonus that counts against it, so several
 * states of a suspect or casualty share one bonus. GearType::GetEquipmentBonusEfficiency sums that
 * bonus over a gear's items and takes an empty result as zero.
 */
#include "model/OnsiteItemType.h"

#include "model/EquipmentType.h"

std::optional<EquipmentBonus> OnsiteItemTypeMethods::GetEquimentBonus(OnsiteItemType type) {
    using T = OnsiteItemType;
    switch (type) {
        case T::SUSPECT_FIGHTING:
        case T::SUSPECT_IN_CHAINS:
        case T::SUSPECT_IN_TRANSPORT:
        case T::SUSPECT: return EquipmentBonus::CRIMINAL;
        case T::INJURED:
        case T::INJURED_HEAVY:
        case T::INJURED_UNSTABLE:
        case T::INJURED_TO_HOSPITAL: return EquipmentBonus::INJURED;
        case T::DYING: return EquipmentBonus::DYING;
        case T::FIRE: return EquipmentBonus::FIRE;
        case T::TECH: return EquipmentBonus::TECH;
        case T::SEARCH:
        case T::ONSITE_SEARCH: return EquipmentBonus::SEARCH;
        case T::BOMB: return EquipmentBonus::BOMB;
        default: return std::nullopt;
    }
}
