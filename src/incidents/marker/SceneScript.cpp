#include "incidents/marker/SceneScript.h"

#include "engine/reflect/Reflect.h"
#include "incidents/marker/Scene.h"

CR_REGISTER(SceneScript);

void SceneScript::Describe(engine::ClassBuilder<SceneScript>& c) {
    c.method("Bomb", &SceneScript::Bomb).scriptCallable().params({"damageMax", "radiusBomb", "idBomb"});
}

bool SceneScript::Bomb(float damageMax, float radiusBomb, const std::string& idBomb) {
    if (Scene* scene = marker.Get()) return scene->Bomb(damageMax, radiusBomb, idBomb);
    return true;
}
