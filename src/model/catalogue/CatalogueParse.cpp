/*
 * Reads numbers, booleans, enumeration values and name=value lists from catalogue text. The Try
 * functions return nothing for malformed text, so the caller can choose what to do; Int, Float and
 * Bool throw CatalogueParseError with the text and the caller's label for it.
 */
#include "model/catalogue/CatalogueParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<long long> CatalogueParse::TryInt(std::string_view s) {
    s = Trim(s);
    // std::from_chars takes a minus sign but no plus sign, so "+5" needs its sign removed.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12abc" stops at the "a" and fails. A number too large for
    // long long fails through the error code.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> CatalogueParse::TryFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    float v = 0;
    // The general format takes both "0.5" and "5e-1", with a point as decimal sign in every
    // locale.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

int CatalogueParse::Int(std::string_view s, std::string_view what) {
    // Parsed as 64 bits first, so 3000000000 is seen to be out of range and refused instead of
    // being cut down to 32 bits.
    auto v = TryInt(s);
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
        throw CatalogueParseError("Input string '" + std::string(s) + "' was not in a correct format (" +
                                  std::string(what) + ")");
    return static_cast<int>(*v);
}

float CatalogueParse::Float(std::string_view s, std::string_view what) {
    auto v = TryFloat(s);
    if (!v)
        throw CatalogueParseError("Input string '" + std::string(s) + "' was not in a correct format (" +
                                  std::string(what) + ")");
    return *v;
}

bool CatalogueParse::Bool(std::string_view s, std::string_view what) {
    std::string t(Trim(s));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
    throw CatalogueParseError("String '" + std::string(s) + "' was not recognized as a valid Boolean (" +
                              std::string(what) + ")");
}

// The name is looked up as given, without trimming. A number is accepted even if no enumeration
// value has it.
std::optional<long long> CatalogueParse::TryEnum(const engine::TypeInfo* type, std::string_view s) {
    if (auto v = type->EnumValueOf(s)) return *v;
    return TryInt(s);
}

// Nothing is trimmed or left out: "A=1," gives A with "1" and then an empty name without a value,
// and an empty text gives one such pair.
std::vector<CatalogueParse::Pair> CatalogueParse::Pairs(const std::string& text) {
    std::vector<Pair> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Later equals signs belong to the value: "A=1=2" gives "1=2".
        std::size_t eq = piece.find('=');
        if (eq == std::string::npos)
            out.push_back({piece, std::nullopt});
        else
            out.push_back({piece.substr(0, eq), piece.substr(eq + 1)});
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
