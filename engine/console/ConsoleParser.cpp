/*
 * Turns a typed console line into words, the words into typed values, and values back into text
 * that can be typed again. A line goes through TokenizeConsoleLine first; ConvertConsoleArguments
 * then walks the command's parameters beside the words and hands single words to
 * ConvertConsoleWord. Errors in typed input come back as text in the result and are not thrown.
 * BuildParams works earlier, when a command is described: it merges a table entry's names and
 * defaults into the parameters deduced from the signature, and throws on a mismatch. The
 * conversion relies on its rule that defaults come last.
 */
#include "engine/console/ConsoleParser.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Folds ASCII letters only, so the outcome does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// A leading '+' is allowed once, before the digits.
bool StripPlus(std::string_view& s) {
    // std::from_chars takes a leading '-' but no '+', so the plus is removed here. "+5" becomes
    // "5"; "+-5" is refused, since the "-5" left over would pass as a number. A lone "+" leaves an
    // empty text, which ParseExactNumber refuses.
    if (s.empty() || s.front() != '+') return true;
    s.remove_prefix(1);
    return s.empty() || (s.front() != '+' && s.front() != '-');
}

// A value outside 32 bits, such as 2147483648, is refused and not clamped, because from_chars
// reports it as out of range. "1.5" fails too: the number must use up the whole word.
bool ParseInt(std::string_view s, std::int32_t& out) { return StripPlus(s) && ParseExactNumber(s, out); }

bool ParseFloat(std::string_view s, float& out) {
    if (!StripPlus(s)) return false;
    // Infinite and not-a-number values are refused: no command means them.
    return ParseExactNumber(s, out) && std::isfinite(out);
}

bool ParseBool(std::string_view s, bool& out) {
    if (s == "1" || EqualsIgnoreCase(s, "true")) {
        out = true;
        return true;
    }
    if (s == "0" || EqualsIgnoreCase(s, "false")) {
        out = false;
        return true;
    }
    return false;
}

// `out` may already hold the first components when a later one fails, so it counts only when the
// result is true.
bool ParseVectorParts(const std::vector<std::string_view>& parts, Vector3& out) {
    if (parts.size() != 3) return false;
    return ParseFloat(parts[0], out.x) && ParseFloat(parts[1], out.y) && ParseFloat(parts[2], out.z);
}

// The parts are views into the text of `s` and must not outlive it. "(1, 2, 3)" loses its
// parentheses and gives "1", "2" and "3". Empty parts are kept: "1,,3" gives three parts with an
// empty middle one, which the number parser then refuses.
std::vector<std::string_view> SplitCommas(std::string_view s) {
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = s.find(',', start);
        std::string_view part = s.substr(start, comma == std::string_view::npos ? s.npos : comma - start);
        while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
        while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
        parts.push_back(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

}  // namespace

const char* ConsoleParamKindName(ConsoleParamKind kind) {
    switch (kind) {
        case ConsoleParamKind::Text: return "text";
        case ConsoleParamKind::Int: return "int";
        case ConsoleParamKind::Float: return "float";
        case ConsoleParamKind::Bool: return "bool";
        case ConsoleParamKind::Enum: return "enum";
        case ConsoleParamKind::Vector3: return "vector";
    }
    return "text";
}

// Each pass either skips one blank or takes one word. A quote opens a quoted word only as its
// first character: ab"c is a plain word with the quote in it. A closing quote ends the word even
// without a blank after it, so "a"b gives the two words a and b. The pair "" gives an empty word,
// which is how an empty text argument is typed.
ConsoleTokens TokenizeConsoleLine(std::string_view line) {
    ConsoleTokens result;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        ConsoleToken token;
        token.begin = i;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                // Before any character other than a quote or a backslash, the backslash stays in
                // the text, as in "dir\file".
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                } else if (c == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    token.text += c;
                    ++i;
                }
            }
            // The unfinished word is still added below and reaches to the end of the line, so the
            // tokens cover what was typed even when `error` is set. The column counts from 1.
            if (!closed) result.error = fmt::format("unterminated quote at column {}", token.begin + 1);
        } else {
            while (i < line.size() && !IsBlank(line[i])) token.text += line[i++];
        }
        token.end = i;
        result.tokens.push_back(std::move(token));
    }
    return result;
}

// `out` is written only on success and `error` only on failure.
bool ConvertConsoleWord(const ConsoleParam& param, std::string_view word, ConsoleValue& out,
                        std::string& error) {
    switch (param.kind) {
        case ConsoleParamKind::Text:
            out = std::string(word);
            return true;
        case ConsoleParamKind::Int: {
            std::int32_t v = 0;
            if (ParseInt(word, v)) {
                out = v;
                return true;
            }
            error = fmt::format("argument '{}' expects a whole number, got '{}'", param.name, word);
            return false;
        }
        case ConsoleParamKind::Float: {
            float v = 0;
            if (ParseFloat(word, v)) {
                out = v;
                return true;
            }
            error = fmt::format("argument '{}' expects a number, got '{}'", param.name, word);
            return false;
        }
        case ConsoleParamKind::Bool: {
            bool v = false;
            if (ParseBool(word, v)) {
                out = v;
                return true;
            }
            error = fmt::format("argument '{}' expects true or false, got '{}'", param.name, word);
            return false;
        }
        case ConsoleParamKind::Enum: {
            // Names must match in upper and lower case too, unlike truth values. What is stored is
            // the integer, which FromValue casts back to the enumeration for the call.
            for (const auto& e : param.enumValues) {
                if (e.name == word) {
                    out = e.value;
                    return true;
                }
            }
            std::string names;
            for (const auto& e : param.enumValues) names += (names.empty() ? "" : ", ") + e.name;
            error = fmt::format("argument '{}' expects one of {}, got '{}'", param.name, names, word);
            return false;
        }
        case ConsoleParamKind::Vector3: {
            Vector3 v;
            if (ParseVectorParts(SplitCommas(word), v)) {
                out = v;
                return true;
            }
            error = fmt::format("argument '{}' expects three numbers x,y,z, got '{}'", param.name, word);
            return false;
        }
    }
    return false;
}

// `w` is the next unread word. A parameter takes one word, except that a vector may take three:
// for a vector followed by a number, the words 1 2 3 7 move `w` from 0 to 3 and then to 4. The
// first error ends the walk and may leave the leading values in place, so check ok() before using
// them.
ConsoleArguments ConvertConsoleArguments(const std::vector<ConsoleParam>& params,
                                         const std::vector<std::string>& words) {
    ConsoleArguments result;
    std::size_t w = 0;
    for (const ConsoleParam& param : params) {
        // A default fills in only once the words have run out. A word that is there must convert,
        // even for a parameter that has a default.
        if (w >= words.size()) {
            if (!param.defaultValue) {
                result.error = fmt::format("missing argument '{}'", param.name);
                return result;
            }
            result.values.push_back(*param.defaultValue);
            continue;
        }
        ConsoleValue value;
        // A vector given as three separate words.
        if (param.kind == ConsoleParamKind::Vector3 && words[w].find(',') == std::string::npos) {
            // A comma in the first word means the one-word form, handled below. Typing 1, 2, 3
            // without quotes therefore fails: the first word is "1,", which splits into two parts,
            // not three.
            if (words.size() - w < 3) {
                result.error = fmt::format("argument '{}' expects three numbers x y z", param.name);
                return result;
            }
            Vector3 v;
            if (!ParseVectorParts({words[w], words[w + 1], words[w + 2]}, v)) {
                result.error = fmt::format("argument '{}' expects three numbers x y z, got '{} {} {}'",
                                           param.name, words[w], words[w + 1], words[w + 2]);
                return result;
            }
            result.values.push_back(v);
            w += 3;
            continue;
        }
        if (!ConvertConsoleWord(param, words[w], value, result.error)) return result;
        result.values.push_back(std::move(value));
        ++w;
    }
    // With two parameters and three words, `w` stops at 2 and the third word is the one named.
    if (w < words.size()) {
        result.error = fmt::format("too many arguments: takes {}, got '{}' extra", params.size(),
                                   words[w]);
        result.values.clear();
    }
    return result;
}

// An enumeration value is held as an integer, so the parameter is needed to find its name. If two
// names share a value the first listed is shown; a value without a name is shown as its number.
std::string FormatConsoleValue(const ConsoleValue& value, const ConsoleParam& param) {
    if (param.kind == ConsoleParamKind::Enum) {
        auto v = std::get<std::int32_t>(value);
        for (const auto& e : param.enumValues)
            if (e.value == v) return e.name;
        return std::to_string(v);
    }
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return QuoteConsoleWord(v);
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, float>) return FormatFloat(v);
            else if constexpr (std::is_same_v<V, Vector3>)
                return FormatFloat(v.x) + "," + FormatFloat(v.y) + "," + FormatFloat(v.z);
            else return std::to_string(v);
        },
        value);
}

// Gives for example "[amount:int = 1000]". For an enumeration the names take the place of the
// kind, as in "color:Red|Green".
std::string DescribeConsoleParam(const ConsoleParam& param) {
    std::string kind = ConsoleParamKindName(param.kind);
    if (param.kind == ConsoleParamKind::Enum) {
        kind.clear();
        for (const auto& e : param.enumValues) kind += (kind.empty() ? "" : "|") + e.name;
    }
    if (param.defaultValue)
        return fmt::format("[{}:{} = {}]", param.name, kind, FormatConsoleValue(*param.defaultValue, param));
    return fmt::format("{}:{}", param.name, kind);
}

std::string QuoteConsoleWord(std::string_view word) {
    // An empty word needs quotes, or the tokenizer would find no word at all. A backslash alone
    // does not force them, since it is an ordinary character outside quotes; inside them it is
    // doubled.
    bool plain = !word.empty();
    for (char c : word)
        if (IsBlank(c) || c == '"') plain = false;
    if (plain) return std::string(word);
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

namespace console_detail {

namespace {
// Checks that a default has the type the parameter's values travel in. It may change `v`: a whole
// number given for a float parameter, such as 2, is replaced by 2.0f, because FromValue later
// reads exactly a float. The reverse is refused, so 1.5 is no default for an int.
bool KindAccepts(ConsoleParamKind kind, ConsoleValue& v) {
    switch (kind) {
        case ConsoleParamKind::Text: return std::holds_alternative<std::string>(v);
        case ConsoleParamKind::Int:
        case ConsoleParamKind::Enum: return std::holds_alternative<std::int32_t>(v);
        case ConsoleParamKind::Bool: return std::holds_alternative<bool>(v);
        case ConsoleParamKind::Vector3: return std::holds_alternative<Vector3>(v);
        case ConsoleParamKind::Float:
            if (auto* i = std::get_if<std::int32_t>(&v)) v = static_cast<float>(*i);
            return std::holds_alternative<float>(v);
    }
    return false;
}
}  // namespace

// The signature decides the count and kinds; `args` adds names, defaults and suggestions by
// position. It must be empty or name every parameter.
std::vector<ConsoleParam> BuildParams(std::string_view command, std::vector<ConsoleArg> args,
                                      std::vector<ConsoleParam> deduced) {
    if (!args.empty() && args.size() != deduced.size())
        throw std::logic_error(fmt::format("console command {}: {} argument names for {} parameters",
                                           command, args.size(), deduced.size()));
    bool defaults = false;
    for (std::size_t i = 0; i < deduced.size(); ++i) {
        ConsoleParam& p = deduced[i];
        if (args.empty()) {
            p.name = fmt::format("arg{}", i + 1);
            continue;
        }
        ConsoleArg& a = args[i];
        p.name = a.name;
        p.suggestions = std::move(a.suggestions);
        if (a.defaultValue) {
            if (!KindAccepts(p.kind, *a.defaultValue))
                throw std::logic_error(fmt::format("console command {}: default of '{}' is not a {}",
                                                   command, p.name, ConsoleParamKindName(p.kind)));
            p.defaultValue = std::move(a.defaultValue);
            // From here on each parameter needs a default too. Words are assigned from the left,
            // so a required parameter after an optional one could not be reached without giving
            // both.
            defaults = true;
        } else if (defaults) {
            throw std::logic_error(fmt::format(
                "console command {}: '{}' follows a parameter with a default", command, p.name));
        }
        if (p.kind == ConsoleParamKind::Enum && p.enumValues.empty())
            throw std::logic_error(
                fmt::format("console command {}: enumeration of '{}' has no names", command, p.name));
    }
    return deduced;
}

}  // namespace console_detail
}  // namespace engine
