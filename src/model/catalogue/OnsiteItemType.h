#pragma once
// What an incident-site item is and in which state; stored in incident
// records by value. The on-site rules and the members' skills key on it.
#include <cstdint>
#include <optional>

enum class EquipmentBonus : std::int32_t;
enum class VehicleBonus : std::int32_t;

enum class OnsiteItemType : std::int32_t {
    NOT_SET = 0, SUSPECT_FIGHTING, SUSPECT_IN_CHAINS, SUSPECT_IN_TRANSPORT, SUSPECT, INJURED, INJURED_HEAVY,
    INJURED_UNSTABLE, DYING, INJURED_TO_HOSPITAL, INJURED_IN_TRANSPORT, FIRE, TECH, DEAD, SEARCH, WORK_POLICE,
    WORK_MEDICAL, WAYPOINT, BOMB, TALL, ONSITE_SEARCH
};

namespace OnsiteItemTypeMethods {
// The equipment bonus that speeds work on an item kind; none for kinds no gear helps with.
std::optional<EquipmentBonus> GetEquimentBonus(OnsiteItemType type);
// The vehicle bonus that speeds work on an item kind; none where no vehicle helps.
std::optional<VehicleBonus> GetVehicleBonus(OnsiteItemType type);
}  // namespace OnsiteItemTypeMethods
