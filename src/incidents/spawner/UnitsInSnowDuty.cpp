/*
 * Links the snow checks to the duty: it lists the current squads' units, skipping null entries,
 * and turns a buried unit back into a Unit so that its incident can be bound to it.
 */
#include "incidents/spawner/UnitsInSnowDuty.h"

#include "incidents/spawner/IncidentSpawner.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Unit.h"

std::vector<ISnowUnit*> UnitsInSnowDuty::Units() {
    std::vector<ISnowUnit*> out;
    for (Unit* unit : DutySquads::Current().UnitList())
        if (unit) out.push_back(unit);
    return out;
}

void UnitsInSnowDuty::SpawnSquadIncident(ISnowUnit& unit, const std::string& incidentId) {
    // The checks are handed only the duty's units.
    if (auto* onMap = dynamic_cast<Unit*>(&unit))
        IncidentSpawner::SpawnSquadIncident(IncidentSpawner::CurrentShared(), incidentId, engine::Handle<Unit>(onMap));
}
