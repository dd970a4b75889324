#pragma once
// What an empty slot answers (a seam or a test's stand-in with nothing in it):
// nothing, a default-made result, or, for a result that can't be default-made,
// the throw of an empty std::function.
#include <functional>
#include <type_traits>

namespace engine::detail {

template <class R>
R DefaultResult() {
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_default_constructible_v<R> && !std::is_reference_v<R>)
        return R{};
    else
        throw std::bad_function_call();
}

}  // namespace engine::detail
