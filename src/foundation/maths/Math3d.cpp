/*
 * Finds the nearest position on a segment by projecting onto the infinite line and letting the
 * side test choose the projection or an end point.
 */
#include "foundation/maths/Math3d.h"

namespace Math3d {

int PointOnWhichSideOfLineSegment(engine::Vector3 linePoint1, engine::Vector3 linePoint2, engine::Vector3 point) {
    engine::Vector3 lineVec = linePoint2 - linePoint1;
    engine::Vector3 pointVec = point - linePoint1;
    // A point level with linePoint1 has dot product 0 and answers 1; the projection then returns
    // linePoint1, which is the same position.
    if (engine::Vector3::Dot(pointVec, lineVec) > 0) return pointVec.Magnitude() <= lineVec.Magnitude() ? 0 : 2;
    return 1;
}

engine::Vector3 ProjectPointOnLineSegment(engine::Vector3 linePoint1, engine::Vector3 linePoint2,
                                          engine::Vector3 point) {
    engine::Vector3 dir = (linePoint2 - linePoint1).Normalized();
    engine::Vector3 projected = linePoint1 + dir * engine::Vector3::Dot(point - linePoint1, dir);
    switch (PointOnWhichSideOfLineSegment(linePoint1, linePoint2, projected)) {
        case 0: return projected;
        case 1: return linePoint1;
        default: return linePoint2;
    }
}

}  // namespace Math3d
