#pragma once
// Runs a function after every layout pass of the game's interface, for the
// small helpers that watch a rectangle, the pointer or a key each frame
// without being widgets themselves. It stops when the hook goes.
#include <functional>
#include <utility>

#include "engine/ui/UiSystem.h"

class AfterLayoutHook {
public:
    AfterLayoutHook() = default;
    explicit AfterLayoutHook(std::function<void()> fn)
        : id_(engine::UiSystem::Main().onLaidOut.AddListener(std::move(fn))) {}
    ~AfterLayoutHook() { Stop(); }
    AfterLayoutHook(const AfterLayoutHook&) = delete;
    AfterLayoutHook& operator=(const AfterLayoutHook&) = delete;
    AfterLayoutHook(AfterLayoutHook&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    AfterLayoutHook& operator=(AfterLayoutHook&& other) noexcept {
        if (this != &other) {
            Stop();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    void Stop() {
        if (id_ != 0) engine::UiSystem::Main().onLaidOut.RemoveListener(id_);
        id_ = 0;
    }
    bool running() const { return id_ != 0; }

private:
    int id_ = 0;
};
