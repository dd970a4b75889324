#pragma once
// A scene marker as incident scripts see it: a scene timer's script runs with
// the marker as its first invoker and the incident scene as its second. The
// script object holds the marker by handle, so a script kept past the
// marker's end reaches nothing.
#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectFwd.h"

class Scene;

class SceneScript {
public:
    static void Describe(engine::ClassBuilder<SceneScript>& c);

    SceneScript() = default;
    explicit SceneScript(engine::Handle<Scene> marker) : marker(marker) {}

    // Script-callable; true, also when the marker is gone.
    bool Bomb(float damageMax, float radiusBomb, const std::string& idBomb);
    bool ActivateOnSiteItemFirstTime(const std::string& onsiteItemObjectID);

    engine::Handle<Scene> marker;
};
