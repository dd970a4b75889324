#pragma once
// A fixed table whose indexer only reads. A table differing in a few entries
// is made by copying another and chaining SetValue on the copy.
#include <utility>

#include "foundation/collections/Dictionary.h"

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class ImmutableDictionary : public Dictionary<K, V, Hash, Eq> {
    using Base = Dictionary<K, V, Hash, Eq>;

public:
    ImmutableDictionary() = default;
    // Copies the entries in the base map's order; the maps are independent afterwards.
    explicit ImmutableDictionary(const Base& baseValues) {
        for (const auto& [key, value] : baseValues) Base::Add(key, value);
    }

    const V& Item(const K& key) const { return Base::Item(key); }

    ImmutableDictionary& SetValue(const K& k, V v) {
        Base::Item(k, std::move(v));
        return *this;
    }
};
