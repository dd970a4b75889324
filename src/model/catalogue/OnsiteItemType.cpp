/*
 * Maps the kind of an on-site item to the bonus that counts for it, once for equipment and once
 * for vehicles. Several states of one thing share a bonus, and an empty result means that no bonus
 * applies. The two tables differ on purpose-specific kinds, so a new item kind has to be
 * considered in both.
 */
#include "model/catalogue/OnsiteItemType.h"

#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"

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
        // TALL and WORK_MEDICAL end up here, though vehicles have a bonus for them.
        default: return std::nullopt;
    }
}

std::optional<VehicleBonus> OnsiteItemTypeMethods::GetVehicleBonus(OnsiteItemType type) {
    using T = OnsiteItemType;
    switch (type) {
        case T::INJURED:
        case T::INJURED_HEAVY:
        case T::INJURED_UNSTABLE:
        case T::INJURED_TO_HOSPITAL:
        case T::WORK_MEDICAL: return VehicleBonus::INJURED;
        case T::DYING: return VehicleBonus::DYING;
        case T::FIRE: return VehicleBonus::FIRE;
        case T::TECH: return VehicleBonus::TECH;
        case T::SEARCH:
        case T::ONSITE_SEARCH: return VehicleBonus::SEARCH;
        case T::TALL: return VehicleBonus::TALL;
        // The suspect kinds and BOMB get nothing from vehicles, only from equipment.
        default: return std::nullopt;
    }
}
