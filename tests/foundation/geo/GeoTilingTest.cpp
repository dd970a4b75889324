/*
 * Checks the Mercator conversions and the tile numbering built on them. Positions in degrees go
 * through tileForLatLon to a tile that carries its numbers, its corner in metres and in degrees,
 * and its zoom. Rows grow southwards, so the tile's my and lat have the opposite sign to a usual
 * northing and latitude, and the tests negate them before comparing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <cmath>

#include "foundation/geo/GeoTiling.h"
#include "foundation/geo/MercatorProjection.h"

TEST(MercatorProjection, ResolutionsAgreeForEveryZoom) {
    EXPECT_EQ(MercatorProjection::resolution(14), 2445.9849f);
    for (int zoom = 0; zoom <= 20; ++zoom)
        EXPECT_EQ(MercatorProjection::resolution(zoom), MercatorProjection::resolutionOld(zoom)) << zoom;
}

TEST(MercatorProjection, ConversionsAndScaler) {
    MercatorProjection projection;
    EXPECT_NEAR(MercatorProjection::MetersScaler(90), 1000.0f, 0.5f);  // the 0.001 floor, not infinity
    // The scaler is one over the cosine of the latitude: the cosine of 60 degrees is 0.5, which
    // gives 2.
    EXPECT_NEAR(MercatorProjection::MetersScaler(60), 2.0f, 1e-5f);
    EXPECT_EQ(MercatorProjection::metersToLon(20037508), 180.0f);
    // Floats near 20 million are 2 apart, so this tolerance allows two steps of rounding.
    EXPECT_NEAR(projection.projLonToMeters(180), 20037508.0f, 4.0f);
    // A northing back to its latitude, and a south-growing value to the mirrored one.
    float north = projection.projLatToMeters(43.73f);
    EXPECT_NEAR(MercatorProjection::metersToLat(north), 43.73f, 1e-3f);
    EXPECT_NEAR(MercatorProjection::metersToLat(-north), -43.73f, 1e-3f);
    // The Mercator northing of a pole is infinite, so a finite result here needs a bound on the
    // latitude.
    EXPECT_TRUE(std::isfinite(projection.projLatToMeters(90)));
}

TEST(MercatorProjection, PositionText) {
    struct Case {
        float lat, lon;
        const char* text;
    };
    // Minutes are cut off, not rounded: 0.23 * 60 = 13.8 prints as 13. The float nearest 151.2
    // lies just below it, so its minutes come to 11.99 and print as 11. The sign turns into a
    // letter, and zero counts as N and E.
    for (Case c : {Case{40.5f, -3.75f, "40°30'N 3°45'W"}, Case{52.23f, 21.01f, "52°13'N 21°0'E"},
                   Case{-33.87f, 151.2f, "33°52'S 151°11'E"}, Case{0, 0, "0°0'N 0°0'E"}})
        EXPECT_EQ(MercatorProjection::LatLonToString(c.lat, c.lon), c.text);
}

TEST(GeoTiling, TileOfAPosition) {
    GeoTiling tiling;
    // Zoom 14 has 2^14 = 16384 tiles along each axis, so the corner of tile 8192 falls exactly on
    // the centre of the map.
    GeoTile origin = tiling.tileForLatLon(0, 0, 14);
    EXPECT_EQ(origin.tx, 8192);
    EXPECT_EQ(origin.ty, 8192);
    EXPECT_EQ(origin.mx, 0);
    EXPECT_EQ(origin.my, 0);
    EXPECT_EQ(origin.lat, 0);
    EXPECT_EQ(origin.lon, 0);
    EXPECT_EQ(origin.zoom, 14);

    // Monaco: northern hemisphere, so my and lat are negative; -lat is the northern edge.
    GeoTile monaco = tiling.tileForLatLon(43.7384f, 7.4246f, 14);
    EXPECT_EQ(monaco.tx, 8529);
    EXPECT_EQ(monaco.ty, 5974);
    EXPECT_LT(monaco.my, 0);
    EXPECT_LT(monaco.lat, 0);
    EXPECT_GE(-monaco.lat, 43.7384f);
    // Together with the check above, this puts the latitude between the tile's northern edge and
    // that of the next row south.
    EXPECT_LT(-tiling.startLat(monaco.ty + 1, 14), 43.7384f);
    EXPECT_LE(monaco.lon, 7.4246f);
    EXPECT_GT(tiling.startLon(monaco.tx + 1, 14), 7.4246f);

    // Zoom 0 has a single column, so every longitude lands in it.
    for (float lon : {-179.0f, 0.0f, 179.0f}) EXPECT_EQ(tiling.tileForLatLon(10, lon, 0).tx, 0);
}

TEST(GeoTiling, PositionsOutsideTheWorldGiveEdgeTilesNotUndefinedNumbers) {
    GeoTiling tiling;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The edge tiles come from the code under test and serve as the expected values below; the
    // check that north.ty is 0 ties one of them to a fixed number.
    const GeoTile north = tiling.tileForLatLon(85.0511f, 0, 14);
    const GeoTile south = tiling.tileForLatLon(-85.0511f, 0, 14);
    const GeoTile west = tiling.tileForLatLon(0, -180, 14);
    const GeoTile east = tiling.tileForLatLon(0, 180, 14);
    const struct {
        float lat, lon;
        std::int64_t tx, ty;
    } cases[] = {
        {90, 0, 8192, north.ty},        {1e9f, 0, 8192, north.ty},   {inf, 0, 8192, north.ty},
        {-90, 0, 8192, south.ty},       {-inf, 0, 8192, south.ty},   {nan, 0, 8192, 8192},
        {0, 1e23f, east.tx, 8192},      {0, -1e23f, west.tx, 8192},  {0, inf, east.tx, 8192},
        {0, nan, 8192, 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
        const GeoTile t = tiling.tileForLatLon(c.lat, c.lon, 14);
        EXPECT_EQ(t.tx, c.tx);
        EXPECT_EQ(t.ty, c.ty);
    }
    EXPECT_EQ(north.ty, 0);
    EXPECT_EQ(tiling.lat2tile(-1e9f, 14), south.ty);
    EXPECT_EQ(tiling.tileForLatLon(0, 0, 200).zoom, 200) << "the tile keeps its zoom; only the numbers are bounded";
}

TEST(GeoTiling, TileNames) {
    GeoTiling tiling;
    EXPECT_EQ(tiling.tileForXY(8192, 5461, 14).ToString(), "tile_tx8192_ty5461_z14");
    GeoTile t = tiling.tileForXY(8192, 5461, 14);
    EXPECT_EQ(t.mx, 0);
    // The row lies north of the equator, so my is negative, about -6,680,000 metres.
    EXPECT_EQ(t.my, MercatorProjection::resolution(14) * 5461 - 20037508);
}
