#pragma once
// Multicast events.
//
// - Subscribe(fn) gives a Subscription that disconnects when it is destroyed
//   (keep it as a member of the subscriber).
// - Subscribe(owner, fn) ties the callback to a game object or component: it is
//   never called once the owner is destroyed (or marked for destruction), and it
//   is dropped then. It answers an id for an early Unsubscribe.
// - Invoke calls the subscribers in subscription order. Subscribing from inside
//   a callback does not call the newcomer in the same invocation; a subscriber
//   removed from inside a callback is not called any more. An exception from a
//   subscriber passes to the caller of Invoke and the later subscribers of that
//   invocation are not called.
// A component that listens for itself should pass itself as the owner: a
// Subscription member alone disconnects only when the component's memory goes
// at the end of the frame, so it would still hear events between its Destroy
// and then.
// Events may be static members: a Subscription that outlives its event is safe.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct EventSlot {
    bool connected = true;
    std::uint64_t id = 0;
    std::shared_ptr<LifeBlock> owner;  // empty: not tied to an object
    bool Live() const { return connected && (!owner || owner->Usable()); }
};
}  // namespace detail

struct SubscriptionId {
    std::uint64_t value = 0;
    bool operator==(const SubscriptionId&) const = default;
};

// RAII connection to an event; movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::EventSlot> slot) : slot_(std::move(slot)) {}
    Subscription(Subscription&& o) noexcept : slot_(std::move(o.slot_)) { o.slot_.reset(); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Disconnect();
            slot_ = std::move(o.slot_);
            o.slot_.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Disconnect(); }

    void Disconnect() {
        if (auto s = slot_.lock()) s->connected = false;
        slot_.reset();
    }
    bool Connected() const {
        auto s = slot_.lock();
        return s && s->Live();
    }
    // Gives up ownership: the callback stays subscribed for the event's life.
    SubscriptionId Release() {
        SubscriptionId id;
        if (auto s = slot_.lock()) id.value = s->id;
        slot_.reset();
        return id;
    }

private:
    std::weak_ptr<detail::EventSlot> slot_;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    [[nodiscard]] Subscription Subscribe(Callback fn) {
        return Subscription(Add(std::move(fn), nullptr));
    }
    SubscriptionId Subscribe(const Object* owner, Callback fn) {
        auto slot = Add(std::move(fn), owner ? &detail::LifeOf(owner) : nullptr);
        return SubscriptionId{slot->id};
    }
    template <class T>
    SubscriptionId Subscribe(const Handle<T>& owner, Callback fn) {
        return Subscribe(static_cast<const Object*>(owner.Get()), std::move(fn));
    }

    void Unsubscribe(Subscription& sub) { sub.Disconnect(); }
    void Unsubscribe(SubscriptionId id) {
        for (auto& s : slots_)
            if (s->id == id.value) s->connected = false;
        Compact();
    }

    void Invoke(Args... args) {
        // Slots made during this invocation have ids from `limit` on.
        const std::uint64_t limit = nextId_;
        ++invoking_;
        struct Guard {
            Event* e;
            ~Guard() {
                if (--e->invoking_ == 0 && e->dirty_) e->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            std::shared_ptr<Slot> s = slots_[i];  // keeps the callback alive if it unsubscribes itself
            if (s->id >= limit) break;
            if (!s->Live()) {
                dirty_ = true;
                continue;
            }
            s->fn(args...);
        }
    }

    // Live subscriptions (disconnected ones and those of dead owners excluded).
    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (auto& s : slots_) n += s->Live() ? 1 : 0;
        return n;
    }

    void Clear() {
        for (auto& s : slots_) s->connected = false;
        slots_.clear();
    }

private:
    struct Slot : detail::EventSlot {
        Callback fn;
    };

    std::shared_ptr<Slot> Add(Callback fn, const std::shared_ptr<detail::LifeBlock>* owner) {
        auto s = std::make_shared<Slot>();
        s->id = nextId_++;
        s->fn = std::move(fn);
        if (owner) s->owner = *owner;
        if (!s->fn) s->connected = false;
        // Disconnected slots are otherwise only swept by Invoke.
        if (invoking_ == 0 && slots_.size() >= 16 && slots_.size() % 16 == 0) Compact();
        slots_.push_back(s);
        return s;
    }

    void Compact() {
        if (invoking_ > 0) {
            dirty_ = true;
            return;
        }
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->Live(); });
        dirty_ = false;
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    std::uint64_t nextId_ = 1;
    int invoking_ = 0;
    bool dirty_ = false;
};

// The events most classes declare, compiled once (Event.cpp) instead of in
// each of the hundreds of files that name one.
extern template class Event<>;
extern template class Event<bool>;
extern template class Event<int>;

}  // namespace engine
