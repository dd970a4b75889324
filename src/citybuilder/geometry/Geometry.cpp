/*
 * Answers closeness, containment, crossing and projection questions on plane and world values with
 * free functions that keep no state. The segment comparisons are built from the one point-distance
 * test, and the polygon tests walk the rings given by GetAllPolygons and stop at the first hit.
 * Projection onto a segment goes in three steps: project onto the endless line, classify the
 * result against the ends, then clamp to an end if needed. Tolerances are in the units of the
 * coordinates, and angles are passed and returned in degrees.
 */
#include "citybuilder/geometry/Geometry.h"

#include <cmath>

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace Geometry {

bool ArePointsEqualWithAccuracy(Vector2 a, Vector2 b, float accuracy) { return accuracy >= (a - b).Magnitude(); }

// The cross product of p - a and b - a is the area of their parallelogram; divided by its base it
// leaves the height. For a (0,0), b (4,0), p (1,3): |1*0 - 3*4| / 4 = 3. The line has no ends
// here, and a and b must differ because their distance is the divisor.
float PointDistanceFromLine(Vector2 p, Vector2 a, Vector2 b) {
    return std::fabs((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / (b - a).Magnitude();
}

// A point exactly on the line gives 0 and so is not left. With a (0,0), b (1,0), p (0,1) the value
// is 1*1 - 0*0 = 1: left, with y pointing up.
bool PointIsLeftOfSegment(Vector2 p, Vector2 a, Vector2 b) {
    return (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y) > 0;
}

bool AreSegmentsEqualWithAccuracy(Vector2 a1, Vector2 b1, Vector2 a2, Vector2 b2, float accuracy) {
    return (ArePointsEqualWithAccuracy(a1, a2, accuracy) && ArePointsEqualWithAccuracy(b1, b2, accuracy)) ||
           (ArePointsEqualWithAccuracy(a1, b2, accuracy) && ArePointsEqualWithAccuracy(b1, a2, accuracy));
}

bool HaveSegmentsCommonPointsWithAccuracy(Vector2 a1, Vector2 b1, Vector2 a2, Vector2 b2, float accuracy) {
    return ArePointsEqualWithAccuracy(a1, a2, accuracy) || ArePointsEqualWithAccuracy(a1, b2, accuracy) ||
           ArePointsEqualWithAccuracy(b1, a2, accuracy) || ArePointsEqualWithAccuracy(b1, b2, accuracy);
}

bool IsRectContainsRectSizeWithAccuracy(Rect r1, Rect r2) {
    return std::fabs(r1.width) >= std::fabs(r2.width) && std::fabs(r1.height) >= std::fabs(r2.height);
}

// The tolerance counts once per side, so twice per dimension: width 10 with accuracy 0.5 still
// holds width 11.
bool IsRectContainsRectSizeWithAccuracy(Rect r1, Rect r2, float accuracy) {
    return std::fabs(r1.width + 2 * accuracy) >= std::fabs(r2.width) &&
           std::fabs(r1.height + 2 * accuracy) >= std::fabs(r2.height);
}

bool IsRectContainsRectWithAccuracy(Rect r1, Rect r2) { return IsRectContainsRectWithAccuracy(r1, r2, 0); }

bool IsRectContainsRectWithAccuracy(Rect r1, Rect r2, float accuracy) {
    return r1.xMin() - accuracy <= r2.xMin() && r1.yMin() - accuracy <= r2.yMin() &&
           r1.xMax() + accuracy >= r2.xMax() && r1.yMax() + accuracy >= r2.yMax();
}

bool IsPolygonContainsAnyPoint(const Polygon& outer, const Polygon& inner) {
    for (const Polygon* ring : inner.GetAllPolygons())
        for (Vector2 p : ring->points())
            if (IsPolygonContainsPoint(outer, p)) return true;
    return false;
}

bool ArePolygonsIntersecting(const Polygon& polygon1, const Polygon& polygon2) {
    for (const Polygon* ring : polygon2.GetAllPolygons()) {
        const auto& pts = ring->points();
        // The last point pairs with the first, so the closing edge is tested too: 4 points give
        // 0-1, 1-2, 2-3 and 3-0.
        for (std::size_t i = 0; i < pts.size(); ++i)
            if (polygon1.IsIntersectingWithSegment(
                    Segment::SegmentWithPoints(pts[i], pts[i + 1 == pts.size() ? 0 : i + 1])))
                return true;
    }
    return false;
}

// Areas 1 and 3 with centroids at x = 0 and x = 4 give (0*1 + 4*3) / 4 = 3. No entry may be null.
Vector2 CentroidOfPolygons(std::span<const Polygon::Ptr> polygons) {
    Vector2 sum;
    float area = 0;
    for (const Polygon::Ptr& p : polygons) {
        sum += p->centroid() * p->area();
        area += p->area();
    }
    return sum / area;
}

// The dot product is a distance only for a unit lineVec; a length of 2 would make the offset 4
// times too long.
Vector3 ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point) {
    return linePoint + lineVec * Vector3::Dot(point - linePoint, lineVec);
}

float ProjectPointOnLineT(Vector3 linePoint, Vector3 lineVec, Vector3 point) {
    return Vector3::Dot(point - linePoint, lineVec);
}

// Expects a point already on the line, since past the first end it compares plain distances from
// linePoint1. The first end itself counts as side 1, the second as 0.
int PointOnWhichSideOfLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point) {
    const Vector3 v = linePoint2 - linePoint1, w = point - linePoint1;
    if (Vector3::Dot(w, v) <= 0) return 1;
    return w.Magnitude() <= v.Magnitude() ? 0 : 2;
}

Vector3 ProjectPointOnLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point) {
    const Vector3 d = linePoint2 - linePoint1;
    const float length = d.Magnitude();
    // A tiny segment gets a zero direction instead of a division by almost 0; q then equals
    // linePoint1 and is classified as side 1.
    const Vector3 lineVec = length > 0.00001f ? d / length : Vector3{};
    const Vector3 q = ProjectPointOnLine(linePoint1, lineVec, point);
    switch (PointOnWhichSideOfLineSegment(linePoint1, linePoint2, q)) {
        case 0: return q;
        case 1: return linePoint1;
        default: return linePoint2;
    }
}

Vector2 GetPointOnEdge(const Segment& edge, Vector2 point) {
    const Vector3 p = ProjectPointOnLineSegment({edge.a().x, edge.a().y, 0}, {edge.b().x, edge.b().y, 0},
                                                {point.x, point.y, 0});
    return {p.x, p.y};
}

}  // namespace Geometry

namespace Vector2_Extensions {

Vector2 Rotated(Vector2 v, float degrees) {
    const float r = degrees * 0.017453292f;
    // No turn and one full turn return v exactly, without the rounding of cos and sin.
    if (r == 0 || r == 6.2831855f) return v;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 RotatedAround(Vector2 v, Vector2 around, float degrees) { return around + Rotated(v - around, degrees); }

float AngleTo(Vector2 v, Vector2 to) {
    float angle = std::atan2(to.y - v.y, to.x - v.x) * 57.29578f;
    // atan2 gives -180 to 180, so the lower half is shifted by a full turn: from (0,0) to (0,-1)
    // is -90, returned as 270.
    if (angle < 0) angle += 360;
    return angle;
}

float AngleTo(Vector2 v, Vector3 to) { return AngleTo(v, Vector2{to.x, to.y}); }

}  // namespace Vector2_Extensions
