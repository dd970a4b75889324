#pragma once
// An axis-aligned box in Mercator metres or world units, by use.
#include "engine/reflect/ReflectFwd.h"

struct Bbox {
    static void Describe(engine::ClassBuilder<Bbox>& c);

    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;

    constexpr bool operator==(const Bbox&) const = default;
};
