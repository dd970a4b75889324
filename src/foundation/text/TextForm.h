#pragma once
// The text form of a value in messages: texts unchanged, numbers in decimal,
// flags as "True"/"False", enumeration values by name, other objects by their
// own text form, no object as the empty text.
//
// An enumeration gives its names through a `ToString(E)` function found next
// to it (argument-dependent lookup); without one its number is shown.
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "foundation/collections/Nullable.h"

template <class K>
std::string TextForm(const K& key) {
    if constexpr (kNullable<K>) {
        if (key == nullptr) return "";
        if constexpr (requires { key->ToString(); })
            return std::string(key->ToString());
        else if constexpr (requires(std::ostream& o) { o << *key; }) {
            std::ostringstream out;
            out << *key;
            return out.str();
        } else {
            std::ostringstream out;
            out << static_cast<const void*>(&*key);
            return out.str();
        }
    } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (requires { ToString(key); })
            return std::string(ToString(key));
        else
            return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_same_v<K, char>) {
        return std::string(1, key);
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else if constexpr (requires { key.ToString(); }) {
        return std::string(key.ToString());
    } else if constexpr (requires(std::ostream& o) { o << key; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return typeid(K).name();
    }
}
