#include "units/UnitsModelServices.h"

#include "city/area/District.h"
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
    using T = ManagementObject::ObjectType;
    // Police and army stand in for each other: losing the last police squad
    // while an army squad is on duty loses no service.
    auto sameService = [type](T other) {
        const bool armed = type == T::POLICE || type == T::ARMY;
        return armed ? (other == T::POLICE || other == T::ARMY) : other == type;
    };
    for (Unit* u : DutySquads::Current().UnitList())
        if (u && u->squad && sameService(u->squad->Type()) && !u->squad->IsWaterUnit() && !u->IsDead()) return true;
    return false;
}
