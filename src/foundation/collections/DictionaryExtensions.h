#pragma once
// Lookups in text-keyed dictionaries under a chosen text comparison: a linear
// walk, so a map filled with exact keys can be searched ignoring case.
#include <string_view>
#include <type_traits>

#include "foundation/text/StringComparison.h"
#include "foundation/text/TextForm.h"

namespace DictionaryExtensions {

// The value of the first entry (in the map's order) whose key equals `key`;
// the default value when none does.
template <class Map>
auto TryToGetValue(const Map& dictionary, std::string_view key, StringComparison stringComparison) {
    using V = std::remove_cvref_t<decltype(std::begin(dictionary)->second)>;
    for (const auto& entry : dictionary)
        if (StringEquals(TextForm(entry.first), key, stringComparison)) return V(entry.second);
    return V{};
}

}  // namespace DictionaryExtensions
