/*
 * Flattens the loaded scenes' hierarchies into one list with an explicit stack instead of
 * recursion, and searches that list by name. It also ties shared objects to a scene by storing
 * them in a component on a holder object.
 */
#include "app/console/SceneObjects.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

class KeptWithScene : public engine::Component {
public:
    // A shared_ptr<const void> keeps the deleter of the type it was made from, so one list can own
    // objects of unrelated types.
    std::vector<std::shared_ptr<const void>> kept;
};

}  // namespace

namespace SceneObjects {

std::vector<engine::GameObject*> All() {
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Transform*> pending;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::Scene* scene = engine::SceneManager::GetSceneAt(i)) {
            const std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
            // The stack pops last in, first out, so roots A, B are pushed as B, A; for the same
            // reason a later scene's objects precede an earlier one's.
            for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.push_back((*it)->transform());
        }
    while (!pending.empty()) {
        engine::Transform* node = pending.back();
        pending.pop_back();
        objects.push_back(node->gameObject());
        const std::vector<engine::Transform*>& children = node->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    return objects;
}

engine::GameObject* Named(const std::string& name) {
    for (engine::GameObject* object : All())
        if (object->name == name) return object;
    return nullptr;
}

void KeepWithScene(std::shared_ptr<const void> kept) {
    static engine::Handle<engine::GameObject> holder;
    // The handle is empty once the holder has gone with its scene, and the next call makes a new
    // one.
    if (!holder.Get()) holder = engine::GameObject::Create("kept with the scene");
    KeptWithScene* keeper = holder.Get()->GetComponent<KeptWithScene>();
    if (!keeper) keeper = holder.Get()->AddComponent<KeptWithScene>();
    keeper->kept.push_back(std::move(kept));
}

}  // namespace SceneObjects
