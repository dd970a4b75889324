#pragma once
// The event zone a scene belongs to (a barricade scene of a zone defence), as
// the scene and its stage read it: the zone's zombies, which the horde hint
// of its main scene counts, and that main scene (none until it is known).
#include "incidents/marker/SceneHints.h"

class Scene;

class ISceneEventZone : public IHord {
public:
    virtual Scene* MainScene() const = 0;
};
