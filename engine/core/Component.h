#pragma once
// Behaviour attached to a game object. The engine calls the hooks below:
//
// - Awake: once, when the component is added to an object that is active in
//   the hierarchy, otherwise when the object first becomes active (whether or
//   not the component is enabled).
// - OnEnable / OnDisable: whenever "object active in hierarchy and component
//   enabled" becomes true / false; OnDisable also before destruction.
// - Start: once, in the start phase of the first frame in which the component
//   is enabled, before its first Update. Components added after a frame's start
//   phase (during Update, routines, LateUpdate) start in the next frame.
// - Update, LateUpdate: once per frame while enabled and active, after Start.
// - OnDestroy: once, when the component (or its object) is finally destroyed,
//   for components whose Awake ran.
// The constructor runs before the component is attached: gameObject() is
// available from Awake on. Exceptions thrown by hooks are logged and go no
// further.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {
struct SceneGraph;
}

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The game object's name.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy (OnEnable has run).
    bool isActiveAndEnabled() const { return onEnabled_; }

    // The first component of type T on the same object.
    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base bodies only mark the component as one whose class gives the
    // phase no body: the phase then drops it from its list (thousands of
    // renderers and markers would otherwise be called every frame for nothing).
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Runs the routine's first step at once; later steps run in the routine
    // phase of each following frame. Refused (empty handle, error logged) while
    // the object is inactive; an empty handle also for a destroyed component.
    // Routines end with this component, and when its object is deactivated;
    // disabling the component alone does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine started on this component; ignores ended routines and
    // routines of other components.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend struct detail::SceneGraph;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;
    bool started_ = false;
    bool destroyCalled_ = false;
    bool noUpdate_ = false;      // the base Update ran: nothing to call in that phase
    bool noLateUpdate_ = false;  // the same of LateUpdate
    int routineCount_ = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
