#include "units/UnitsModelServices.h"

#include "model/squads/Squad.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Unit.h"

void UnitsModelServices::SpawnSquad(const std::shared_ptr<Squad>& squad, const std::shared_ptr<District>& district) {
    DutySquads::Current().SpawnSquad(squad, district.get());
}

void UnitsModelServices::RemoveSquadFromMap(const std::shared_ptr<Squad>& squad) {
    DutySquads::Current().RemoveSquad(squad);
}

void UnitsModelServices::SquadRenamed(const Squad& squad) {
    if (Unit* unit = DutySquads::Current().UnitOf(squad)) unit->UpdateGroups();
}

bool UnitsModelServices::HasNonWaterUnitOfType(ManagementObject::ObjectType type) const {
    for (Unit* u : DutySquads::Current().UnitList())
        if (u->squad && u->squad->Type() == type && !u->squad->IsWaterUnit()) return true;
    return false;
}
