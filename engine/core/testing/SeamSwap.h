#pragma once
// A test's swap of one seam: the seam holds the test's object or function
// while the swap lives, and what it held before comes back when the swap
// ends, whatever way the test leaves its scope (a failed ASSERT returns
// early). Also for a plain hook variable the engine holds.
//
//   SeamSwap incidents(DutyServices::incidents, &fakeIncidents);
//   SeamSwap opened(engine::SystemInfo::openUrlHandler, [&](auto&) { ... });
//   SeamSwap look(TrafficSegment::look);  // keeps it; an install in the test may fill it
//   SeamSwap hooks(Unit::hooks, Unit::Hooks{});  // a whole set of hooks, emptied
//
// A wiring test empties every slot an install is to fill, installs, and asks
// which ones were left empty:
//
//   EmptiedSeams seams{DutyServices::screens, InGameUIServices::panels};
//   UiDutyWiring::Install();
//   EXPECT_THAT(seams.LeftEmpty(), IsEmpty());
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Seam.h"

namespace seamswap {
// What a slot holds, read out so it can be put back.
template <class Slot>
struct Held {
    using Type = Slot;
    static Type Read(const Slot& slot) { return slot; }
    static void Write(Slot& slot, Type& held) { slot = std::move(held); }
};
template <class I>
struct Held<Seam<I>> {
    using Type = I*;
    static Type Read(const Seam<I>& seam) { return seam.get(); }
    static void Write(Seam<I>& seam, Type& held) { seam = held; }
};
template <class R, class... Args>
struct Held<SeamFn<R(Args...)>> {
    using Type = std::function<R(Args...)>;
    static Type Read(const SeamFn<R(Args...)>& slot) { return slot.Held(); }
    static void Write(SeamFn<R(Args...)>& slot, Type& held) { slot = std::move(held); }
};
// A set of hooks, whose SeamFn members cannot be copied into a new set: what
// it holds is assigned into a set made the way the declared one is (listed
// beside it while the swap lives) and assigned back.
template <class Slot>
    requires(!std::is_copy_constructible_v<Slot> && std::is_default_constructible_v<Slot> &&
             std::is_copy_assignable_v<Slot>)
struct Held<Slot> {
    using Type = std::unique_ptr<Slot>;
    static Type Read(const Slot& slot) {
        auto held = std::make_unique<Slot>();
        *held = slot;
        return held;
    }
    static void Write(Slot& slot, Type& held) { slot = *held; }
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
    ~SeamSwap() { seamswap::Held<Slot>::Write(slot_, before_); }
    SeamSwap(const SeamSwap&) = delete;
    SeamSwap& operator=(const SeamSwap&) = delete;

private:
    Slot& slot_;
    typename seamswap::Held<Slot>::Type before_;
};

// Registry slots emptied while the set lives, each given back when it ends.
class EmptiedSeams {
public:
    template <class... Slots>
    explicit EmptiedSeams(Slots&... slots) {
        (Empty(slots), ...);
    }
    ~EmptiedSeams() {
        // Latest first, so a slot listed twice gets back what it held first.
        while (!swaps_.empty()) swaps_.pop_back();
    }
    EmptiedSeams(const EmptiedSeams&) = delete;
    EmptiedSeams& operator=(const EmptiedSeams&) = delete;

    // The names of the slots still empty, in the order they were listed.
    std::vector<std::string> LeftEmpty() const {
        std::vector<std::string> names;
        for (const SeamBase* slot : slots_)
            if (!slot->Installed()) names.push_back(slot->Name());
        return names;
    }

private:
    template <class Slot>
    void Empty(Slot& slot) {
        static_assert(std::is_base_of_v<SeamBase, Slot>, "only registry slots say whether they are filled");
        swaps_.push_back(std::make_shared<SeamSwap<Slot>>(slot, nullptr));
        slots_.push_back(&slot);
    }
    std::vector<std::shared_ptr<void>> swaps_;
    std::vector<const SeamBase*> slots_;
};
