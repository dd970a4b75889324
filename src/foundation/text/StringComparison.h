#pragma once
// Ordinal text comparison, exact or ignoring letter case (simple case folding
// of ASCII letters, no culture rules).
#include <cctype>
#include <string_view>

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

inline bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

inline bool StringEquals(std::string_view a, std::string_view b, StringComparison comparison) {
    return comparison == StringComparison::Ordinal ? a == b : EqualsOrdinalIgnoreCase(a, b);
}
