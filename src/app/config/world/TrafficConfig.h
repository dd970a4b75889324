/*
 * Defines the congestion display modes and the traffic settings that pick one of them. Members
 * carry their start values, so a new TrafficConfig draws in LIT_JAMS mode until something changes
 * it.
 */
#pragma once
// Road traffic and road blocks.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

// Drawing mode of road congestion.
enum class WayCongestionDisplayMode : int32_t {
    // With each number written out, adding a mode in the middle does not shift the others.
    NONE = 0,
    REVEAL = 1,
    WORLD_BOUNDARY = 2,
    CELL_BOUNDARY = 3,
    WAVES = 4,
    WAVES_LIT = 5,
    LIGHTS = 6,
    LIGHTS_MAX = 7,
    DEBUG = 8,
    TEXTURE = 9,
    ROAD_CLASS = 10,
    BACKBONE_ADJACENT = 11,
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
    // Keep this at or below roadBlockMaxLength; the start values span 300 to 2500.
    int32_t roadBlockMinLength = 300;
    float multiplayerDecreasJam = 1.3f;
    bool changePropertyBlock = false;
};
