#pragma once
// A node of a scene: a name, tag and layer, an active flag, a Transform that
// places it in the hierarchy, and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

namespace detail {
struct SceneGraph;
}

class GameObject final : public Object {
public:
    // A new active object at the root of the scene that is being built (in a
    // scene builder) or else of the active scene.
    static Handle<GameObject> Create(std::string name);
    static Handle<GameObject> Create(std::string name, Scene& scene);
    // A new active object as the last child of `parent` (local pose identity).
    static Handle<GameObject> Create(std::string name, Transform* parent);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Constructs T (a Component) with args and attaches it; see Component for
    // when its hooks run.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // Components marked for destruction are not found.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get()); t && !Marked(c.get())) return t;
        return nullptr;
    }
    // Counts every component ever attached (never 0 once one was), so a
    // search that found nothing is made again only when one may have come.
    std::uint32_t componentsAdded() const { return componentsAdded_; }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get()); t && !Marked(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first in sibling order;
    // inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

private:
    friend struct detail::SceneGraph;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    static bool Marked(const Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectBelow(out, includeInactive);
    }
    // This object is known to be active (or inactive ones are wanted): below
    // it a child's own flag decides, with no walk up to the root for each
    // and no list per object (contact passes walk every scene's people each
    // frame).
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
        for (auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get()); t && !Marked(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            if (const GameObject* below = child->gameObject(); includeInactive || below->activeSelf_)
                below->CollectBelow(out, includeInactive);
    }

    Transform transform_{this};
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t componentsAdded_ = 0;
};

// Deferred destruction (see Object.h for the rules).
void Destroy(Object* obj);
template <class T>
void Destroy(const Handle<T>& h) {
    Destroy(static_cast<Object*>(h.Get()));
}

// Keeps the object's whole root tree across single scene loads.
void DontDestroyOnLoad(GameObject* obj);
inline void DontDestroyOnLoad(const Handle<GameObject>& h) { DontDestroyOnLoad(h.Get()); }

}  // namespace engine

#include "engine/core/Component.h"
