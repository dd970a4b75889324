#pragma once
// Null-tolerant helpers over sequences. A "null" sequence is a null pointer.
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "foundation/collections/Generator.h"
#include "foundation/collections/ValueRoutine.h"
#include "foundation/random/RandomSource.h"

namespace IenumerableExtensions {

namespace detail {
template <class F>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

template <class F>
bool IsMissing(const F& f) {
    if constexpr (std::is_pointer_v<F> || IsStdFunction<F>::value)
        return !f;
    else
        return false;
}

template <class E, class S>
Generator<E> Walk(const S* source) {
    if (!source) co_return;
    for (const auto& e : *source) co_yield e;
}

template <class T>
Generator<T> One(T item) {
    co_yield item;
}
}  // namespace detail

template <class S, class Pred>
bool ContainsBy(const S* collection, const Pred& predicate) {
    if (!collection) return false;
    if (detail::IsMissing(predicate)) throw std::invalid_argument("The predicate function is null");
    for (const auto& e : *collection)
        if (predicate(e)) return true;
    return false;
}
template <class S, class Pred>
bool ContainsBy(const S& collection, const Pred& predicate) {
    return ContainsBy(&collection, predicate);
}

// The elements of `arr` (which must outlive the walks), nothing for null.
template <class S>
auto Nvl(const S* arr) {
    using E = lazy_detail::ElementOf<S>;
    return Lazy<E>([arr] { return detail::Walk<E>(arr); });
}

template <class S>
auto RandomElement(const S* collection) -> lazy_detail::ElementOf<S> {
    using E = lazy_detail::ElementOf<S>;
    if (!collection) return E{};
    auto count = std::distance(std::begin(*collection), std::end(*collection));
    if (count == 0) return E{};
    int index = GameRandom::Shared().Range(0, static_cast<int>(count));
    return *std::next(std::begin(*collection), index);
}
template <class S>
auto RandomElement(const S& collection) {
    return RandomElement(&collection);
}

template <class T>
Lazy<T> ToEnumerable(T item) {
    return Lazy<T>([item] { return detail::One(item); });
}

// The values of eRoot with every nested routine stepped in place, depth
// first: a nested routine costs no step of its own at its start or its end.
template <class V>
Generator<V> Flatten(ValueRoutine<V> eRoot) {
    for (const RoutineStep<V>& step : eRoot) {
        if (step.nested) {
            for (const V& v : Flatten(std::move(*step.nested))) co_yield v;
        } else {
            co_yield *step.value;
        }
    }
}

}  // namespace IenumerableExtensions
