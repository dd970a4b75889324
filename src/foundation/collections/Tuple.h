#pragma once
// An immutable value grouping two to four items. No ordering between tuples.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "foundation/collections/Nullable.h"
#include "foundation/text/TextForm.h"

namespace tuple_detail {
// The 32-bit hash code of one item: integers and flags by value, objects by
// their own GetHashCode() when they have one, no object as 0.
template <class T>
std::int32_t HashCodeOf(const T& item) {
    if constexpr (kNullable<T>) {
        if (item == nullptr) return 0;
        if constexpr (requires { item->GetHashCode(); })
            return static_cast<std::int32_t>(item->GetHashCode());
        else
            return static_cast<std::int32_t>(std::hash<T>{}(item));
    } else if constexpr (requires { item.GetHashCode(); }) {
        return static_cast<std::int32_t>(item.GetHashCode());
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<std::int32_t>(item);
    } else {
        return static_cast<std::int32_t>(std::hash<T>{}(item));
    }
}
}  // namespace tuple_detail

template <class... T>
class Tuple {
    static_assert(sizeof...(T) >= 2 && sizeof...(T) <= 4, "a Tuple has two to four items");

    template <std::size_t I>
    using Item = std::tuple_element_t<I, std::tuple<T...>>;

public:
    Tuple() = default;
    explicit Tuple(T... items) : items_(std::move(items)...) {}

    const Item<0>& Item1() const { return std::get<0>(items_); }
    const Item<1>& Item2() const { return std::get<1>(items_); }
    const auto& Item3() const
        requires(sizeof...(T) >= 3)
    {
        return std::get<2>(items_);
    }
    const auto& Item4() const
        requires(sizeof...(T) >= 4)
    {
        return std::get<3>(items_);
    }
    const Item<0>& x() const
        requires(sizeof...(T) == 2)
    {
        return std::get<0>(items_);
    }
    const Item<1>& y() const
        requires(sizeof...(T) == 2)
    {
        return std::get<1>(items_);
    }

    std::string ToString() const
        requires(sizeof...(T) == 2)
    {
        return "Tuple(" + TextForm(Item1()) + ", " + TextForm(Item2()) + ")";
    }

    // 17, then for each item: * 23 + the item's hash, wrapping in 32 bits.
    std::int32_t GetHashCode() const {
        std::uint32_t h = 17;
        std::apply(
            [&h](const T&... items) {
                ((h = h * 23u + static_cast<std::uint32_t>(tuple_detail::HashCodeOf(items))), ...);
            },
            items_);
        return static_cast<std::int32_t>(h);
    }

    // Equal only to a tuple of exactly the same item types.
    bool Equals(const std::any& other) const {
        const Tuple* t = std::any_cast<Tuple>(&other);
        return t && *this == *t;
    }
    bool Equals(const Tuple& other) const
        requires(sizeof...(T) == 2)
    {
        return *this == other;
    }

    friend bool operator==(const Tuple& a, const Tuple& b) { return a.items_ == b.items_; }

    template <class Action>
    void Unpack(Action&& action) const {
        std::apply(std::forward<Action>(action), items_);
    }

private:
    std::tuple<T...> items_;
};

template <class... T>
Tuple(T...) -> Tuple<T...>;
