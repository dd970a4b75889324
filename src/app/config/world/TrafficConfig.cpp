/*
 * Gives the reflection layer the traffic settings and the names of the congestion display modes.
 * The enum is described by a free function and the class by a static member, and the DisplayMode
 * field is where the two meet.
 */
#include "app/config/world/TrafficConfig.h"

#include "engine/reflect/Reflect.h"

// An enum cannot have member functions, so this is a free overload chosen by its builder type.
// Each line ties a text to one enumerator. All 13 modes are listed, and a mode added to the header
// needs a line here to have a name.
void Describe(engine::EnumBuilder<WayCongestionDisplayMode>& e) {
    e.value("NONE", WayCongestionDisplayMode::NONE);
    e.value("REVEAL", WayCongestionDisplayMode::REVEAL);
    e.value("WORLD_BOUNDARY", WayCongestionDisplayMode::WORLD_BOUNDARY);
    e.value("CELL_BOUNDARY", WayCongestionDisplayMode::CELL_BOUNDARY);
    e.value("WAVES", WayCongestionDisplayMode::WAVES);
    e.value("WAVES_LIT", WayCongestionDisplayMode::WAVES_LIT);
    e.value("LIGHTS", WayCongestionDisplayMode::LIGHTS);
    e.value("LIGHTS_MAX", WayCongestionDisplayMode::LIGHTS_MAX);
    e.value("DEBUG", WayCongestionDisplayMode::DEBUG);
    e.value("TEXTURE", WayCongestionDisplayMode::TEXTURE);
    e.value("ROAD_CLASS", WayCongestionDisplayMode::ROAD_CLASS);
    e.value("BACKBONE_ADJACENT", WayCongestionDisplayMode::BACKBONE_ADJACENT);
    e.value("LIT_JAMS", WayCongestionDisplayMode::LIT_JAMS);
}

void TrafficConfig::Describe(engine::ClassBuilder<TrafficConfig>& c) {
    c.field("updateBatchSize", &TrafficConfig::updateBatchSize);
    c.field("unitTrafficSpeed", &TrafficConfig::unitTrafficSpeed);
    c.field("unitTrafficSpeedWithSiren", &TrafficConfig::unitTrafficSpeedWithSiren);
    // The one enum-typed field of the class. Its values have the names listed above, so the
    // default, number 12, is known as LIT_JAMS.
    c.field("DisplayMode", &TrafficConfig::DisplayMode);
    c.field("roadBlockCongestionIncrease", &TrafficConfig::roadBlockCongestionIncrease);
    c.field("roadBlockIgnoreDecrease", &TrafficConfig::roadBlockIgnoreDecrease);
    c.field("roadBlockMaxLength", &TrafficConfig::roadBlockMaxLength);
    c.field("roadBlockMinLength", &TrafficConfig::roadBlockMinLength);
    c.field("multiplayerDecreasJam", &TrafficConfig::multiplayerDecreasJam);
    c.field("changePropertyBlock", &TrafficConfig::changePropertyBlock);
}
