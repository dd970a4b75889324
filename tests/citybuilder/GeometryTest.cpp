/*
 * Pins down the tolerance and edge rules of the segment, rectangle and polygon helpers. Many
 * inputs sit right on a limit, or just to either side of it, because similar functions answer
 * differently there: touching, shared ends, reversed direction and zero length each have their own
 * result. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "citybuilder/geometry/Geometry.h"

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using Method = Segment::ContainmentMethod;

namespace {

// Corners run counter-clockwise when x0 < x1 and y0 < y1. The direction counts in the centroid
// test, where area is signed.
Polygon::Ptr Rectangle(float x0, float y0, float x1, float y1) {
    return Polygon::PolygonWithPoints({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

}  // namespace

TEST(Segment, ContainsPointWithAccuracy) {
    struct Case {
        Vector2 a, b, p;
        bool byDefault, byPrecise;
    };
    // Each case passes an accuracy of 0.1, which acts as 0.05 to either side. The point (1.04,
    // 1.04) is on the line and within 0.05 in x and y, so the default accepts it, but its distance
    // to the end point is about 0.057 and the precise method refuses.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {1.04f, 0}, true, true},  // precise: through the end-point distance
        {{0, 0}, {1, 0}, {1.06f, 0}, false, false},  // outside the expanded bounds
        {{0, 0}, {1, 0}, {0.5f, 0.06f}, false, false},  // line distance not below 0.05
        {{0, 0}, {1, 0}, {0.5f, 0.04f}, true, true},
        {{0, 0}, {1, 1}, {1.04f, 1.04f}, true, false},
        {{1, 1}, {1, 1}, {1, 1}, false, false},  // zero length: no line distance
    };
    for (const Case& c : cases) {
        Segment s = Segment::SegmentWithPoints(c.a, c.b);
        EXPECT_EQ(s.ContainsPoint(c.p, 0.1f), c.byDefault) << c.p.x << "," << c.p.y;
        EXPECT_EQ(s.ContainsPoint(c.p, 0.1f, Method::Precise), c.byPrecise) << c.p.x << "," << c.p.y;
    }
}

TEST(Segment, IntersectionsAndSharedEnds) {
    Vector2 p;
    EXPECT_TRUE(Segment::SegmentWithPoints({0, 0}, {2, 2}).IntersectionWithSegment(
        Segment::SegmentWithPoints({0, 2}, {2, 0}), p));
    EXPECT_EQ(p, Vector2(1, 1));

    struct Case {
        Vector2 a1, b1, a2, b2;
        bool intersecting;
    };
    // The first pair also shares an end, but there the bounds overlap, so it counts as
    // intersecting. Touching at an end is therefore not decisive by itself.
    const Case cases[] = {
        {{0, 0}, {2, 2}, {2, 2}, {0, 1}, true},
        {{0, 0}, {1, 0}, {1, 0}, {2, 1}, false},  // bounds only touch
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false},  // collinear overlap
        {{0, 0}, {2, 2}, {3, 3}, {4, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Segment::SegmentWithPoints(c.a1, c.b1).IsIntersectingWithSegment(Segment::SegmentWithPoints(c.a2, c.b2)),
                  c.intersecting);
    // The same pair as the second case above, with the opposite answer: this function accepts the
    // touch, so the two cannot be swapped for each other.
    EXPECT_TRUE(Geometry::AreSegmentsIntersecting({0, 0}, {1, 0}, {1, 0}, {2, 1}));

    // With an accuracy a shared end is the answer.
    EXPECT_TRUE(Segment::SegmentWithPoints({0, 0}, {1, 0}).IntersectionWithSegmentWithAccuracy(
        Segment::SegmentWithPoints({1, 0}, {2, 1}), 0.01f, p));
    EXPECT_EQ(p, Vector2(1, 0));
    // Parallel lines give the zero vector, which is also the answer for a true crossing at the
    // origin. A caller that must tell them apart has to test for parallels itself.
    EXPECT_EQ(Geometry::IntersectionPointOfLines({0, 0}, {1, 0}, {0, 1}, {1, 1}), Vector2(0, 0));
}

TEST(Segment, EqualityIsDirectionalAndHashAgrees) {
    Segment s = Segment::SegmentWithPoints({0, 0}, {1, 2});
    EXPECT_EQ(s, Segment::SegmentWithPoints({0, 0}, {1, 2}));
    EXPECT_FALSE(s == Segment::SegmentWithPoints({1, 2}, {0, 0}));
    // The set keeps one entry only if equal segments also hash alike, so a change to equality
    // needs a matching change to the hash.
    std::unordered_set<Segment> set{s, Segment::SegmentWithPoints({0, 0}, {1, 2})};
    EXPECT_EQ(set.size(), 1u);
    // Measured to the endless line, here y = 2x. The foot of the perpendicular is (2, 4), beyond
    // the end at (1, 2); the distance to that end would be about 3.16 instead of 2.24.
    EXPECT_FLOAT_EQ(s.DistanceToPoint({0, 5}), std::sqrt(5.0f));
    EXPECT_TRUE(s.IsPointLeft({0, 1}));
}

TEST(Geometry, PointAndRectangleTests) {
    // The points are exactly 5 apart, so the limit itself still counts as equal.
    EXPECT_TRUE(Geometry::ArePointsEqualWithAccuracy({0, 0}, {3, 4}, 5));
    EXPECT_FALSE(Geometry::ArePointsEqualWithAccuracy({0, 0}, {3, 4}, 4.99f));
    // Unlike ==, this comparison accepts swapped ends.
    EXPECT_TRUE(Geometry::AreSegmentsEqualWithAccuracy({0, 0}, {1, 0}, {1, 0}, {0, 0}, 0));
    EXPECT_TRUE(Geometry::HaveSegmentsCommonPointsWithAccuracy({0, 0}, {1, 0}, {1, 0}, {5, 5}, 0));
    EXPECT_FALSE(Geometry::HaveSegmentsCommonPointsWithAccuracy({0, 0}, {1, 0}, {2, 0}, {5, 5}, 0.5f));
    EXPECT_TRUE(Geometry::IsRectContainsRectWithAccuracy(Rect{0, 0, 10, 10}, Rect{0, 0, 10, 10}));
    EXPECT_FALSE(Geometry::IsRectContainsRectWithAccuracy(Rect{0, 0, 10, 10}, Rect{-0.5f, 0, 10, 10}));
    EXPECT_TRUE(Geometry::IsRectContainsRectWithAccuracy(Rect{0, 0, 10, 10}, Rect{-0.5f, 0, 10, 10}, 0.5f));
    // Compares sizes only, so the offset of 5 does not matter. The accuracy counts once per side:
    // 9 + 2 * 0.5 just reaches 10.
    EXPECT_TRUE(Geometry::IsRectContainsRectSizeWithAccuracy(Rect{0, 0, 9, 9}, Rect{5, 5, 10, 10}, 0.5f));
    EXPECT_FALSE(Geometry::IsRectContainsRectSizeWithAccuracy(Rect{0, 0, 9, 9}, Rect{5, 5, 10, 10}));

    const Segment edge = Segment::SegmentWithPoints({0, 0}, {10, 0});
    EXPECT_EQ(Geometry::GetPointOnEdge(edge, {4, 3}), Vector2(4, 0));
    // A projection that falls before the start or past the end is held at that end.
    EXPECT_EQ(Geometry::GetPointOnEdge(edge, {-2, 1}), Vector2(0, 0));
    EXPECT_EQ(Geometry::GetPointOnEdge(edge, {12, -1}), Vector2(10, 0));
    // An edge of zero length returns its own point and avoids a division by zero.
    EXPECT_EQ(Geometry::ProjectPointOnLineSegment({1, 1, 0}, {1, 1, 0}, {5, 5, 0}), Vector3(1, 1, 0));
}

TEST(Geometry, PolygonContainment) {
    auto outer = Rectangle(0, 0, 10, 10);
    EXPECT_TRUE(Geometry::IsPolygonContainsPolygon(*outer, *Rectangle(2, 2, 4, 4)));
    // Touching the outer boundary is not contained.
    EXPECT_FALSE(Geometry::IsPolygonContainsPolygon(*outer, *Rectangle(0, 2, 4, 4)));
    EXPECT_FALSE(Geometry::IsPolygonContainsPolygonFast(*outer, *Rectangle(0, 2, 4, 4)));
    EXPECT_FALSE(Geometry::IsPolygonContainsPolygon(*outer, *Rectangle(8, 8, 12, 12)));

    // The fast test looks one level deep: a ring at depth 2 outside the outer is missed.
    auto inner = Rectangle(2, 2, 6, 6);
    auto middle = Rectangle(3, 3, 5, 5);
    middle->AddPolygon(Rectangle(20, 20, 21, 21));
    inner->AddPolygon(middle);
    // The full test goes down through the middle ring to the one at 20, which lies outside the
    // outer square.
    EXPECT_FALSE(Geometry::IsPolygonContainsPolygon(*outer, *inner));
    EXPECT_TRUE(Geometry::IsPolygonContainsPolygonFast(*outer, *inner));

    EXPECT_TRUE(Geometry::IsPolygonContainsAnyPoint(*outer, *Rectangle(8, 8, 12, 12)));
    // The strip passes right through the square, but its four corners all lie outside. Only the
    // edge test in the next line notices such a crossing.
    EXPECT_FALSE(Geometry::IsPolygonContainsAnyPoint(*outer, *Rectangle(-5, 4, 15, 6)));
    EXPECT_TRUE(Geometry::ArePolygonsIntersecting(*outer, *Rectangle(-5, 4, 15, 6)));
    // A square wholly inside has no crossing edges, so containment has to be asked for separately.
    EXPECT_FALSE(Geometry::ArePolygonsIntersecting(*outer, *Rectangle(2, 2, 4, 4)));
}

TEST(Geometry, CentroidsAnglesAndComponents) {
    std::vector<Polygon::Ptr> squares{Rectangle(-1, -1, 1, 1), Rectangle(9, -1, 11, 1)};
    // Both squares have an area of 4, so the result is halfway between their centres at 0 and 10.
    EXPECT_EQ(Geometry::CentroidOfPolygons(squares), Vector2(5, 0));
    auto reversed = Polygon::PolygonWithPoints({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}});
    // The clockwise square counts as -4 against +4. The total area is zero and the weighted mean
    // becomes NaN, so mixed directions can cancel out.
    std::vector<Polygon::Ptr> cancelling{Rectangle(-1, -1, 1, 1), reversed};
    EXPECT_TRUE(std::isnan(Geometry::CentroidOfPolygons(cancelling).x));

    // Angles are in degrees and run on past 180: straight down is 270, not -90.
    EXPECT_FLOAT_EQ(Vector2_Extensions::AngleTo({0, 0}, Vector2{0, -1}), 270);
    EXPECT_FLOAT_EQ(Vector2_Extensions::AngleTo({0, 0}, Vector3{1, 1, 9}), 45);
    Vector2 r = Vector2_Extensions::Rotated({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    // The offset from the centre, (1, 0), turns into (-1, 0), which lands at (0, 1).
    Vector2 around = Vector2_Extensions::RotatedAround({2, 1}, {1, 1}, 180);
    EXPECT_NEAR(around.x, 0, 1e-6);
    EXPECT_NEAR(around.y, 1, 1e-6);
    // The result's x is taken from z, and its y from x.
    EXPECT_EQ(Vector3_Extensions::zx({1, 2, 3}), Vector2(3, 1));
}
