/*
 * Exposes two marker actions to incident scripts. Describe registers them with the reflection
 * system, and each call resolves the marker handle anew and forwards to the Scene.
 */
#include "incidents/marker/SceneScript.h"

#include "engine/reflect/Reflect.h"
#include "incidents/live/Scene.h"

CR_REGISTER(SceneScript);

void SceneScript::Describe(engine::ClassBuilder<SceneScript>& c) {
    // The parameter names follow the order of the method's arguments.
    c.method("Bomb", &SceneScript::Bomb).scriptCallable().params({"damageMax", "radiusBomb", "idBomb"});
    c.method("ActivateOnSiteItemFirstTime", &SceneScript::ActivateOnSiteItemFirstTime)
        .scriptCallable()
        .params({"onsiteItemObjectID"});
}

bool SceneScript::Bomb(float damageMax, float radiusBomb, const std::string& idBomb) {
    if (Scene* scene = marker.Get()) return scene->Bomb(damageMax, radiusBomb, idBomb);
    return true;
}

bool SceneScript::ActivateOnSiteItemFirstTime(const std::string& onsiteItemObjectID) {
    // A living marker's own result is passed on.
    if (Scene* scene = marker.Get()) return scene->ActivateOnSiteItemFirstTime(onsiteItemObjectID);
    return true;
}
