#pragma once
// An incident and its scene markers standing on the map as the spawner leaves
// them, for the composition checks that ask the installed services about them.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"

// An incident of the given type on the map's list, below parent when given.
inline Incident* StagedIncident(const std::string& typeId, engine::Transform* parent = nullptr) {
    auto instance = std::make_shared<IncidentInstance>();
    instance->Type = std::make_shared<IncidentType>();
    instance->Type->id = typeId;
    auto* incident = engine::GameObject::Create(typeId, parent)->AddComponent<Incident>();
    incident->incidentInstance = instance;
    IncidentsOnMap::incidents.emplace_back(incident);
    return incident;
}

// A started marker of the model counting down from 100; of an incident, below
// its object, on the map's list and among the incident's scenes.
inline Scene* StagedMarker(std::shared_ptr<IncidentScene> model, Incident* incident = nullptr) {
    engine::Transform* parent = incident ? incident->gameObject()->transform() : nullptr;
    auto* marker = engine::GameObject::Create("IncidentScene", parent)->AddComponent<Scene>();
    marker->timeToReact = 100;
    if (incident) IncidentsOnMap::scenes.emplace_back(marker);
    marker->Init(std::move(model), incident ? engine::Handle<Incident>(incident) : engine::Handle<Incident>());
    if (incident) incident->AddScene(*marker, true);
    marker->CustomStart();
    return marker;
}
