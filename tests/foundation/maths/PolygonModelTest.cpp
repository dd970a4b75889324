/*
 * Tests polygons built as a ring of points with nested sub-polygons, from area and containment to
 * offsetting and union through the clipping conversions. Sub-polygons are shared objects, while
 * bounds are stored values that need Calculate after a child was changed from outside. Containment
 * follows the odd-even rule over the nested rings, so winding does not matter there, but it does
 * matter for signed area, edge normals and holes during an offset. The last test compares
 * containment with a separate winding-number check on random rings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "foundation/maths/ClippingAddOns.h"
#include "foundation/maths/Polygon.h"

using engine::Vector2;

namespace {

// The corners run counter-clockwise from the lower left, so edge 0 is the bottom side and the
// signed area is positive.
Polygon::Ptr Square(float lo, float hi) { return Polygon::PolygonWithPoints({{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}); }

// Square 0-10 holding 2-8, which holds 4-6.
Polygon::Ptr Nested() {
    // The three rings wind the same way. A non-zero winding rule would call the gap between 2 and
    // 4 inside, the odd-even rule does not, so this shape tells the two apart.
    auto outer = Square(0, 10), middle = Square(2, 8);
    middle->AddPolygon(Square(4, 6));
    outer->AddPolygon(middle);
    return outer;
}

}  // namespace

TEST(Polygon, UnitSquareAndItsReverse) {
    auto ccw = Polygon::PolygonWithPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    auto cw = Polygon::PolygonWithPoints({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_FLOAT_EQ(ccw->area(), 1);
    EXPECT_EQ(ccw->winding(), Polygon::Winding::CCW);
    EXPECT_EQ(ccw->centroid(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(ccw->bounds(), engine::Rect(0, 0, 1, 1));
    // The sign of the area carries the winding: the same unit square listed clockwise gives -1,
    // and absArea drops the sign.
    EXPECT_FLOAT_EQ(cw->area(), -1);
    EXPECT_EQ(cw->winding(), Polygon::Winding::CW);
    EXPECT_TRUE(cw->isCW());
    EXPECT_FLOAT_EQ(cw->absArea(), 1);
}

TEST(Polygon, NestedRingsContainmentWalksAndCopy) {
    auto p = Nested();
    EXPECT_EQ(p->bounds(), engine::Rect(0, 0, 10, 10));
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Counting the rings round each point: (1, 5) has one, (5, 5) has three and (3, 5) has two.
    // Odd means inside.
    for (Case c : {Case{{1, 5}, true}, Case{{5, 5}, true}, Case{{3, 5}, false}, Case{{11, 5}, false}})
        EXPECT_EQ(p->ContainsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;

    // One level of points against every ring.
    EXPECT_EQ(p->GetAllPoints().size(), 8u);
    // This count also stops after the direct children, 4 + 4. The island's four points are reached
    // by the Enumerate walks below, which give 12.
    EXPECT_EQ(p->pointCountRecursive(), 8);
    int all = 0;
    p->EnumeratePointsRecursive([&](Vector2) { ++all; });
    EXPECT_EQ(all, 12);
    int edges = 0;
    p->EnumerateEdgesRecursive([&](const Edge&) { ++edges; });
    EXPECT_EQ(edges, 12);
    EXPECT_EQ(p->GetAllPolygons().size(), 2u);

    // Copy goes one level deep: the hole is a new object, but its own island is left behind.
    auto copy = p->Copy();
    ASSERT_EQ(copy->polygonCount(), 1);
    EXPECT_EQ(copy->Polygons()[0]->polygonCount(), 0);
    EXPECT_NE(copy->Polygons()[0], p->Polygons()[0]);
    EXPECT_FALSE(copy->ContainsPoint({5, 5}));  // without the island the hole is empty
}

TEST(Polygon, SubPolygonsAreSharedAndCyclesRefused) {
    auto outer = Square(0, 10);
    auto hole = Square(2, 8);
    ASSERT_TRUE(outer->AddPolygon(hole));
    hole->Translate({10, 10});  // the parent sees it, its own values wait for Calculate
    EXPECT_EQ(outer->Polygons()[0]->bounds().x, 12);
    EXPECT_EQ(outer->bounds(), engine::Rect(0, 0, 10, 10));
    // Bounds were stored when the hole was added. Calculate takes in the moved hole, now 12 to 18,
    // and the box grows from 10 to 18.
    outer->Calculate();
    EXPECT_EQ(outer->bounds(), engine::Rect(0, 0, 18, 18));

    // The hole is already inside outer, so adding outer to it would close a loop and a walk down
    // the tree would not end. Refusal is a false result and leaves the child list as it was.
    EXPECT_FALSE(hole->AddPolygon(outer));
    EXPECT_FALSE(outer->AddPolygon(outer));
    EXPECT_FALSE(outer->AddPolygon(nullptr));
    EXPECT_EQ(hole->polygonCount(), 0);
}

TEST(Polygon, EmptyRingGivesNoPolygon) {
    EXPECT_EQ(Polygon::PolygonWithPoints(std::span<const Vector2>{}), nullptr);
}

TEST(Polygon, DeepNestingIsWalkedWithoutRecursion) {
    // Far deeper than a recursive walk's stack would allow under the sanitizers.
    auto root = Square(0, 1);
    // A plain pointer is enough for the tip, as each ring is kept alive by its parent after next
    // goes out of scope.
    Polygon* tip = root.get();
    for (int i = 0; i < 100000; ++i) {
        auto next = Polygon::PolygonWithPoints({{0, 0}, {1, 0}, {0, 1}});
        tip->AddPolygon(next);
        tip = next.get();
    }
    int rings = 0;
    root->EnumeratePolygonsRecusrive([&](const Polygon&) { ++rings; });
    EXPECT_EQ(rings, 100001);
    // Moving the root has to reach the same depth, and so does freeing the chain when the test
    // ends.
    root->Translate({1, 0});
    EXPECT_EQ(root->bounds().x, 1);
}

TEST(Polygon, TransformsAndEdges) {
    auto p = Polygon::PolygonWithPoints({{2, 2}, {6, 2}, {6, 4}, {2, 4}});
    p->Scale({1, 1});
    EXPECT_EQ(p->points()[1], Vector2(6, 2));
    // The box centre is (4, 3), so the first point (2, 2) moves to (-2, -1). Scaling then takes
    // the third point from (2, 1) to (4, 3).
    p->AlignCentered();
    EXPECT_EQ(p->points()[0], Vector2(-2, -1));
    p->Scale({2, 3});
    EXPECT_EQ(p->points()[2], Vector2(4, 3));

    // The last edge wraps round: it runs from point 3 back to point 0.
    Edge e = p->edge(3);
    EXPECT_EQ(e.b(), p->points()[0]);
    EXPECT_EQ(e.nextEdge().index(), 0);
    EXPECT_EQ(p->vertex(0).previousVertex().index(), 3);
    // An edge is a view of its polygon, so setting its end writes into the ring, here to point 0.
    e.SetB({-5, -5});
    EXPECT_EQ(p->points()[0], Vector2(-5, -5));
    // Edges of a counter-clockwise ring have normals pointing inside.
    auto sq = Square(0, 1);
    EXPECT_EQ(sq->edge(0).normal(), Vector2(0, 1));
    // The two edges at this corner have the normals (0, 1) and (1, 0); the vertex normal is their
    // sum brought to length 1.
    Vector2 n = sq->vertex(0).normal();
    EXPECT_NEAR(n.x, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-6);
}

TEST(Polygon, RotatedConstructionAndForwardIntersection) {
    // The angle is in degrees and turns counter-clockwise about the origin, which takes (1, 0) to
    // (0, 1).
    auto r = Polygon::PolygonWithPoints({{1, 0}}, 90);
    EXPECT_NEAR(r->points()[0].x, 0, 1e-6);
    EXPECT_NEAR(r->points()[0].y, 1, 1e-6);
    EXPECT_EQ(Polygon::PolygonWithPoints({{1, 0}}, 360)->points()[0], Vector2(1, 0));

    // A bow tie: edge 0 crosses edge 2.
    auto bow = Polygon::PolygonWithPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}});
    // The start value of hit is replaced by the crossed edge. Edge 1 meets edge 0 at their common
    // point (2, 2), but such a neighbour is not reported.
    Edge hit = bow->edge(0);
    Vector2 point;
    EXPECT_TRUE(bow->edge(0).ForwardIntersection(hit, point, false));
    EXPECT_EQ(hit.index(), 2);
    EXPECT_EQ(point, Vector2(1, 1));
    EXPECT_FALSE(Square(0, 1)->edge(0).ForwardIntersection(hit, point, true));
}

TEST(Polygon, OffsetAndUnion) {
    auto bar = Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, 1}, {0, 1}});
    // An inset of 0.6 from both long sides needs 1.2 of height and the bar has 1, so nothing is
    // left.
    EXPECT_EQ(bar->OffsetPolygon(-0.6f), nullptr);
    // At or below a third of the larger side the polygon is shrunk away.
    EXPECT_EQ(bar->OffsetPolygon(-10.0f / 3), nullptr);
    EXPECT_EQ(bar->OffsetPolygon(-100), nullptr);

    auto grown = bar->OffsetPolygon(1);
    ASSERT_NE(grown, nullptr);
    // The ring comes back clockwise although the input was counter-clockwise. Callers that depend
    // on winding or on the sign of the area have to allow for that.
    EXPECT_TRUE(grown->isCW());
    // Growing by 1 on each side makes 12 by 3. The full 36 shows that the corners stay sharp.
    EXPECT_NEAR(grown->absArea(), 12 * 3, 1e-3);
    EXPECT_EQ(grown->bounds(), engine::Rect(-1, -1, 12, 3));

    auto shrunk = Square(0, 10)->OffsetPolygon(-1);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_NEAR(shrunk->area(), -64, 1e-3);

    auto rounded = Square(0, 10)->RoundedOffsetPolygon(1);
    ASSERT_NE(rounded, nullptr);
    // The square gives 100, the four side strips 4 * 10 and the four quarter circles together pi.
    // The tolerance covers arcs made of short straight pieces.
    EXPECT_NEAR(rounded->absArea(), 100 + 40 + 3.14159f, 0.05);
    ASSERT_NE(Square(0, 10)->SimplifiedAndRoundedOffsetPolygon(1), nullptr);

    // A hole wound opposite to its ring comes back as a sub-polygon.
    auto holed = Square(0, 10);
    // These points run clockwise against the counter-clockwise square. The offset narrows the hole
    // from 4 to 3, so (5, 5) still falls in it.
    holed->AddPolygon(Polygon::PolygonWithPoints({{3, 3}, {3, 7}, {7, 7}, {7, 3}}));
    auto offset = holed->OffsetPolygon(0.5f);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->polygonCount(), 1);
    EXPECT_FALSE(offset->ContainsPoint({5, 5}));

    // Union: overlapping rings merge, rings inside the own ring cut holes (even-odd).
    auto two = Square(0, 2);
    two->AddPolygon(Polygon::PolygonWithPoints({{1, 1}, {3, 1}, {3, 3}, {1, 3}}));
    auto merged = two->UnionPolygon();
    ASSERT_NE(merged, nullptr);
    // Two squares of area 4 share a 1 by 1 corner: 4 + 4 - 1 = 7.
    EXPECT_NEAR(merged->absArea(), 7, 1e-3);
    int calls = 0;
    auto viaFunc = two->UnionPolygon([&](std::vector<Vector2> pts) {
        ++calls;
        return pts;
    });
    ASSERT_NE(viaFunc, nullptr);
    // The function receives the points of one ring at a time: once for the outer ring and once for
    // each sub-polygon.
    EXPECT_EQ(calls, 1 + viaFunc->polygonCount());
}

TEST(Polygon, NonFiniteCoordinatesAreRefusedBeforeClipping) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // The value 3e38 is finite, but far beyond the range of a 64-bit integer, and converting such
    // a float is undefined in C++. It is therefore refused like infinity and NaN.
    for (Vector2 bad : {Vector2{inf, 0}, Vector2{0, nan}, Vector2{3e38f, 0}}) {
        auto p = Polygon::PolygonWithPoints({{0, 0}, {1, 0}, bad, {0, 1}});
        EXPECT_EQ(p->OffsetPolygon(0.1f), nullptr);
        EXPECT_EQ(p->UnionPolygon(), nullptr);
        EXPECT_FALSE(ClippingAddOns::ClippingPath(*p, 1000).has_value());
    }
}

TEST(ClippingAddOns, ConversionsReverseTheRingAndTruncate) {
    auto p = Polygon::PolygonWithPoints({{0.5f, -0.5f}, {1.25f, 0}, {0, 2}});
    auto path = ClippingAddOns::ClippingPath(*p, 2);
    ASSERT_TRUE(path);
    // The path keeps the order of the points; the reversal happens on the way back. With scale 2,
    // 1.25 becomes 2.5 and is cut to 2, so it returns as 1.
    EXPECT_EQ(*path, (ClipPath{{1, -1}, {2, 0}, {0, 4}}));
    auto back = ClippingAddOns::PolygonFromClippingPath(*path, 2);
    EXPECT_EQ(back->points(), (std::vector<Vector2>{{0, 2}, {1, 0}, {0.5f, -0.5f}}));
    EXPECT_EQ(ClippingAddOns::PolygonFromClippingPaths({}, 1), nullptr);
    // The first path becomes the outer ring and the second one its sub-polygon.
    auto two = ClippingAddOns::PolygonFromClippingPaths({*path, *path}, 1);
    EXPECT_EQ(two->polygonCount(), 1);
}

// Containment against an independent winding-number test on random simple
// (star-shaped) polygons, at points not close to any edge.
TEST(Polygon, ContainmentAgreesWithWindingNumber) {
    // The fixed seed repeats the engine's sequence, but the standard leaves the distribution's
    // mapping to the library. The final count is therefore a lower bound, not an exact number.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(0, 1);
    auto winding = [](const std::vector<Vector2>& ring, Vector2 p) {
        int w = 0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
            float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // An upward edge with the point on its left adds one, a downward edge with the point
            // on its right takes one away. Including just one end in y keeps a vertex at the
            // point's height from being counted twice.
            if (a.y <= p.y && b.y > p.y && cross > 0) ++w;
            if (a.y > p.y && b.y <= p.y && cross < 0) --w;
        }
        return w != 0;
    };
    auto distanceToRing = [](const std::vector<Vector2>& ring, Vector2 p) {
        float best = 1e30f;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            Vector2 a = ring[i], d = ring[(i + 1) % ring.size()] - a;
            float t = std::clamp(Vector2::Dot(p - a, d) / Vector2::Dot(d, d), 0.0f, 1.0f);
            best = std::min(best, (a + d * t - p).Magnitude());
        }
        return best;
    };
    int checked = 0;
    for (int round = 0; round < 200; ++round) {
        const int n = 3 + static_cast<int>(unit(rng) * 20);
        std::vector<Vector2> ring;
        const bool clockwise = round % 2;
        for (int i = 0; i < n; ++i) {
            // Each angle moves by less than half a step, so the order round the origin holds and
            // the ring cannot cross itself. Even for a triangle the gap stays below 1.5 / 3 of a
            // turn, which keeps the origin inside.
            float angle = (i + 0.5f * unit(rng)) / n * 2 * engine::kPi * (clockwise ? -1 : 1);
            float radius = 1 + 9 * unit(rng);
            ring.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        auto polygon = Polygon::PolygonWithPoints(ring);
        for (int k = 0; k < 50; ++k) {
            Vector2 p{unit(rng) * 24 - 12, unit(rng) * 24 - 12};
            // This close to an edge, rounding alone can make two correct methods disagree.
            if (distanceToRing(ring, p) < 1e-3f) continue;
            ASSERT_EQ(polygon->ContainsPoint(p), winding(ring, p)) << "round " << round << " point " << p.x << ","
                                                                   << p.y;
            ++checked;
        }
    }
    // There are 200 * 50 = 10000 tries; the bound makes sure that the skip above does not empty
    // the test.
    EXPECT_GT(checked, 9000);
}
