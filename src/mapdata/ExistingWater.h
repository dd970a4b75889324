#pragma once
// A water body the saved game knows: its number, the point that recognises it
// on the next load (Mercator metres) and its ports (Mercator metres, height 0).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"

class ExistingWater {
public:
    static void Describe(engine::ClassBuilder<ExistingWater>& c);

    int64_t id = 0;
    engine::Vector2 identifier;
    std::vector<engine::Vector3> ports;
};
