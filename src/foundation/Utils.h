#pragma once
// Small helpers used across the program (a static facade; the game-time wait
// lives in UtilsGameTime.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

// A readable label for a key in messages: "(empty key/ID)" for the empty text.
std::string CheckKey(std::string_view key);

// Removes every whitespace character, then splits at each separator, keeping
// empty parts ("1, 2,,3" -> "1", "2", "", "3"). No text gives no array.
std::optional<std::vector<std::string>> RemoveWhitespaceAndSeparateStrings(
    std::optional<std::string_view> compoundString, char separator);

}  // namespace Utils
