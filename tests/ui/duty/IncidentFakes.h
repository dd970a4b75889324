#pragma once
// Live incidents and their scene markers made as the spawner makes them, for
// the incident panel, the new-incident bar and the incidents list; a call of
// an incident as the call window holds it.
#include <memory>
#include <string>
#include <vector>

#include "calls/conversation/Conversation.h"
#include "engine/core/GameObject.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"

namespace incidentfakes {

struct FakeIncident {
    Incident* incident = nullptr;
    std::shared_ptr<IncidentInstance> instance;

    // A marker of a new scene of this incident, of the given type and title.
    Scene& AddScene(const std::string& id, int32_t sceneType, const std::string& title = "",
                    bool callerScene = false) {
        auto scene = std::make_shared<IncidentScene>();
        scene->id = id;
        scene->incident = instance;
        scene->isCallerScene = callerScene;
        instance->Scenes.push_back(scene);
        engine::Handle<engine::GameObject> object =
            engine::GameObject::Create("IncidentScene", incident->gameObject()->transform());
        auto* marker = object->AddComponent<Scene>();
        marker->timeToReact = 100;
        IncidentsOnMap::scenes.emplace_back(marker);
        marker->Init(scene, engine::Handle<Incident>(incident));
        incident->AddScene(*marker, true);
        marker->CustomStart();
        marker->SetSceneType(sceneType);
        marker->title = title;
        return *marker;
    }
    // A caller scene still to spawn.
    std::shared_ptr<IncidentScene> AddWaitingCallerScene(const std::string& id) {
        auto scene = std::make_shared<IncidentScene>();
        scene->id = id;
        scene->incident = instance;
        scene->isCallerScene = true;
        instance->Scenes.push_back(scene);
        incident->scenesToSpawn.push_back(scene);
        return scene;
    }
    // The incident's call, linked both ways as the window links it.
    std::shared_ptr<Conversation> MakeCall(const std::shared_ptr<IncidentScene>& callerScene) {
        auto call = std::make_shared<Conversation>(instance->Type->id);
        call->incidentScene = callerScene;
        return call;
    }
};

inline FakeIncident MakeIncident(const std::string& typeId, bool isCall = false) {
    FakeIncident f;
    f.instance = std::make_shared<IncidentInstance>();
    f.instance->Type = std::make_shared<IncidentType>();
    f.instance->Type->id = typeId;
    if (isCall) f.instance->Type->dialog = std::make_shared<IncidentDialogTemplate>();
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(typeId);
    f.incident = object->AddComponent<Incident>();
    f.incident->incidentInstance = f.instance;
    IncidentsOnMap::incidents.emplace_back(f.incident);
    return f;
}

}  // namespace incidentfakes
