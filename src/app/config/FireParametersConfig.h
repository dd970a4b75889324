/*
 * Holds the firefighting numbers as public members with in-class defaults, which a
 * default-constructed object starts from until something assigns over them.
 */
#pragma once
// Firefighting by units and on-site members.

#include "engine/reflect/ReflectFwd.h"

class FireParametersConfig {
public:
    // Static, so the fields can be registered without an instance.
    static void Describe(engine::ClassBuilder<FireParametersConfig>& c);

    float fireReduction = 2.0f;
    float gridFireReduction = 10.0f;
    float waterPerFireReduction = 0.005f;
    float waterPerFireGridReduction = 0.005f;
    float waterRefillAmount = 0.5f;
    float secureTileInitEnergyIncrease = 5.0f;
    float secureTileInitEnergyLimit = 25.0f;
    float noWaterPenalty = 0.4f;
    float burnDamage = 2.5f;
    bool debugFireValues = true;
    float maxFireSizeLabel = 1000.0f;
    float maxFireTooltipLabel = 2500.0f;
};

#include "engine/reflect/ReflectFwd.h"
