#pragma once
// A test's stand-in for something the game works out by itself: empty, the
// caller takes the game's own way (today's date, the engine's clock, the duty
// controller's answer). An empty one is no missing join, so it is not one of
// the seams the registry lists and the seam map shows.
//
// It reads and assigns like the function it holds: `Owner::clock = [] {...}`,
// `Owner::clock = nullptr`, `if (Owner::clock)`, `Owner::clock()`; a test
// swaps it with SeamSwap, which puts back what it held. Main thread only.
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/detail/DefaultResult.h"

template <class Signature>
class TestOverride;

template <class R, class... Args>
class TestOverride<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    TestOverride& operator=(Function fn) {
        fn_ = std::move(fn);
        return *this;
    }
    TestOverride& operator=(std::nullptr_t) {
        fn_ = nullptr;
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // Calls the test's function; an empty one answers a default-made result,
    // as an empty seam does (the callers test it first).
    R operator()(Args... args) const {
        if (fn_) return fn_(std::forward<Args>(args)...);
        return engine::detail::DefaultResult<R>();
    }

private:
    Function fn_;
};
