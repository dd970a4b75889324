#pragma once
#include "engine/core/Seam.h"

class Scene;

// What a tag's gestures do to the scene beyond the tag: the scene's
// selection (name label, information panel; the camera stays) and its
// interaction sending the selected squads. Do-nothing until the incident panel and the
// scene interactions install theirs (tests install fakes).
class ISceneTagActions {
public:
    virtual ~ISceneTagActions() = default;
    // The scene's own click (Scene::OnClick); an override keeps calling it.
    virtual void Select(Scene& scene, bool showInfoPanel);
    // True when squads were sent (the marker then plays "clicked").
    virtual bool SendSelectedSquads(Scene& scene) {
        SeamBase::DefaultReached("ISceneTagActions::SendSelectedSquads");
        (void)scene;
        return false;
    }
    // The duty controller is in its management mode.
    virtual bool InManagement() const;
};
