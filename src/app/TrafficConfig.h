#pragma once
// Road traffic and road blocks.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

// Drawing mode of road congestion (values 0 to 12); the traffic display names
// the modes it draws, the configuration only needs its default.
enum class WayCongestionDisplayMode : int32_t {
    LIT_JAMS = 12,
};
void Describe(engine::EnumBuilder<WayCongestionDisplayMode>& e);

class TrafficConfig {
public:
    static void Describe(engine::ClassBuilder<TrafficConfig>& c);

    int64_t updateBatchSize = 1000;
    float unitTrafficSpeed = 20.0f;
    float unitTrafficSpeedWithSiren = 30.0f;
    WayCongestionDisplayMode DisplayMode = WayCongestionDisplayMode::LIT_JAMS;
    float roadBlockCongestionIncrease = 0.15f;
    float roadBlockIgnoreDecrease = 0.15f;
    int32_t roadBlockMaxLength = 2500;
    int32_t roadBlockMinLength = 300;
    float multiplayerDecreasJam = 1.3f;
    bool changePropertyBlock = false;
};
