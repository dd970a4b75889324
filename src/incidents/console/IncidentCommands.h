#pragma once
// The gameplay command set's commands on incidents: spawning one by id, in a
// district or anywhere, repeated, the water list or a share of every type,
// the spawner's next-incident switch, the district popularity tables and the
// placing cursors of the facilities.
#include <string>
#include <vector>

namespace IncidentCommands {

// Adds them to the gameplay scene's set (the incidents' install does).
void Register();

// Spawns an incident of the type where the spawner picks, on the duty
// controller; throws without a city.
void SpawnIncident(const std::string& incidentID);

// The catalogue's incident ids.
std::vector<std::string> IncidentIds();

}  // namespace IncidentCommands
