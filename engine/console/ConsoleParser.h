#pragma once
// Splitting a typed console line into words and converting the words to a
// command's parameter types.
//
// Words are separated by blanks; a word in double quotes may hold blanks
// (\" and \\ stand for a quote and a backslash inside quotes). Numbers use the
// invariant format ("1.5", never "1,5"); true/false/1/0 in any case are
// truth values; an enumeration value is given by its exact name; a vector is
// three numbers, either as three words or as one word "x,y,z".
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/ConsoleCommand.h"

namespace engine {

struct ConsoleToken {
    std::string text;
    std::size_t begin = 0;  // offset of the word in the line (its opening quote, if quoted)
    std::size_t end = 0;    // one past the word's last character
};

struct ConsoleTokens {
    std::vector<ConsoleToken> tokens;
    std::string error;  // set when the line cannot be split (an unterminated quote)
    bool ok() const { return error.empty(); }
};

ConsoleTokens TokenizeConsoleLine(std::string_view line);

struct ConsoleArguments {
    std::vector<ConsoleValue> values;  // one per parameter, defaults filled in
    std::string error;                 // why the words do not fit the parameters
    bool ok() const { return error.empty(); }
};

ConsoleArguments ConvertConsoleArguments(const std::vector<ConsoleParam>& params,
                                         const std::vector<std::string>& words);

// Converts one word; false (with `error` set) when it is not of the kind.
bool ConvertConsoleWord(const ConsoleParam& param, std::string_view word, ConsoleValue& out,
                        std::string& error);

// "name:kind", "[name:kind = default]" for optional parameters.
std::string DescribeConsoleParam(const ConsoleParam& param);
std::string FormatConsoleValue(const ConsoleValue& value, const ConsoleParam& param);

// Reads a whole text as one number of type N (no blanks, no sign '+').
template <class N>
bool ParseExactNumber(std::string_view s, N& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Writes a word so that TokenizeConsoleLine reads it back unchanged.
std::string QuoteConsoleWord(std::string_view word);

}  // namespace engine
