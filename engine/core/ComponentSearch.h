#pragma once
// Finding a component on an object or above it: a click or a trigger hits a
// child (a collider, a tag plate) of the object that owns the behaviour.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// The first T on the object or on one of its parents, nearest first.
template <class T>
T* GetComponentInParents(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (GameObject* go = t->gameObject())
            if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
