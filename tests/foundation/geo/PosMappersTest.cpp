/*
 * Checks the mappers that turn map positions into scene positions, and the height grid that one of
 * them uses. WebMercatorMapper does the basic conversion, with x to the east, z to the north and y
 * up. The shift, scale and elevation mappers wrap another mapper and alter its result, so the
 * tests compare them with the base or with hand-worked numbers. Not every mapper can convert back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/geo/Elevation.h"
#include "foundation/geo/GeoTiling.h"
#include "foundation/geo/PosMappers.h"
#include "foundation/geo/WebMercatorMapper.h"

namespace {
// The side of one zoom 14 tile in Mercator metres, so an offset of kRes moves by exactly one quad
// in the scene.
constexpr float kRes = 2445.9849f;
}

TEST(WebMercatorMapper, MapsMercatorMetresToWorldUnitsAndBack) {
    WebMercatorMapper mapper(5000, 1000, 14, 100);  // northing first
    EXPECT_EQ(mapper.res, kRes);
    // One tile south and one tile east of the origin, at 100 units per tile: x is 100 and z is
    // -100.
    engine::Vector3 v = mapper.toSceneSpace(5000 - kRes, 1000 + kRes, 0);
    EXPECT_NEAR(v.x, 100, 1e-3f);
    EXPECT_EQ(v.y, 0);
    EXPECT_NEAR(v.z, -100, 1e-3f);
    EXPECT_NEAR(mapper.toSceneSpace(0, 1000, kRes).y, 100, 1e-3f);

    engine::Vector2 back = mapper.ToWorldSpace(engine::Vector3{100, 7, -100});
    // The result holds the easting in x, 1000 + 2445.9849, and the northing in y, 5000 -
    // 2445.9849. The height of 7 plays no part.
    EXPECT_NEAR(back.x, 3445.9849f, 1e-3f);
    EXPECT_NEAR(back.y, 2554.0151f, 1e-3f);

    engine::Vector2 p{1234.5f, 4321.0f};
    // The Vector2 overload takes the easting first, unlike the overload with separate numbers,
    // which takes the northing first. Mixing them up swaps the axes.
    engine::Vector2 round = mapper.ToWorldSpace(mapper.toSceneSpace(p));
    EXPECT_NEAR(round.x, p.x, 1e-3f);
    EXPECT_NEAR(round.y, p.y, 1e-3f);
}

TEST(WebMercatorMapper, TopLeftTileCornerIsTheOriginAndTheCityLiesSouthEast) {
    GeoTiling tiling;
    GeoTile topLeft = tiling.tileForLatLon(43.7384f, 7.4246f, 14);
    // my grows southwards, so it is negated to get the northing that the mapper expects.
    WebMercatorMapper mapper(-topLeft.my, topLeft.mx, 14, 4);
    engine::Vector3 corner = mapper.toSceneSpace(-topLeft.my, topLeft.mx, 0);
    EXPECT_NEAR(corner.x, 0, 1e-3f);
    EXPECT_NEAR(corner.z, 0, 1e-3f);
    // The next tile south-east: one quad east and one quad south.
    GeoTile next = tiling.tileForXY(topLeft.tx + 1, topLeft.ty + 1, 14);
    engine::Vector3 v = mapper.toSceneSpace(-next.my, next.mx, 0);
    EXPECT_NEAR(v.x, 4, 1e-3f);
    EXPECT_NEAR(v.z, -4, 1e-3f);

    // The box lists xMin, xMax, yMin, yMax. It reaches one tile east and one tile south of the
    // origin, so in the scene its y range, which holds z values, runs from -100 to 0.
    Bbox tile{1000, 1000 + kRes, 5000 - kRes, 5000};
    Bbox scene = WebMercatorMapper(5000, 1000, 14, 100).WorldBboxToSceneBbox(tile);
    EXPECT_NEAR(scene.xMin, 0, 1e-3f);
    EXPECT_NEAR(scene.xMax, 100, 1e-3f);
    EXPECT_NEAR(scene.yMin, -100, 1e-3f);
    EXPECT_NEAR(scene.yMax, 0, 1e-3f);
}

TEST(PosMappers, DecoratorsAndSimpleMappers) {
    auto base = std::make_shared<WebMercatorMapper>(0, 0, 14, 4);
    ShiftMapper shifted(base, {1, 2, 3});
    engine::Vector3 b = base->toSceneSpace(kRes, kRes, 0);
    engine::Vector3 s = shifted.toSceneSpace(kRes, kRes, 0);
    // The shift is added after the base mapping, in scene units rather than metres.
    EXPECT_EQ(s, b + engine::Vector3(1, 2, 3));
    EXPECT_THROW(shifted.ToWorldSpace({}), NotImplementedException);

    ScaleMapper scaled({1, 3, 1}, base);
    engine::Vector3 sc = scaled.toSceneSpace(kRes, kRes, kRes);
    // A height of kRes becomes 4 units in the base mapper, and the y scale of 3 makes that 12.
    EXPECT_NEAR(sc.y, 12, 1e-4f);
    engine::Vector2 back = scaled.ToWorldSpace(sc);
    EXPECT_NEAR(back.x, kRes, 1e-2f);
    EXPECT_NEAR(back.y, kRes, 1e-2f);

    Wgs84CoordinateMapper wgs(43.7f, 7.4f, 14);
    engine::Vector3 w0 = wgs.toSceneSpace(43.7f, 7.4f, 0);
    EXPECT_NEAR(w0.x, 0, 1e-4f);
    EXPECT_NEAR(w0.z, 0, 1e-4f);
    EXPECT_NEAR(wgs.toSceneSpace(43.7f, 7.4f, kRes).y, 1, 1e-5f);
    EXPECT_GT(wgs.toSceneSpace(43.8f, 7.5f, 0).x, 0);
    EXPECT_THROW(wgs.ToWorldSpace({}), NotImplementedException);

    GeoPosMapper geo(10, 12, 20, 21);  // the latitude span (2) is the larger
    EXPECT_EQ(geo.maxDiff, 2);
    engine::Vector3 g = geo.toSceneSpace(11, 20.5f, 7);
    // Both axes are divided by the larger span, which keeps the shape undistorted: one degree
    // becomes 5 units, so 1 degree of latitude gives x = 5 and 0.5 of longitude gives z = 2.5. The
    // height passes through unscaled.
    EXPECT_EQ(g, engine::Vector3(5, 7, 2.5f));
}

TEST(Elevation, BilinearHeightsOverTheBaseline) {
    Elevation flat({{0, 10}, {20, 30}}, 1);
    struct Case {
        float fx, fy;
        double height;
    };
    // fx runs along a row and fy across the rows, so (0, 1) picks the first value of the second
    // row, 20. The centre is the mean of all four, 60 / 4 = 15.
    for (Case c : {Case{0, 0, 0}, Case{1, 1, 30}, Case{0.5f, 0.5f, 15}, Case{1, 0, 10}, Case{0, 1, 20}})
        EXPECT_NEAR(flat.GetElevationByFraction(c.fx, c.fy), c.height, 1e-6) << c.fx << "," << c.fy;

    Elevation raised({{100, 110, 999}, {120, 130}}, 0.5f);  // shortest row decides the width
    EXPECT_EQ(raised.terrainSamplesX, 2);
    EXPECT_EQ(raised.terrainSamplesY, 2);
    EXPECT_EQ(raised.baseline, 100);
    // The lowest sample kept, 100, is taken off before scaling: (130 - 100) * 0.5 = 15.
    EXPECT_NEAR(raised.GetElevationByFraction(1, 1), 15, 1e-6);

    auto base = std::make_shared<WebMercatorMapper>(0, 0, 14, 1);
    auto grid = std::make_shared<Elevation>(std::vector<std::vector<double>>{{0, 10}, {20, 30}}, 1.0f);
    ElevationMapper lifted(2, 2, base, grid);
    // x = 1 of 2 and z = -2 of 2 (clamped fraction 1): halfway along x on the far row.
    engine::Vector3 v = lifted.toSceneSpace(-2 * kRes, 1 * kRes, 0);
    EXPECT_NEAR(v.y, 25, 1e-3f);
    EXPECT_NEAR(lifted.toSceneSpace(5 * kRes, -5 * kRes, 0).y, 0, 1e-3f);  // clamped to the corner
}
