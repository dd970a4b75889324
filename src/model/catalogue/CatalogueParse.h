#pragma once
// Value forms of the catalogue files: invariant-culture numbers, exact-case
// enumeration names (or their numbers). Malformed required values raise
// CatalogueParseError, which stops the file being read.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"

class CatalogueParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace CatalogueParse {
std::optional<long long> TryInt(std::string_view s);
std::optional<float> TryFloat(std::string_view s);
int Int(std::string_view s, std::string_view what);
float Float(std::string_view s, std::string_view what);
bool Bool(std::string_view s, std::string_view what);
std::optional<long long> TryEnum(const engine::TypeInfo* type, std::string_view s);
// "A=1,B=2" split at every "," (empty pieces kept) and then at the first "=";
// a piece without "=" has no value.
struct Pair {
    std::string name;
    std::optional<std::string> value;
};
std::vector<Pair> Pairs(const std::string& text);

template <class E>
std::optional<E> TryEnum(std::string_view s) {
    auto v = TryEnum(engine::typeOf<E>(), s);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

template <class E>
E Enum(std::string_view s, std::string_view what) {
    if (auto v = TryEnum<E>(s)) return *v;
    throw CatalogueParseError("Requested value '" + std::string(s) + "' was not found (" + std::string(what) + ")");
}
}  // namespace CatalogueParse
