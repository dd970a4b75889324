#pragma once
// Scenes and hordes as the horde's tests and benchmark build them: a scene
// marker of an incident of a type (with its owner), and a walking horde on a
// scene of its own.
#include <memory>
#include <optional>
#include <string>

#include "app/config/events/EventConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"

namespace hordetest {

inline Scene* MakeScene(const std::string& typeId, engine::Vector3 at = {}) {
    auto instance = std::make_shared<IncidentInstance>();
    instance->Type = std::make_shared<IncidentType>();
    instance->Type->id = typeId;
    auto model = std::make_shared<IncidentScene>();
    model->id = typeId + "_scene";
    model->incident = instance;
    instance->Scenes.push_back(model);
    auto* incident = engine::GameObject::Create(typeId)->AddComponent<Incident>();
    incident->incidentInstance = instance;
    auto* marker = engine::GameObject::Create("IncidentScene", incident->transform())->AddComponent<Scene>();
    marker->transform()->SetPosition(at);
    marker->Init(model, engine::Handle<Incident>(incident));
    return marker;
}

// The horde's scene model is handed back through model when asked: a horde
// of no zombies is used up (and its scene gone) before Init returns.
inline SceneHorde* MakeHorde(int zombies, float mainDotScale, std::shared_ptr<IncidentScene>* model = nullptr) {
    Scene* marker = MakeScene("rep_horde");
    if (model) *model = marker->incidentScene;
    auto* horde = engine::GameObject::Create("HordeScene")->AddComponent<SceneHorde>();
    horde->Init(*marker, std::nullopt, HordeConfig(zombies, mainDotScale));
    return horde;
}

}  // namespace hordetest
