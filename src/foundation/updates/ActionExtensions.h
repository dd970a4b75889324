#pragma once
// Calls callbacks so that a failing subscriber cannot break the caller.
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace ActionExtensions {
// An empty action is not called; a failure is logged as an exception and goes
// no further.
void IvokeWithCatch(const std::function<void()>& action);
// Subscribers run in order; the call stops at the first failing one, which is
// logged, and the later ones are not called.
void IvokeWithCatch(const std::vector<std::function<void()>>& subscribers);
void IvokeWithCatch(engine::Event<>& action);
}  // namespace ActionExtensions
