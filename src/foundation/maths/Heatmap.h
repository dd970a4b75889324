#pragma once
// The grids' debug colour scale.
#include "engine/core/Math.h"

namespace Heatmap {
// Dark green through green, yellow and red to white as the fraction grows
// from 0 to 1; opaque white from 1 on, whatever the alpha.
engine::Color fractionToColor(float f, float a);
}  // namespace Heatmap
