#pragma once
// Types whose values can be "no object": raw and smart pointers.
#include <concepts>
#include <type_traits>

template <class T>
constexpr bool kNullable = std::is_pointer_v<T> || std::is_null_pointer_v<T> ||
                           requires(const T& v) {
                               typename T::element_type;
                               { v == nullptr } -> std::convertible_to<bool>;
                           };

template <class T>
bool IsNull(const T& value) {
    if constexpr (kNullable<T>)
        return value == nullptr;
    else
        return false;
}
