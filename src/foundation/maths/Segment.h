#pragma once
// A straight segment between two plane points, with tolerance-based
// containment and intersection tests, and the orientation tests they rest on.
#include <cstddef>
#include <functional>

#include "engine/core/Math.h"

namespace Geometry {

// Strict: three collinear points are not counter-clockwise.
inline bool ArePointsCCW(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) > (b.y - a.y) * (c.x - a.x);
}

// Proper crossing by orientation only; collinear segments never intersect.
inline bool AreSegmentsIntersecting(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 q1,
                                    engine::Vector2 q2) {
    return ArePointsCCW(p1, q1, q2) != ArePointsCCW(p2, q1, q2) &&
           ArePointsCCW(p1, p2, q1) != ArePointsCCW(p1, p2, q2);
}

// The crossing of the two infinite lines; (0, 0) for parallel lines.
engine::Vector2 IntersectionPointOfLines(engine::Vector2 a1, engine::Vector2 b1, engine::Vector2 a2,
                                         engine::Vector2 b2);

}  // namespace Geometry

class Segment {
public:
    enum class ContainmentMethod { Default = 0, Precise = 1 };
    static constexpr float defaultAccuracy = 0.000001f;
    static constexpr ContainmentMethod defaultContainmentMethod = ContainmentMethod::Default;

    Segment() = default;
    virtual ~Segment() = default;
    Segment(const Segment&) = default;
    Segment& operator=(const Segment&) = default;

    static Segment SegmentWithPoints(engine::Vector2 a, engine::Vector2 b) { return Segment(a, b); }

    engine::Vector2 a() const { return a_; }
    engine::Vector2 b() const { return b_; }
    virtual void SetA(engine::Vector2 a) { a_ = a; }
    virtual void SetB(engine::Vector2 b) { b_ = b; }

    // (x min, y min, width, height).
    engine::Rect bounds() const;
    // Grown by half the accuracy on every side.
    engine::Rect ExpandedBounds(float accuracy) const;
    // Distance to the infinite line through a and b (not a number for a zero-length segment).
    float DistanceToPoint(engine::Vector2 p) const;
    bool IsPointLeft(engine::Vector2 p) const;
    engine::Vector2 perpendicular() const { return {-(b_.y - a_.y), b_.x - a_.x}; }
    // Unit perpendicular; it points into a counter-clockwise ring. (0, 0) for a point-like segment.
    engine::Vector2 normal() const;

    // Within the expanded bounds (maximum sides exclusive) and within half the
    // accuracy of the line; Precise further asks that p projects strictly
    // between the ends or lies within half the accuracy of one of them.
    bool ContainsPoint(engine::Vector2 p, float accuracy = defaultAccuracy,
                       ContainmentMethod method = defaultContainmentMethod) const;
    // The plain bounds must overlap strictly, then the orientation test decides.
    bool IsIntersectingWithSegment(const Segment& other) const;
    bool IntersectionWithSegment(const Segment& other, engine::Vector2& intersectionPoint) const;
    bool IntersectionWithSegmentWithAccuracy(const Segment& other, float accuracy,
                                             engine::Vector2& intersectionPoint) const;
    bool IntersectionWithSegmentWithAccuracy(const Segment& other, ContainmentMethod method,
                                             engine::Vector2& intersectionPoint) const;
    // With a positive accuracy a shared end point (within the accuracy) is the
    // answer; otherwise the proper crossing of the two.
    bool IntersectionWithSegmentWithAccuracy(const Segment& other, float accuracy, ContainmentMethod method,
                                             engine::Vector2& intersectionPoint) const;

    // Exact, direction-sensitive: the reversed segment is a different one.
    bool operator==(const Segment& other) const { return a_ == other.a_ && b_ == other.b_; }

protected:
    Segment(engine::Vector2 a, engine::Vector2 b) : a_(a), b_(b) {}
    engine::Vector2 a_;
    engine::Vector2 b_;
};

template <>
struct std::hash<Segment> {
    std::size_t operator()(const Segment& s) const noexcept {
        auto h = [](float f) { return std::hash<float>()(f); };
        std::size_t seed = h(s.a().x);
        for (float f : {s.a().y, s.b().x, s.b().y}) seed = seed * 31 + h(f);
        return seed;
    }
};
