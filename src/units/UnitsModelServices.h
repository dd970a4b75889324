#pragma once
// The game model's services as the units answer them: squads put on the map
// and taken off, a renamed squad's label, whether a road unit of a service is
// left. Libraries above that answer more of the model's services derive from
// this class (one IModelServices object is installed).
#include <memory>

#include "city/area/CityModelServices.h"

class UnitsModelServices : public CityModelServices {
public:
    void SpawnSquad(const std::shared_ptr<Squad>& squad, const std::shared_ptr<District>& district) override;
    void RemoveSquadFromMap(const std::shared_ptr<Squad>& squad) override;
    void SquadRenamed(const Squad& squad) override;
    bool HasNonWaterUnitOfType(ManagementObject::ObjectType type) const override;
};
