#pragma once
// Unsigned 32-bit members of the configuration (counts, thresholds) as registry
// values: they travel as 64-bit integers, and a value outside 0 to 2^32-1, such
// as a negative count in a document, is refused as a wrong value.
#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace engine {

template <>
struct ValueTraits<std::uint32_t> {
    static constexpr Holding holding = Holding::Inline;
    static const TypeInfo* type() { return typeOf<std::int64_t>(); }
    static Value to(const std::uint32_t& v, const std::shared_ptr<void>&) {
        return Value(static_cast<std::int64_t>(v));
    }
    static std::uint32_t from(const Value& v) {
        std::int64_t n = 0;
        if (v.Is<std::int64_t>())
            n = v.Get<std::int64_t>();
        else if (v.Is<std::int32_t>())
            n = v.Get<std::int32_t>();
        else
            detail::ThrowCast(v, type());
        if (n < 0 || n > static_cast<std::int64_t>(UINT32_MAX))
            throw InvalidCastError("unsigned 32-bit value out of range: " + std::to_string(n));
        return static_cast<std::uint32_t>(n);
    }
    static void store(std::uint32_t& dst, const Value& v) { dst = from(v); }
};

}  // namespace engine
