#pragma once
// One-pass selections over sequences. Of equal candidates the earliest wins.
#include <cmath>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

#include "foundation/collections/Generator.h"
#include "foundation/collections/Nullable.h"

namespace LinqPlus {

// Three-way order of keys: the type's own order; NaN below every number and
// equal to NaN; no object below every present one.
template <class K>
int CompareKeys(const K& a, const K& b) {
    if constexpr (std::is_floating_point_v<K>) {
        bool na = std::isnan(a), nb = std::isnan(b);
        if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
        return a < b ? -1 : (b < a ? 1 : 0);
    } else if constexpr (kNullable<K>) {
        if (a == nullptr || b == nullptr) return (a == nullptr) == (b == nullptr) ? 0 : (a == nullptr ? -1 : 1);
        return CompareKeys(*a, *b);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

template <class S, class Pred>
int AnyIndex(const S& source, Pred predicate) {
    int i = 0;
    for (const auto& e : source) {
        if (predicate(e)) return i;
        ++i;
    }
    return -1;
}

namespace detail {
template <class E, class Holder, class Selector>
Generator<E> SelectBest(Holder hold, Selector selector, int wanted) {
    const auto& source = hold();
    auto it = std::begin(source);
    auto last = std::end(source);
    if (it == last) co_return;
    E best = *it;
    auto bestKey = selector(best);
    for (++it; it != last; ++it) {
        auto key = selector(*it);
        if (CompareKeys(key, bestKey) == wanted) {
            best = *it;
            bestKey = std::move(key);
        }
    }
    co_yield best;
}

template <class Holder>
Generator<int> MaxIndex(Holder hold) {
    const auto& source = hold();
    auto it = std::begin(source);
    auto last = std::end(source);
    if (it == last) co_return;
    auto best = *it;
    int bestIndex = 0, i = 0;
    for (++it; it != last; ++it) {
        ++i;
        if (CompareKeys(*it, best) > 0) {
            best = *it;
            bestIndex = i;
        }
    }
    co_yield bestIndex;
}
}  // namespace detail

// The element with the greatest key, as a lazy sequence of at most one element.
template <class S, class Selector>
auto AnyMaxBy(S&& source, Selector selector) {
    using E = lazy_detail::ElementOf<S>;
    auto hold = lazy_detail::Hold(std::forward<S>(source));
    return Lazy<E>([hold, selector] { return detail::SelectBest<E>(hold, selector, 1); });
}

// The element with the smallest key, as a lazy sequence of at most one element.
template <class S, class Selector>
auto AnyMinBy(S&& source, Selector selector) {
    using E = lazy_detail::ElementOf<S>;
    auto hold = lazy_detail::Hold(std::forward<S>(source));
    return Lazy<E>([hold, selector] { return detail::SelectBest<E>(hold, selector, -1); });
}

// Position of the first greatest value, as a lazy sequence of at most one integer.
template <class S>
Lazy<int> AnyMaxIndex(S&& source) {
    auto hold = lazy_detail::Hold(std::forward<S>(source));
    return Lazy<int>([hold] { return detail::MaxIndex(hold); });
}

template <class S>
auto FirstOrNullable(const S& source) -> std::optional<lazy_detail::ElementOf<S>> {
    for (const auto& e : source) return e;
    return std::nullopt;
}

}  // namespace LinqPlus
