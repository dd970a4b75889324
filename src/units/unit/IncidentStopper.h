#pragma once
// Names the unit a collider belongs to, for the map's trigger areas (a scene
// marker's spotting area) that meet it: the unit's stacker collider, which
// stays where the unit is while the tag above it moves.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Unit;

class IncidentStopper : public engine::Component {
public:
    engine::Handle<Unit> Owner;
};
