/*
 * Two random draws give the value: the first sets how wide a band around the average is, the
 * second picks a point inside that band.
 */
#pragma once
// A random value shaped by five reference values (maximum, upper middle,
// average, lower middle, minimum).
#include <functional>
#include <utility>

#include "foundation/random/RandomSource.h"

class FivePointDistribution {
public:
    FivePointDistribution() : randomizer([] { return GameRandom::Shared().Value(); }) {}
    explicit FivePointDistribution(std::function<float()> randomizer) : randomizer(std::move(randomizer)) {}

    float GetValue(float mx, float mxa, float a, float mia, float mi) const {
        float r1 = randomizer();
        float r2 = randomizer();
        float high, low;
        if (r1 > 0.5f) {
            // Stretches the upper half of the draw to 0..1: 0.75 gives t = 0.5, a band reaching
            // halfway from the average to both extremes.
            float t = (r1 - 0.5f) * 2;
            high = t * mx + (1 - t) * a;
            low = t * mi + (1 - t) * a;
        } else {
            high = r1 * mxa + (1 - r1) * a;
            low = r1 * mia + (1 - r1) * a;
        }
        return low + (high - low) * r2;
    }

    std::function<float()> randomizer;
};
