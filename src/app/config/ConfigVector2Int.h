#pragma once
// A pair of integers stored as a JSON object with members "x" and "y"; a value
// type, copied and never shared between sections.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

struct ConfigVector2Int {
    static void Describe(engine::ClassBuilder<ConfigVector2Int>& c);

    int32_t x = 0;
    int32_t y = 0;

    ConfigVector2Int() = default;
    ConfigVector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    bool operator==(const ConfigVector2Int&) const = default;
};
