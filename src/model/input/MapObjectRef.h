#pragma once
// A reference to a map object seen through one of its interfaces (a unit, a
// marker, a held object). When the object is a scene object, the reference
// goes empty as soon as the object is destroyed, so a frame never calls an
// object destroyed since the last one; other objects (tests' plain fakes)
// live as long as their owner keeps them.
#include <memory>

#include "engine/core/Object.h"

template <class I>
class MapObjectRef {
public:
    MapObjectRef() = default;
    MapObjectRef(std::nullptr_t) {}
    explicit MapObjectRef(I* object) : object_(object) {
        if (const auto* scene = dynamic_cast<const engine::Object*>(object)) {
            life_ = engine::Handle<const engine::Object>(scene);
            tracked_ = true;
        }
    }

    // The object, or none when it was never set or has been destroyed.
    I* Get() const { return object_ && (!tracked_ || life_.IsAlive()) ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const { return Get(); }
    // Refers to this object (alive or not).
    bool Is(const I* object) const { return object_ == object && object_ != nullptr; }
    void Reset() { *this = MapObjectRef(); }

private:
    I* object_ = nullptr;
    engine::Handle<const engine::Object> life_;
    bool tracked_ = false;
};
