#pragma once
// Walks over the loaded scenes' objects for the console commands that look
// for objects or components by name or kind, inactive ones included; and
// what a command made that no registry keeps, kept for as long as the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace SceneObjects {

// Every component of the type in the loaded scenes, inactive objects included.
template <class T>
std::vector<T*> InLoadedScenes() {
    std::vector<T*> found;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (engine::Scene* scene = engine::SceneManager::GetSceneAt(i))
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    return found;
}

// Every scene object of the loaded scenes, inactive ones included, parents
// before their children.
std::vector<engine::GameObject*> All();
// The first scene object of that name; none when there is none.
engine::GameObject* Named(const std::string& name);

// Keeps the object alive until the active scene is unloaded, so a new scene
// starts without it.
void KeepWithScene(std::shared_ptr<const void> kept);

}  // namespace SceneObjects
