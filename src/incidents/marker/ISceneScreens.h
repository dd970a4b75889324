#pragma once
// What scene markers and the spawner ask of the duty screen: the new-incident
// bar's list of scenes not looked at yet, the incident panel opened on a
// scene (and emptied when the scene it shows ends), and the incidents list's
// row of an incident whose icon changed. Do-nothing until the duty screen
// installs its own. Main thread only.
#include "engine/core/Seam.h"

class Incident;
class Scene;

class ISceneScreens {
public:
    virtual ~ISceneScreens() = default;
    // The spawner placed the scene on the map.
    virtual void NotifyNewScene(Scene& /*scene*/) { SeamBase::DefaultReached("ISceneScreens::NotifyNewScene"); }
    // The scene was looked at, is being worked or ended.
    virtual void RemoveScene(Scene& /*scene*/) { SeamBase::DefaultReached("ISceneScreens::RemoveScene"); }
    virtual void ShowSceneInfo(bool /*call*/, Scene& /*scene*/) {
        SeamBase::DefaultReached("ISceneScreens::ShowSceneInfo");
    }
    // The scene ended (the panel empties itself when it shows it).
    virtual void SceneEnded(Scene& /*scene*/) { SeamBase::DefaultReached("ISceneScreens::SceneEnded"); }
    virtual void UpdateIncidentTagIcon(Incident& /*incident*/) {
        SeamBase::DefaultReached("ISceneScreens::UpdateIncidentTagIcon");
    }
    // The scene may be ignored now: the panel showing it refreshes its ignore button.
    virtual void UpdateIgnorableButtonIfNeed(Scene& /*scene*/) {
        SeamBase::DefaultReached("ISceneScreens::UpdateIgnorableButtonIfNeed");
    }
};

struct SceneScreens {
    static Seam<ISceneScreens> screens;
};
