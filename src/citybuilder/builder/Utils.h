#pragma once
// The anchor point and the plane bounds of a set of world points.
#include <span>

#include "engine/core/Math.h"

namespace Utils {

// (mean x, smallest y, mean z): where map shapes and road meshes are anchored.
// An empty set gives not-a-number x and z and the largest float for y.
engine::Vector3 GetCenter(std::span<const engine::Vector3> points);
// Bounds in the x-y plane; z is ignored.
engine::Rect GetAABB(std::span<const engine::Vector3> points);

}  // namespace Utils
