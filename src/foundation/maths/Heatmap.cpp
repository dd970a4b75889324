/*
 * A piecewise linear ramp whose bands are tested in rising order, each relying on the earlier
 * tests having failed.
 */
#include "foundation/maths/Heatmap.h"

namespace Heatmap {

engine::Color fractionToColor(float f, float a) {
    if (f < 0.25f) return {0, 0.5f + 2 * f, 0, a};
    if (f < 0.5f) return {4 * (f - 0.25f), 1, 0, a};
    if (f < 0.75f) return {1, 1 - 4 * (f - 0.5f), 0, a};
    if (f < 1) return {1, 4 * (f - 0.75f), 4 * (f - 0.75f), a};
    return {1, 1, 1, 1};
}

}  // namespace Heatmap
