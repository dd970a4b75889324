#pragma once
// The object templates of the side view, built from our flat art: team
// members of every kind, suspects, injured and dead persons, work objects,
// a vehicle per vehicle type, the progress widget, the block icon, the shot,
// the fire tile, the backgrounds and the backdrop. Every stage object lies
// on the on-site camera's layer.
#include <string>
#include <vector>

namespace OnsiteTemplates {

// Adds the templates the template store lacks (nothing without a store).
void Register();
// Every template id registered.
const std::vector<std::string>& Ids();
// The vehicle type ids of the packaged catalogue that get a model.
const std::vector<std::string>& VehicleIds();

}  // namespace OnsiteTemplates
