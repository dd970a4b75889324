/*
 * Registers the traffic settings and the congestion drawing modes with the reflection layer, each
 * as a pair of stored name and member.
 */
#include "app/TrafficConfig.h"

#include "engine/reflect/Reflect.h"

void Describe(engine::EnumBuilder<WayCongestionDisplayMode>& e) {
    using M = WayCongestionDisplayMode;
    // The JSON form stores a mode as its integer, so the numeric values have to stay as they are
    // for existing settings to keep their meaning.
    e.value("NONE", M::NONE);
    e.value("REVEAL", M::REVEAL);
    e.value("WORLD_BOUNDARY", M::WORLD_BOUNDARY);
    e.value("CELL_BOUNDARY", M::CELL_BOUNDARY);
    e.value("WAVES", M::WAVES);
    e.value("WAVES_LIT", M::WAVES_LIT);
    e.value("LIGHTS", M::LIGHTS);
    e.value("LIGHTS_MAX", M::LIGHTS_MAX);
    e.value("DEBUG", M::DEBUG);
    e.value("TEXTURE", M::TEXTURE);
    e.value("ROAD_CLASS", M::ROAD_CLASS);
    e.value("BACKBONE_ADJACENT", M::BACKBONE_ADJACENT);
    e.value("LIT_JAMS", M::LIT_JAMS);
}

void TrafficConfig::Describe(engine::ClassBuilder<TrafficConfig>& c) {
    // These strings are what JSON members are matched against. A member that matches none is
    // ignored and its field keeps the constructor's value, so changing a string loses the stored
    // setting without an error, while renaming only the C++ member does not affect it.
    c.field("updateBatchSize", &TrafficConfig::updateBatchSize);
    c.field("unitTrafficSpeed", &TrafficConfig::unitTrafficSpeed);
    c.field("unitTrafficSpeedWithSiren", &TrafficConfig::unitTrafficSpeedWithSiren);
    c.field("DisplayMode", &TrafficConfig::DisplayMode);
    c.field("roadBlockCongestionIncrease", &TrafficConfig::roadBlockCongestionIncrease);
    c.field("roadBlockIgnoreDecrease", &TrafficConfig::roadBlockIgnoreDecrease);
    c.field("roadBlockMaxLength", &TrafficConfig::roadBlockMaxLength);
    c.field("roadBlockMinLength", &TrafficConfig::roadBlockMinLength);
    c.field("multiplayerDecreasJam", &TrafficConfig::multiplayerDecreasJam);
    c.field("changePropertyBlock", &TrafficConfig::changePropertyBlock);
}
