#pragma once
// The facade's change events and the two ways of raising them.
//
// A ChangeEvent is a multicast list of listeners called in subscription
// order. Subscribing and unsubscribing replace the list as a whole under a
// lock, so they are safe from any thread; a raise works on the list as it was
// when the raise began. Raises happen on the main thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

template <class... Args>
class ChangeEvent {
public:
    using Callback = std::function<void(Args...)>;

    struct Slot : engine::detail::EventSlot {
        Callback fn;
    };
    using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<Slot>>>;

    ChangeEvent() = default;
    ChangeEvent(const ChangeEvent&) = delete;
    ChangeEvent& operator=(const ChangeEvent&) = delete;

    [[nodiscard]] engine::Subscription Subscribe(Callback fn) { return engine::Subscription(Add(std::move(fn), nullptr)); }
    // Tied to a game object or component: never called once it is destroyed.
    engine::SubscriptionId Subscribe(const engine::Object* owner, Callback fn) {
        return engine::SubscriptionId{Add(std::move(fn), owner)->id};
    }
    void Unsubscribe(engine::SubscriptionId id) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& s : *slots_)
            if (s->id == id.value) s->connected = false;
        Sweep();
    }

    // The live listeners at this moment.
    Snapshot Listeners() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return slots_;
    }
    bool HasListeners() const { return SubscriberCount() > 0; }
    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& s : *Listeners()) n += s->Live() ? 1 : 0;
        return n;
    }

    // Calls the listeners at once, in order, with the same arguments; a
    // listener that throws stops the raise and the exception passes on.
    void Invoke(Args... args) const {
        Snapshot listeners = Listeners();
        for (const auto& s : *listeners)
            if (s->Live()) s->fn(args...);
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& s : *slots_) s->connected = false;
        slots_ = std::make_shared<const std::vector<std::shared_ptr<Slot>>>();
    }

private:
    std::shared_ptr<Slot> Add(Callback fn, const engine::Object* owner) {
        auto s = std::make_shared<Slot>();
        s->fn = std::move(fn);
        if (!s->fn) s->connected = false;
        if (owner) s->owner = engine::detail::LifeOf(owner);
        std::lock_guard<std::mutex> lock(mutex_);
        s->id = nextId_++;
        Sweep();
        auto next = std::make_shared<std::vector<std::shared_ptr<Slot>>>(*slots_);
        next->push_back(s);
        slots_ = std::move(next);
        return s;
    }
    // Drops listeners that are gone; the lock is held.
    void Sweep() {
        bool any = false;
        for (const auto& s : *slots_) any = any || !s->Live();
        if (!any) return;
        auto next = std::make_shared<std::vector<std::shared_ptr<Slot>>>();
        for (const auto& s : *slots_)
            if (s->Live()) next->push_back(s);
        slots_ = std::move(next);
    }

    mutable std::mutex mutex_;
    Snapshot slots_ = std::make_shared<const std::vector<std::shared_ptr<Slot>>>();
    std::uint64_t nextId_ = 1;
};

namespace LevelDataExtensions {

// The real time since start-up, in seconds, that the frame-spread raise
// measures its budget with; tests install a fake clock.
SeamFn<double()>& RealTimeClock();
// Starts a routine on the shared routine runner; tests install their own.
// Answers false when there is no runner to start it on.
SeamFn<bool(engine::Routine)>& RoutineStarter();

template <class T>
void SafeInvoke(const ChangeEvent<T>& handler, const T& data) {
    if (handler.HasListeners()) handler.Invoke(data);
}

// Calls the snapshot's listeners with `data`; after a call that takes the
// step past `maxFrameTime` seconds, waits for the next frame. At least one
// listener runs per frame.
template <class T>
engine::Routine InvokeRoutine(typename ChangeEvent<T>::Snapshot listeners, T data, float maxFrameTime) {
    double stepStart = RealTimeClock()();
    const std::size_t count = listeners->size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& slot = (*listeners)[i];
        if (!slot->Live()) continue;
        slot->fn(data);
        if (i + 1 < count && RealTimeClock()() - stepStart > maxFrameTime) {
            co_yield nullptr;
            stepStart = RealTimeClock()();
        }
    }
}

template <class T>
void RoutinedInvoke(const ChangeEvent<T>& handler, const T& data, float maxFrameTime) {
    if (!handler.HasListeners()) return;
    auto listeners = handler.Listeners();
    if (!RoutineStarter()(InvokeRoutine<T>(listeners, data, maxFrameTime))) {
        // Without a runner the listeners still hear of the change, in one frame.
        engine::Routine all = InvokeRoutine<T>(listeners, data, 1e30f);
        all.Step();
    }
}

}  // namespace LevelDataExtensions
