#pragma once
// The snow watcher's duty: its checks see the units of the duty's squads, and
// a unit they bury gets its incident from the current spawner, bound to it.
#include <string>
#include <vector>

#include "city/weather/UnitInSnowManager.h"

class UnitsInSnowDuty : public ISnowDuty {
public:
    std::vector<ISnowUnit*> Units() override;
    void SpawnSquadIncident(ISnowUnit& unit, const std::string& incidentId) override;
};
