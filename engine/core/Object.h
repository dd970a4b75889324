#pragma once
// Base of everything that lives in a scene (game objects and components), and
// the weak handles that refer to them.
//
// Lifetime rules:
// - Destroy(obj) marks the object at once: IsDestroyed() is true and every
//   Handle to it reports "not alive" (Get() gives nullptr) from that moment.
// - The memory stays valid until the end of the current frame, so raw pointers
//   taken earlier in the frame do not dangle; the engine itself never calls a
//   hook of a marked object again, except OnDisable/OnDestroy when it is
//   finally destroyed at the end of the frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
template <class T>
class Handle;

namespace detail {
struct SceneGraph;
// Shared between an object and every handle to it; outlives the object.
struct LifeBlock {
    bool alive = true;       // the object's memory exists
    bool destroying = false; // Destroy was called (or the object is gone)
    bool Usable() const { return alive && !destroying; }
};
const std::shared_ptr<LifeBlock>& LifeOf(const Object* obj);
}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment Destroy was called on this object (or on the game
    // object that carries it, or one of that object's parents).
    bool IsDestroyed() const { return life_->destroying; }

    // Deferred destruction of a game object (with its children and components)
    // or of a single component; see the lifetime rules above. Null and repeated
    // calls are ignored.
    static void Destroy(Object* obj);
    template <class T>
    static void Destroy(const Handle<T>& h);

protected:
    Object();

private:
    friend const std::shared_ptr<detail::LifeBlock>& detail::LifeOf(const Object* obj);
    friend class GameObject;
    friend class Component;
    friend struct detail::SceneGraph;
    std::shared_ptr<detail::LifeBlock> life_;
};

inline const std::shared_ptr<detail::LifeBlock>& detail::LifeOf(const Object* obj) { return obj->life_; }

// A weak reference to a game object or a component. It never dangles: once the
// object is destroyed (or marked for destruction) Get() answers nullptr.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* obj) : ptr_(obj) {
        if (obj) life_ = detail::LifeOf(obj);
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    T* Get() const { return life_ && life_->Usable() ? ptr_ : nullptr; }
    bool IsAlive() const { return life_ && life_->Usable(); }
    explicit operator bool() const { return IsAlive(); }
    // Only on a live handle (check first): a dead handle gives nullptr here.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    // A handle to the same object as another type, or an empty handle when the
    // object is not of that type (or is gone).
    template <class U>
    Handle<U> Cast() const {
        Handle<U> out;
        if (U* p = dynamic_cast<U*>(Get())) out = Handle<U>(p);
        return out;
    }

    // Handles are equal when they refer to the same object, alive or not.
    template <class U>
    bool operator==(const Handle<U>& o) const {
        return life_ == o.life_;
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    std::size_t Hash() const { return std::hash<const void*>()(life_.get()); }

private:
    template <class U>
    friend class Handle;
    std::shared_ptr<detail::LifeBlock> life_;
    T* ptr_ = nullptr;
};

template <class T>
void Object::Destroy(const Handle<T>& h) {
    Destroy(static_cast<Object*>(h.Get()));
}

template <class T>
Handle<T> MakeHandle(T* obj) {
    return Handle<T>(obj);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& h) const noexcept { return h.Hash(); }
};
