#pragma once
// Listener list of a widget event (a button's click, a slider's value). A
// listener that throws is logged and the others still run.
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        // A copy, so that listeners may add or remove listeners.
        auto copy = listeners_;
        for (auto& [id, fn] : copy) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

}  // namespace engine
