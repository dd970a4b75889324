/*
 * Checks area sums and random points taken from a triangulation whose indices run over the outer
 * points first and then on into the hole points. The random draws come from a stream passed in by
 * the caller, so scripted values give exact points.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"
#include "mapdata/poi/PolygonArea.h"

using engine::Vector3;

TEST(PolygonArea, AreasOfTriangulationsWithHoles) {
    OsmPolygon poly;
    poly.id = 77;
    poly.worldCoordinates = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    poly.tri = {0, 1, 2, 9};  // a trailing incomplete group is ignored
    EXPECT_FLOAT_EQ(PolygonArea::polygonArea(poly), 2);

    poly.holes = std::make_shared<std::vector<OsmShape>>(1);
    (*poly.holes)[0].worldCoordinates = {{0, 0, 2}};
    // Index 3 is one past the three outer points, so it names the first hole point; triangle 0, 2,
    // 3 adds another 2.
    poly.tri = {0, 1, 2, 0, 2, 3};
    EXPECT_FLOAT_EQ(PolygonArea::polygonArea(poly), 4);
    EXPECT_EQ(PolygonArea::pointAtIndex(poly, 3), Vector3(0, 0, 2));

    // A broken triangle is logged and left out.
    poly.tri = {0, 1, 2, 0, 2, 8};
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(PolygonArea::polygonArea(poly), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find point in triangulation for 77"));

    OsmPolygon noHoles;
    noHoles.id = 5;
    try {
        PolygonArea::pointAtIndex(noHoles, 0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot find point in triangulation (no holes) for 5");
    }
}

TEST(PolygonArea, RandomPointsFollowTheStream) {
    std::vector<float> draws{0.5f, 0.5f};
    std::size_t next = 0;
    FloatStream stream = [&] { return draws.at(next++); };
    Vector3 p = PolygonArea::randomFromTriangle({0, 0, 0}, {4, 0, 0}, {0, 0, 4}, stream);
    EXPECT_EQ(p, Vector3(1, 0, 2));  // p1 + 0.5 (p3 - p1) + 0.25 (p2 - p1)

    // Two triangles of areas 8 and 2: a draw of 0.9 (target 9) lands in the second.
    std::vector<Vector3> pts{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {10, 0, 0}, {12, 0, 0}, {10, 0, 2}};
    std::vector<int> tri{0, 1, 2, 3, 4, 5};
    // A point takes three draws, the first to choose its triangle: 0.1 gives target 1 in the
    // first, and 1.0 gives 10, the whole area, which must still land in the second.
    draws = {0.9f, 0, 0, 0.1f, 0, 0, 1.0f, 0, 0};
    next = 0;
    auto points = PolygonArea::randomFromArea(pts, tri, 3, stream);
    EXPECT_EQ(points, (std::vector<Vector3>{{10, 0, 0}, {0, 0, 0}, {10, 0, 0}}));
    // The nine draws are spent, so another would throw out_of_range; an empty triangulation has to
    // be refused before drawing.
    EXPECT_THROW(PolygonArea::randomFromArea(pts, {}, 1, stream), std::invalid_argument);
}
