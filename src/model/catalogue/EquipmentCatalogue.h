#pragma once
// What the equipment and gear records look up in the loaded catalogue: their
// types by id and the gear figures the bonus lines are scaled by. The game
// content answers (GameContent.cpp); the records see only this, not the
// catalogue that holds them.
#include <memory>
#include <string>

class EquipmentType;
class GearType;

namespace EquipmentCatalogue {

// None for an unknown id.
std::shared_ptr<EquipmentType> EquipmentTypeById(const std::string& id);
std::shared_ptr<GearType> GearTypeById(const std::string& id);
float MaxDamageGear();
float MinFireRateGear();

}  // namespace EquipmentCatalogue
