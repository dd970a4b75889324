/*
 * Registers the firefighting numbers with the reflection builder, pairing a text key with a
 * pointer to the member it stands for. Nothing is read or checked here. The full Reflect.h is
 * needed because the body calls the builder, which the header only names by reference.
 */
#include "app/config/FireParametersConfig.h"

#include "engine/reflect/Reflect.h"

void FireParametersConfig::Describe(engine::ClassBuilder<FireParametersConfig>& c) {
    c.field("fireReduction", &FireParametersConfig::fireReduction);
    c.field("gridFireReduction", &FireParametersConfig::gridFireReduction);
    c.field("waterPerFireReduction", &FireParametersConfig::waterPerFireReduction);
    c.field("waterPerFireGridReduction", &FireParametersConfig::waterPerFireGridReduction);
    c.field("waterRefillAmount", &FireParametersConfig::waterRefillAmount);
    c.field("secureTileInitEnergyIncrease", &FireParametersConfig::secureTileInitEnergyIncrease);
    c.field("secureTileInitEnergyLimit", &FireParametersConfig::secureTileInitEnergyLimit);
    c.field("noWaterPenalty", &FireParametersConfig::noWaterPenalty);
    c.field("burnDamage", &FireParametersConfig::burnDamage);
    // The one bool among floats; the member pointer carries the type, so the call looks the same.
    c.field("debugFireValues", &FireParametersConfig::debugFireValues);
    c.field("maxFireSizeLabel", &FireParametersConfig::maxFireSizeLabel);
    c.field("maxFireTooltipLabel", &FireParametersConfig::maxFireTooltipLabel);
}
