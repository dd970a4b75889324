#pragma once
// Runs engine-called code so that its exceptions are logged and go no further.
#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace engine::detail {

template <class F>
bool Guarded(const char* what, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what);
    }
    return false;
}

}  // namespace engine::detail
