/*
 * Runs callbacks and turns whatever they throw into a log entry, so the caller carries on.
 */
#include "foundation/ActionExtensions.h"

#include "engine/log/Log.h"

namespace {

// Rethrows the exception being handled to find its type. Call it only from a catch block: with
// none active, the bare throw ends the program.
void LogFailure() {
    try {
        throw;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Error("unknown exception");
    }
}

}  // namespace

void ActionExtensions::IvokeWithCatch(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (...) {
        LogFailure();
    }
}

// One try surrounds the whole loop, so the first subscriber that throws ends the round. Empty
// entries are skipped.
void ActionExtensions::IvokeWithCatch(const std::vector<std::function<void()>>& subscribers) {
    try {
        for (const auto& subscriber : subscribers)
            if (subscriber) subscriber();
    } catch (...) {
        LogFailure();
    }
}
