/*
 * Checks the small plane and space helpers (curve simplification, distances, polygon and box
 * overlap, number formatting, double vectors) against values worked out by hand. Tables of cases
 * hold an input beside its expected result, so a new edge case is one more row. The tests share no
 * state and can run in any order. Several inputs sit exactly on a limit, such as a touching box or
 * a difference equal to the tolerance, because these fix which side a comparison includes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/maths/CCVorCV.h"
#include "foundation/maths/DoubleVector3.h"
#include "foundation/maths/FivePointDistribution.h"
#include "foundation/maths/Math2d.h"
#include "foundation/maths/Math3d.h"
#include "foundation/maths/MathUtils.h"

using engine::Vector2;
using engine::Vector3;
using V2 = std::vector<Vector2>;

TEST(Math2d, SimplificationKeepsPointsBeyondTheTolerance) {
    struct Case {
        V2 points;
        float e;
        V2 expected;
    };
    // The middle point stands 0.1 off the line between its neighbours, so 0.05 keeps it and 0.2
    // drops it. With two points there is nothing between the ends, and even a tolerance of 5
    // leaves both.
    for (const Case& c : {Case{V2{{0, 0}, {1, 0.1f}, {2, 0}}, 0.05f, V2{{0, 0}, {1, 0.1f}, {2, 0}}},
                          Case{V2{{0, 0}, {1, 0.1f}, {2, 0}}, 0.2f, V2{{0, 0}, {2, 0}}},
                          Case{V2{{0, 0}, {1, 0}}, 5, V2{{0, 0}, {1, 0}}},
                          // A straight run with a negative tolerance ends (treated as 0).
                          Case{V2{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, -1, V2{{0, 0}, {3, 0}}},
                          Case{V2{{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}, 0.5f, V2{{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}},
                          // A closed ring: the closing point repeats the first and is dropped.
                          Case{V2{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 0.1f, V2{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}}) {
        EXPECT_EQ(Math2d::SimplifyCurvePoints(c.points, c.e), c.expected) << "tolerance " << c.e;
    }
}

TEST(Math2d, FarthestPointAndSegmentDistance) {
    // Distance is taken from the line through the first and last point, here the x axis. Points 1
    // and 2 both stand 2 off it.
    Math2d::FarthestPoint f = Math2d::GetFarthestPoint({{0, 0}, {1, 2}, {2, 2}, {3, 0}});
    EXPECT_EQ(f.Index, 1);  // the earliest of equal distances
    EXPECT_FLOAT_EQ(f.Distance, 2);
    // No point leaves the line, so index 0 with distance 0 means that no point stood out.
    Math2d::FarthestPoint straight = Math2d::GetFarthestPoint({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(straight.Index, 0);
    EXPECT_EQ(straight.Distance, 0);

    Segment s = Segment::SegmentWithPoints({0, 0}, {10, 0});
    EXPECT_FLOAT_EQ(Math2d::PointLineDistance({5, 3}, s), 3);
    EXPECT_FLOAT_EQ(Math2d::PointLineDistance({-3, 4}, s), 5);  // clamped to the first end
    EXPECT_FLOAT_EQ(Math2d::PointLineDistance({13, 4}, s), 5);
    // A segment of zero length is measured as a point, which gives the 3-4-5 distance instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(Math2d::PointLineDistance({3, 4}, Segment::SegmentWithPoints({0, 0}, {0, 0})), 5);
}

TEST(Math2d, PolygonContainmentAndBoxes) {
    auto square = Polygon::PolygonWithPoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    auto inner = Polygon::PolygonWithPoints({{1, 1}, {2, 1}, {2, 2}});
    // Edges cross the square, no vertex inside.
    auto crossing = Polygon::PolygonWithPoints({{-1, 2}, {2, -5}, {5, 2}, {2, 9}});
    auto withPart = Polygon::PolygonWithPoints({{10, 10}, {11, 10}, {11, 11}});
    withPart->AddPolygon(Polygon::PolygonWithPoints(inner->points()));

    EXPECT_TRUE(Math2d::PolygonPolygonIntersection(*square, *inner));
    // The square's corner (0, 0) does lie inside the diamond, as 2/3 + 2/7 is below 1, yet the
    // answer is false. What counts is a vertex of the second polygon inside the first, so the
    // argument order matters.
    EXPECT_FALSE(Math2d::PolygonPolygonIntersection(*square, *crossing));
    // The own ring of withPart starts at 10 and misses the square, while its part lies inside. The
    // first form ignores parts, the second one finds them.
    EXPECT_FALSE(Math2d::PolygonPolygonIntersection(*square, *withPart));
    EXPECT_TRUE(Math2d::PolygonPolygonIntersection2(*square, *withPart));

    // A hole as a part polygon: the odd-even rule leaves its inside out.
    auto holed = Polygon::PolygonWithPoints(square->points());
    holed->AddPolygon(Polygon::PolygonWithPoints({{1, 1}, {3, 1}, {3, 3}, {1, 3}}));
    EXPECT_FALSE(holed->ContainsPoint({2, 2}));
    EXPECT_TRUE(holed->ContainsPoint({0.5f, 0.5f}));

    // The numbers are one low and high pair per axis. Boxes that share just an edge, such as 0 to
    // 2 and 2 to 4, do not intersect.
    Bbox a{0, 2, 0, 2};
    struct Case {
        Bbox b;
        bool intersects;
    };
    for (Case c : {Case{{2, 4, 0, 2}, false}, Case{{0, 2, 2, 4}, false}, Case{{-2, 0, 0, 2}, false},
                   Case{{1, 3, 1, 3}, true}, Case{{0.5f, 1, 0.5f, 1}, true}})
        EXPECT_EQ(Math2d::BboxBboxIntersection(a, c.b), c.intersects);
}

TEST(Math2d, PlaneIndices) {
    // Without a cell size the results fit rounding to steps of 0.5: 1.5 * 100000 - 0.5 * 10 =
    // 149995.
    EXPECT_EQ(Math2d::GetPlaneIndex(Vector3{1.26f, 0, -0.74f}), 149995);
    EXPECT_EQ(Math2d::GetPlaneIndex(Vector3{0.25f, 0, 0.25f}), 50005);  // halves away from zero
    EXPECT_EQ(Math2d::GetPlaneIndex(Vector3{-0.25f, 0, -0.25f}), -50005);
    // With a cell size of 100 the results fit floor(x / 100) * 100000 + floor(-z / 100): 2 and 1
    // here, -1 and -1 in the next line. The z axis is turned round.
    EXPECT_EQ(Math2d::GetPlaneIndex(Vector3{250, 0, -130}, 100), 200001);
    EXPECT_EQ(Math2d::GetPlaneIndex(Vector3{-50, 0, 50}, 100), -100000 - 1);
}

namespace {
struct ScreenRect {
    engine::Rect r;
    engine::Rect screenRect() const { return r; }
};
}  // namespace

TEST(Math2d, RelativeTexCoord) {
    ScreenRect canvas{{0, 0, 100, 50}}, target{{20, 10, 40, 20}};
    Vector2 uv = Math2d::GetRelativeTexCoord(canvas, target, {0.5f, 0.5f});  // canvas point (50, 25)
    // The target starts at (20, 10) and is 40 by 20, so (50 - 20) / 40 and (25 - 10) / 20 both
    // give 0.75.
    EXPECT_FLOAT_EQ(uv.x, 0.75f);
    EXPECT_FLOAT_EQ(uv.y, 0.75f);
}

TEST(Math2d, RecursiveSimplificationOnlyForLargeOutlines) {
    auto zigzag = [](int n) {
        std::vector<Vector3> pts;
        for (int i = 0; i < n; ++i) pts.emplace_back(static_cast<float>(i), 5.0f, (i % 2) * 0.01f);
        return pts;
    };
    auto small = zigzag(16000);
    // The point count and the second argument both decide: 16000 points come back untouched even
    // with 1, and 16001 points are untouched with 11 but simplified with 10.
    EXPECT_EQ(Math2d::RecursiveSimplification(small, 1), small);
    auto large = zigzag(16001);
    EXPECT_EQ(Math2d::RecursiveSimplification(large, 11), large);
    auto simplified = Math2d::RecursiveSimplification(large, 10);
    ASSERT_EQ(simplified.size(), 2u);
    // The result lies at y 0 although the input was at 5, so a simplified outline loses its
    // height.
    EXPECT_EQ(simplified[0], Vector3(0, 0, 0));
    EXPECT_EQ(simplified[1], Vector3(16000, 0, 0));
}

TEST(Math3d, ProjectionOntoASegment) {
    struct Case {
        Vector3 point, expected;
    };
    for (Case c : {Case{{-5, 3, 0}, {0, 0, 0}}, Case{{15, 3, 0}, {10, 0, 0}}, Case{{4, 3, 0}, {4, 0, 0}}})
        EXPECT_EQ(Math3d::ProjectPointOnLineSegment({0, 0, 0}, {10, 0, 0}, c.point), c.expected);
    // Dividing by the squared length of this segment would be 0 / 0; its single point comes back
    // instead.
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment({1, 1, 1}, {1, 1, 1}, {5, 5, 5}), Vector3(1, 1, 1));
}

TEST(MathUtils, NumbersAndNumerals) {
    struct Roman {
        int n;
        const char* text;
    };
    for (Roman r : {Roman{0, ""}, Roman{-3, ""}, Roman{1994, "MCMXCIV"}, Roman{4000, "MMMM"}, Roman{49, "XLIX"}})
        EXPECT_EQ(MathUtils::ToRomanNumber(r.n), r.text);
    struct Round {
        int n, rounded;
    };
    // Lower digits are cut, not rounded, so 19 gives 10, and the rows below 10 give 10 as well.
    // For 2000000000 the next power of ten no longer fits a 32-bit int, so a search that steps
    // past it would overflow.
    for (Round r : {Round{5, 10}, Round{11, 10}, Round{19, 10}, Round{27, 20}, Round{99, 90}, Round{3456, 3000},
                    Round{0, 10}, Round{-40, 10}, Round{2000000000, 2000000000}})
        EXPECT_EQ(MathUtils::RoundToBiggestNumber(r.n), r.rounded) << r.n;
    EXPECT_FLOAT_EQ(MathUtils::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathUtils::Remap(20, 0, 10, 0, 1), 2);  // no clamping
    EXPECT_TRUE(MathUtils::CompareFloat(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(MathUtils::CompareVector3({0, 0, 0}, {0.2f, 0, 0}, 0.03f));  // 0.04 against the square
    EXPECT_TRUE(MathUtils::CompareVector3({0, 0, 0}, {0.2f, 0, 0}, 0.05f));
}

TEST(SmallMaths, DistributionOrientationAndDoubleVectors) {
    // GetValue takes two draws per call, in this order: 0.75 and 0.5, then 0.25 and 1. A fifth
    // draw would throw from at().
    std::vector<float> r{0.75f, 0.5f, 0.25f, 1.0f};
    std::size_t i = 0;
    FivePointDistribution five([&] { return r.at(i++); });
    // r1 = 0.75: t = 0.5, high = 0.5 * 10 + 0.5 * 5, low = 0.5 * 0 + 0.5 * 5; halfway between.
    EXPECT_FLOAT_EQ(five.GetValue(10, 8, 5, 2, 0), 5);
    // r1 = 0.25: high = 0.25 * 8 + 0.75 * 5; r2 = 1 gives high.
    EXPECT_FLOAT_EQ(five.GetValue(10, 8, 5, 2, 0), 5.75f);

    EXPECT_FALSE(CCVorCV::IsCV({}, {}));
    std::vector<float> lat{0, 1, 1, 0}, lon{0, 0, 1, 1};
    std::vector<float> latR(lat.rbegin(), lat.rend()), lonR(lon.rbegin(), lon.rend());
    // Reversing a ring flips its turn. The test fixes that the two answers differ, not which of
    // them is true.
    EXPECT_NE(CCVorCV::IsCV(lat, lon), CCVorCV::IsCV(latR, lonR));

    DoubleVector3 v = DoubleVector3(Vector3{3, 0, 4}) + DoubleVector3(0, 0, 0);
    EXPECT_EQ(v.normalized(), DoubleVector3(0.6, 0, 0.8));
    // A zero vector has no direction and 0 / 0 gives NaN, so a caller that may pass one has to
    // expect it.
    EXPECT_TRUE(std::isnan(DoubleVector3::zero().normalized().x));
    EXPECT_EQ(DoubleVector3Extensions::ToSingleVector(v), Vector3(3, 0, 4));
    EXPECT_TRUE(DoubleVector3Extensions::AreEqualToTolerance(v, {3.05, -0.05, 3.95}, 0.1));
    EXPECT_FALSE(DoubleVector3Extensions::EqualToTolerance(1.5, 1.0, 0.5));  // the upper end is open
    EXPECT_TRUE(DoubleVector3Extensions::EqualToTolerance(0.5, 1.0, 0.5));
    EXPECT_EQ(v.ToString(), "3,0,4");
}
