#pragma once
// A test's swap of one seam: the seam holds the test's object or function
// while the swap lives, and what it held before comes back when the swap
// ends, whatever way the test leaves its scope (a failed ASSERT returns
// early). Also for a plain hook variable the engine holds.
//
//   SeamSwap incidents(DutyServices::incidents, &fakeIncidents);
//   SeamSwap opened(engine::SystemInfo::openUrlHandler, [&](auto&) { ... });
//   SeamSwap look(TrafficSegment::look);  // keeps it; an install in the test may fill it
#include <functional>
#include <utility>

#include "foundation/Seam.h"

namespace seamswap {
// What a slot holds, read out so it can be put back.
template <class Slot>
struct Held {
    using Type = Slot;
    static Type Read(const Slot& slot) { return slot; }
};
template <class I>
struct Held<Seam<I>> {
    using Type = I*;
    static Type Read(const Seam<I>& seam) { return seam.get(); }
};
template <class R, class... Args>
struct Held<SeamFn<R(Args...)>> {
    using Type = std::function<R(Args...)>;
    static Type Read(const SeamFn<R(Args...)>& slot) { return slot.Held(); }
};
}  // namespace seamswap

template <class Slot>
class SeamSwap {
public:
    template <class Value>
    SeamSwap(Slot& slot, Value&& value) : slot_(slot), before_(seamswap::Held<Slot>::Read(slot)) {
        slot_ = std::forward<Value>(value);
    }
    // Only keeps what the slot holds, for what the test installs after.
    explicit SeamSwap(Slot& slot) : slot_(slot), before_(seamswap::Held<Slot>::Read(slot)) {}
    ~SeamSwap() { slot_ = std::move(before_); }
    SeamSwap(const SeamSwap&) = delete;
    SeamSwap& operator=(const SeamSwap&) = delete;

private:
    Slot& slot_;
    typename seamswap::Held<Slot>::Type before_;
};
