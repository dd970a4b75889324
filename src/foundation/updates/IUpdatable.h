#pragma once
// An object ticked once per frame by UpdateSystem.
//
// The dispatcher never holds a raw pointer to an updatable: it holds an
// UpdatableRef (slot and generation), and the updatable's destructor retires
// its slot. An object destroyed while still registered is therefore skipped
// rather than touched, even when it dies in the middle of a tick.
#include <cstdint>
#include <string>

#include "foundation/updates/UpdateCategory.h"

class IUpdatable {
public:
    virtual void CustomUpdate() = 0;
    // Must report the same category when registering and when unregistering.
    virtual UpdateCategory GetUpdateCategory() const = 0;
    // Text form used in the dispatcher's error messages.
    virtual std::string ToString() const;

protected:
    IUpdatable() = default;
    // A copy is a different object for the dispatcher: it starts unregistered.
    IUpdatable(const IUpdatable&) {}
    IUpdatable& operator=(const IUpdatable&) { return *this; }
    virtual ~IUpdatable();

private:
    friend struct UpdatableRef;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t slot_ = kNoSlot;
};

// Weak identity of an updatable; resolves to nullptr once the object is gone.
struct UpdatableRef {
    std::uint32_t slot = 0xffffffffu;
    std::uint32_t generation = 0;

    static UpdatableRef Of(IUpdatable* unit);
    IUpdatable* Resolve() const;
    bool IsNull() const { return slot == 0xffffffffu; }
    bool operator==(const UpdatableRef&) const = default;
};
