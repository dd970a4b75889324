#pragma once
// Base of scene components of which one copy at a time is the registered
// instance of their type. Usage: class CameraManager : public SceneSingleton<CameraManager> {};
//
// A copy registers in its creation step (Awake) when no live instance exists;
// a second copy destroys its whole scene object instead and never runs its
// set-up hook. A registered copy that has been destroyed counts as absent at
// once, even before its destruction step has cleared the registration.
// Main thread only.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    // The registered live copy, or null.
    static T* instance() { return instance_.Get(); }

    // As instance(), logging "UNINITIALIZED ACESSS" when there is none.
    static T* getInstance() {
        T* registered = instance_.Get();
        if (!registered) engine::Log::Error("UNINITIALIZED ACESSS");
        return registered;
    }

    // Runs the creation step on demand (for tools).
    void RunCreationStep() { Awake(); }

    // Subclasses that add creation or destruction work override these and
    // call the base step from them.
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* registered = InstanceCheck(instance_.Get());
        instance_ = engine::Handle<T>(registered);
        if (registered == self) InitializeSingleton();
    }
    void OnDestroy() override {
        // The handle no longer resolves once this copy is marked for
        // destruction, so compare identities rather than live pointers.
        if (IsRegisteredInstance()) instance_.Reset();
    }

protected:
    // Whether this copy is the registered one (also while it is being destroyed).
    bool IsRegisteredInstance() { return instance_ == engine::Handle<T>(static_cast<T*>(this)); }

    // The set-up of a new registered copy; the instance is already stored.
    virtual void InitializeSingleton() {}

    // Keeps `instanceCheck` when it is another live copy (destroying this
    // component's scene object), else answers this component.
    T* InstanceCheck(T* instanceCheck) {
        T* self = static_cast<T*>(this);
        if (instanceCheck && instanceCheck != self) {
            engine::Object::Destroy(gameObject());
            return instanceCheck;
        }
        return self;
    }

private:
    static inline engine::Handle<T> instance_;
};
