#include "app/TrafficConfig.h"

#include "engine/reflect/Reflect.h"

void Describe(engine::EnumBuilder<WayCongestionDisplayMode>& e) {
    e.value("LIT_JAMS", WayCongestionDisplayMode::LIT_JAMS);
}

void TrafficConfig::Describe(engine::ClassBuilder<TrafficConfig>& c) {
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
