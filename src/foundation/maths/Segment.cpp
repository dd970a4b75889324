/*
 * Answers containment and crossing questions about a segment, rejecting by bounding box before
 * doing line arithmetic. The intersection overloads all end in the one taking both accuracy and
 * method, which looks for an end point within tolerance before a proper crossing. Its output point
 * is (0, 0) whenever it returns false.
 */
#include "foundation/maths/Segment.h"

#include <algorithm>

using engine::Rect;
using engine::Vector2;

namespace Geometry {

Vector2 IntersectionPointOfLines(Vector2 a1, Vector2 b1, Vector2 a2, Vector2 b2) {
    const float d = (a1.x - b1.x) * (a2.y - b2.y) - (a1.y - b1.y) * (a2.x - b2.x);
    // The cross product of the two directions is zero for parallel lines and for a line given by
    // two equal points, and must not be divided by. Since (0, 0) can also be a real crossing, the
    // result alone does not tell the cases apart. For (0,0)-(2,2) and (0,2)-(2,0), d is -8 and the
    // crossing is (1, 1).
    if (d == 0) return {0, 0};
    const float c1 = a1.x * b1.y - a1.y * b1.x;
    const float c2 = a2.x * b2.y - a2.y * b2.x;
    return {(c1 * (a2.x - b2.x) - (a1.x - b1.x) * c2) / d, (c1 * (a2.y - b2.y) - (a1.y - b1.y) * c2) / d};
}

}  // namespace Geometry

namespace {

// Strict overlap on both axes of two (x min, y min, x max, y max) boxes.
bool Overlap(Rect r, Rect o) {
    // A horizontal or vertical segment has a flat box, which still overlaps a box reaching past it
    // on both sides, but not one that only touches it.
    return o.yMin() < r.yMax() && r.yMin() < o.yMax() && o.xMin() < r.xMax() && r.xMin() < o.xMax();
}

}  // namespace

Rect Segment::bounds() const {
    const float xMin = std::min(a_.x, b_.x), yMin = std::min(a_.y, b_.y);
    return {xMin, yMin, std::max(a_.x, b_.x) - xMin, std::max(a_.y, b_.y) - yMin};
}

Rect Segment::ExpandedBounds(float accuracy) const {
    const Rect r = bounds();
    const float h = accuracy * 0.5f;
    const float xMin = r.xMin() - h, yMin = r.yMin() - h;
    return {xMin, yMin, (r.xMax() + h) - xMin, (r.yMax() + h) - yMin};
}

float Segment::DistanceToPoint(Vector2 p) const {
    // The cross product divided by the length: for (0,0)-(4,0) and p (1,3) that is 12 / 4 = 3.
    return std::fabs((p.x - a_.x) * (b_.y - a_.y) - (p.y - a_.y) * (b_.x - a_.x)) / (b_ - a_).Magnitude();
}

bool Segment::IsPointLeft(Vector2 p) const {
    // Left as seen when looking from a to b; a point on the line is not left.
    return (p.y - a_.y) * (b_.x - a_.x) - (p.x - a_.x) * (b_.y - a_.y) > 0;
}

Vector2 Segment::normal() const {
    const Vector2 p = perpendicular();
    const float m = p.Magnitude();
    // Avoids dividing by a length near zero.
    return m > 0.00001f ? p / m : Vector2{0, 0};
}

bool Segment::ContainsPoint(Vector2 p, float accuracy, ContainmentMethod method) const {
    const Rect r = ExpandedBounds(accuracy);
    if (!(r.xMin() <= p.x && p.x < r.xMax() && r.yMin() <= p.y && p.y < r.yMax())) return false;
    // A zero-length segment has no line distance (not a number): no point passes.
    if (!(DistanceToPoint(p) < accuracy * 0.5f)) return false;
    if (method == ContainmentMethod::Default) return true;
    // The helper segment stands at right angles on the midpoint, so the distance to its line tells
    // how far along the segment p lies from the middle. For (0,0)-(4,0) the half length is 2, and
    // a p with x = 3 is 1 from the middle, hence between the ends.
    const Vector2 h = (b_ - a_) / 2.0f;
    const Vector2 m = a_ + h;
    const Segment middle = SegmentWithPoints(m, m + Vector2{-h.y, h.x});
    if (middle.DistanceToPoint(p) < h.Magnitude()) return true;
    return std::min((p - a_).Magnitude(), (p - b_).Magnitude()) < accuracy * 0.5f;
}

bool Segment::IsIntersectingWithSegment(const Segment& other) const {
    if (!Overlap(bounds(), other.bounds())) return false;
    return Geometry::AreSegmentsIntersecting(a_, b_, other.a_, other.b_);
}

bool Segment::IntersectionWithSegment(const Segment& other, Vector2& intersectionPoint) const {
    // Zero accuracy skips the end point step, so only a proper crossing counts here.
    return IntersectionWithSegmentWithAccuracy(other, 0.0f, defaultContainmentMethod, intersectionPoint);
}

bool Segment::IntersectionWithSegmentWithAccuracy(const Segment& other, float accuracy,
                                                  Vector2& intersectionPoint) const {
    return IntersectionWithSegmentWithAccuracy(other, accuracy, defaultContainmentMethod, intersectionPoint);
}

bool Segment::IntersectionWithSegmentWithAccuracy(const Segment& other, ContainmentMethod method,
                                                  Vector2& intersectionPoint) const {
    return IntersectionWithSegmentWithAccuracy(other, defaultAccuracy, method, intersectionPoint);
}

bool Segment::IntersectionWithSegmentWithAccuracy(const Segment& other, float accuracy, ContainmentMethod method,
                                                  Vector2& intersectionPoint) const {
    intersectionPoint = {0, 0};
    if (!Overlap(ExpandedBounds(accuracy), other.ExpandedBounds(accuracy))) return false;
    if (accuracy > 0) {
        // The first match wins, the other segment's ends before this one's. The end point is
        // returned as it is, not moved onto the line.
        for (auto [segment, point] : {std::pair{this, other.a_}, std::pair{this, other.b_},
                                      std::pair{&other, a_}, std::pair{&other, b_}}) {
            if (segment->ContainsPoint(point, accuracy, method)) {
                intersectionPoint = point;
                return true;
            }
        }
    }
    // The line formula would also give crossings beyond the ends, so this test must pass first.
    if (!Geometry::AreSegmentsIntersecting(a_, b_, other.a_, other.b_)) return false;
    intersectionPoint = Geometry::IntersectionPointOfLines(a_, b_, other.a_, other.b_);
    return true;
}
