#pragma once
// The game model's questions the units answer: squads put on the map and
// taken off, a renamed squad's label, whether a road unit of a service is left.
#include <memory>

#include "model/game/ModelServices.h"

class UnitsModelServices : public IModelUnits {
public:
    void SpawnSquad(const std::shared_ptr<Squad>& squad, const std::shared_ptr<District>& district) override;
    void RemoveSquadFromMap(const std::shared_ptr<Squad>& squad) override;
    void SquadRenamed(const Squad& squad) override;
    bool HasNonWaterUnitOfType(ManagementObject::ObjectType type) const override;
};
