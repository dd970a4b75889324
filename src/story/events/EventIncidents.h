#pragma once
// What the events ask of the incidents they hold: the first scene of one
// still on the map, and a wait that ends once a held incident has come and gone.
#include <memory>

#include "engine/core/Routine.h"
#include "story/services/ScenarioServices.h"

class Scene;

namespace EventIncidents {
// None when the incident is empty, gone or without scenes.
Scene* FirstLiveScene(const std::shared_ptr<Incident>& incident);
// Ends when the holder has held an incident that is no longer on the map.
engine::Routine WhileLive(std::shared_ptr<IncidentHolder> holder);
}  // namespace EventIncidents
