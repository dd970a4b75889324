#pragma once
#include "engine/core/Math.h"

namespace Math3d {
// The point of the segment nearest to `point`.
engine::Vector3 ProjectPointOnLineSegment(engine::Vector3 linePoint1, engine::Vector3 linePoint2,
                                          engine::Vector3 point);
// 0: on the segment, 1: before linePoint1, 2: beyond linePoint2.
int PointOnWhichSideOfLineSegment(engine::Vector3 linePoint1, engine::Vector3 linePoint2, engine::Vector3 point);
}  // namespace Math3d
