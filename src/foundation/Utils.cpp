/*
 * Labels keys for messages and splits separated text.
 */
#include "foundation/Utils.h"

#include <cctype>

namespace Utils {

std::string CheckKey(std::string_view key) {
    if (key.empty()) return "(empty key/ID)";
    return std::string(key);
}

std::optional<std::vector<std::string>> RemoveWhitespaceAndSeparateStrings(
    std::optional<std::string_view> compoundString, char separator) {
    if (!compoundString) return std::nullopt;
    // Starting with one part makes empty text give one empty string, not an empty list.
    std::vector<std::string> parts(1);
    for (char c : *compoundString) {
        // Whitespace goes before the separator test, so a space as separator never splits.
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

}  // namespace Utils
