#pragma once
// Stored values that may be absent: held by shared_ptr, null for none. The
// object-graph form writes them as {"value": ...}; the plain JSON form writes
// the bare value (web answers carry them so) and reads either.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"

struct NullableInt {
    static void Describe(engine::ClassBuilder<NullableInt>& c);
    int32_t value = 0;
};

struct NullableLong {
    static void Describe(engine::ClassBuilder<NullableLong>& c);
    int64_t value = 0;
};

struct NullableVector2 {
    static void Describe(engine::ClassBuilder<NullableVector2>& c);
    engine::Vector2 value;
};

template <class T, class V>
std::shared_ptr<T> MakeNullable(V v) {
    auto p = std::make_shared<T>();
    p->value = v;
    return p;
}
