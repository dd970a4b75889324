/*
 * Runs callbacks inside a catch-all, so whatever they throw goes to LogException and the caller
 * carries on.
 */
#include "foundation/updates/ActionExtensions.h"

#include "foundation/LogException.h"


void ActionExtensions::IvokeWithCatch(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (...) {
        LogException(std::current_exception());
    }
}

void ActionExtensions::IvokeWithCatch(const std::vector<std::function<void()>>& subscribers) {
    try {
        // The loop walks the caller's own vector, so a subscriber must not add to it or remove
        // from it meanwhile.
        for (const auto& subscriber : subscribers)
            if (subscriber) subscriber();
    } catch (...) {
        LogException(std::current_exception());
    }
}

void ActionExtensions::IvokeWithCatch(engine::Event<>& action) {
    // The event stops at a failing subscriber and passes the failure on.
    try {
        action.Invoke();
    } catch (...) {
        LogException(std::current_exception());
    }
}
