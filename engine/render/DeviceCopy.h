#pragma once
// What a drawing device keeps of a mesh or texture on the graphics card (a
// vertex buffer, a texture object), held by the object itself so that it is
// released with it and never outlives it.
#include <memory>

namespace engine {

class DeviceCopy {
public:
    virtual ~DeviceCopy() = default;
};

// The slot an object keeps its device copy in. Copying the object leaves the
// new one's slot empty: the card's copy belongs to the object it was made for.
class DeviceCopySlot {
public:
    DeviceCopySlot() = default;
    DeviceCopySlot(const DeviceCopySlot&) {}
    DeviceCopySlot(DeviceCopySlot&& other) noexcept : copy_(std::move(other.copy_)) {}
    DeviceCopySlot& operator=(const DeviceCopySlot&) {
        copy_.reset();
        return *this;
    }
    DeviceCopySlot& operator=(DeviceCopySlot&& other) noexcept {
        copy_ = std::move(other.copy_);
        return *this;
    }

    DeviceCopy* get() const { return copy_.get(); }
    void reset(std::unique_ptr<DeviceCopy> copy = nullptr) { copy_ = std::move(copy); }

private:
    std::unique_ptr<DeviceCopy> copy_;
};

}  // namespace engine
