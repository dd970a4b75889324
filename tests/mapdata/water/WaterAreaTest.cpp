// The water area from synthetic water tiles: bodies, islands, markers,
// beaches and rivers handed to their sets, and the limits on tile polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/config/Config.h"
#include "engine/log/Log.h"
#include "foundation/maths/Math2d.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/water/WaterArea.h"
#include "../WaterTestData.h"

using namespace watertest;

namespace {

constexpr float kMapSize = 40;  // a 10 x 10 grid of 4-unit tiles

// Builds a water area from hand-made tiles. The lakes lie at x from 0 to 40 and y from 0 down to
// -40, so a rectangle's top edge has the larger y.
class WaterAreaTest : public WaterFixture {
protected:
    std::shared_ptr<WaterData> Tile(const std::vector<std::vector<Vector2>>& lakes) {
        auto tile = std::make_shared<WaterData>();
        for (const auto& lake : lakes) tile->water.push_back(Make<OsmPolygon>(*mapper, lake));
        return tile;
    }
    std::shared_ptr<OsmPOI> Marker(Vector2 at, std::string name, std::string type) {
        auto marker = Make<OsmPOI>(*mapper, {at});
        marker->name = std::move(name);
        marker->type = std::move(type);
        return marker;
    }
    // The tiles are moved into the area, but they are shared pointers, so a test that keeps its
    // own can still look at a tile afterwards.
    WaterArea Build(std::vector<std::shared_ptr<WaterData>> tiles, bool hadWater = false) {
        return WaterArea(std::move(tiles), mapper, hadWater, kMapSize, kMapSize);
    }
};

// The second argument of Square is an area, not a side length: the squares of 8 and 30 come back
// with those areas, in falling order.
TEST_F(WaterAreaTest, SeparateLakesGiveOneSetEachLargestFirst) {
    // The smaller lake comes first in the tile and on a second tile.
    auto area = Build({Tile({Square({10, -30}, 8)}), Tile({Square({25, -15}, 30)})});
    ASSERT_TRUE(area.IsValid());
    ASSERT_EQ(area.waterDistrictPolygons.size(), 2u);
    EXPECT_NEAR(area.waterDistrictPolygons[0]->Water->absArea(), 30, 0.1);
    EXPECT_NEAR(area.waterDistrictPolygons[1]->Water->absArea(), 8, 0.1);
    EXPECT_NEAR(area.TotalAreaOfWater(), 38, 0.2);
    auto total = area.GetTotalPolygon();
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->ContainsPoint({25, -15}));
    EXPECT_TRUE(total->ContainsPoint({10, -30}));
    // Compares pointers, not shapes: the second call must return the very object made by the
    // first.
    EXPECT_EQ(area.GetTotalPolygon(), total) << "made once";
}

TEST_F(WaterAreaTest, IslandsAboveTheSmallRingLimitStayAsHoles) {
    auto tile = Tile({Rect(5, -5, 25, -25)});
    // The list of holes is itself behind a shared pointer, so a vector is put there before
    // anything is pushed through it. The shapes are then copied in by value.
    tile->water[0]->holes = std::make_shared<std::vector<OsmShape>>();
    tile->water[0]->holes->push_back(*Make<OsmShape>(*mapper, Square({10, -10}, 0.5f)));
    tile->water[0]->holes->push_back(*Make<OsmShape>(*mapper, Square({20, -20}, 0.005f)));
    auto area = Build({tile});
    ASSERT_EQ(area.waterDistrictPolygons.size(), 1u);
    const auto& water = *area.waterDistrictPolygons[0]->Water;
    // The polygons nested in a water polygon are its holes. The island of 0.005 is dropped and its
    // place counts as water, as the last check shows.
    ASSERT_EQ(water.polygonCount(), 1) << "only the larger island is a hole";
    EXPECT_NEAR(water.Polygons()[0]->absArea(), 0.5, 0.02);
    EXPECT_FALSE(water.ContainsPoint({10, -10}));
    EXPECT_TRUE(water.ContainsPoint({20, -20}));
}

TEST_F(WaterAreaTest, WaterOfNeighbouringTilesMergesAndKeepsTheirIslands) {
    // The same lake cut by two tiles with an overlap, the island on the second tile.
    auto west = Tile({Rect(5, -5, 21, -25)});
    auto east = Tile({Rect(19, -5, 35, -25)});
    east->water[0]->holes = std::make_shared<std::vector<OsmShape>>();
    east->water[0]->holes->push_back(*Make<OsmShape>(*mapper, Square({30, -15}, 2)));
    auto area = Build({west, east});
    ASSERT_EQ(area.waterDistrictPolygons.size(), 1u);
    // Each half is 16 x 20 = 320 and the overlap is 2 x 20 = 40, so the union is 320 + 320 - 40 =
    // 600, less the island of 2.
    EXPECT_NEAR(area.waterDistrictPolygons[0]->Water->absArea(), 600 - 2, 0.5);
    // x = 20 lies in both halves (19 to 21). A merge that cancelled doubly covered ground would
    // leave a hole here.
    EXPECT_TRUE(area.waterDistrictPolygons[0]->Water->ContainsPoint({20, -15})) << "the overlap is water";
    EXPECT_FALSE(area.waterDistrictPolygons[0]->Water->ContainsPoint({30, -15}));
}

// The limit holds for each body, not for the sum: 5 and 4 are both refused though together they
// make 9, while a single lake of 8 is kept in the first test. The hadWater flag does not change
// this.
TEST_F(WaterAreaTest, NoBodyAboveTheMinimumAreaKeepsNoWater) {
    for (bool hadWater : {false, true}) {
        auto area = Build({Tile({Square({10, -10}, 5), Square({30, -30}, 4)})}, hadWater);
        EXPECT_FALSE(area.IsValid()) << hadWater;
        EXPECT_EQ(area.TotalAreaOfWater(), 0);
        EXPECT_EQ(area.GetTotalPolygon(), nullptr);
    }
    // A null entry in the tile list is passed over just like a tile with empty lists.
    EXPECT_FALSE(Build({std::make_shared<WaterData>(), nullptr}).IsValid()) << "tiles without water";
}

TEST_F(WaterAreaTest, MarkersGoToTheBodyHoldingThemAndNameIt) {
    auto first = Tile({Square({10, -10}, 40)});
    // "Lac" is listed in the first tile but lies in the water of the second, so markers are
    // matched against the bodies of all tiles. "Nowhere" lies in neither lake.
    first->poi = {Marker({10, -10}, "Port Hercule", "water"), Marker({30, -30}, "Lac", "lake"),
                  Marker({38, -2}, "Nowhere", "lake")};
    auto dry = std::make_shared<WaterData>();
    dry->poi = {Marker({10, -10}, "Dry", "lake")};  // a tile without water polygons is not read
    auto second = Tile({Square({30, -30}, 36)});
    auto area = Build({first, dry, second});
    // The order is fixed by area, 40 before 36, which lets the checks below use the index.
    ASSERT_EQ(area.waterDistrictPolygons.size(), 2u);
    EXPECT_EQ(area.waterDistrictPolygons[0]->Name, "Port Hercule");
    EXPECT_EQ(area.waterDistrictPolygons[1]->Name, "Lac");
    EXPECT_EQ(area.waterDistrictPolygons[0]->poiMarkers.size(), 1u);
    // World coordinates still empty show that the marker of the dry tile was never processed,
    // although it lies inside the first lake.
    EXPECT_TRUE(dry->poi[0]->worldCoordinates.empty());
}

TEST_F(WaterAreaTest, BeachNearTwoBodiesGoesToTheFirst) {
    // The gap runs from 19.9 to 20.2, so the beach at 20.05 is 0.15 from either shore. The left
    // body is the larger, about 298 against 147, and so comes first.
    auto tile = Tile({Rect(5, -5, 19.9f, -25), Rect(20.2f, -5, 30, -20)});
    auto beach = Make<OsmPOI>(*mapper, {{20.05f, -10}});
    auto far = Make<OsmPOI>(*mapper, {{35, -35}});
    tile->beaches = {beach, far, beach};
    auto area = Build({tile});
    ASSERT_EQ(area.waterDistrictPolygons.size(), 2u);
    ASSERT_EQ(area.waterDistrictPolygons[0]->Beaches.size(), 1u) << "a repeated beach is kept once";
    // The set holds the same beach object as the tile, not a copy.
    EXPECT_EQ(area.waterDistrictPolygons[0]->Beaches[0], beach);
    EXPECT_TRUE(area.waterDistrictPolygons[1]->Beaches.empty());
    // The far beach is near neither body, and it is not kept in the area's own list either.
    EXPECT_TRUE(area.beaches.empty());
}

TEST_F(WaterAreaTest, RiversGoOnlyToBodiesWithDeepWater) {
    // A wide lake and a narrow channel (no deep water); the lines come in from the north.
    auto tile = Tile({Rect(5, -5, 25, -25), Rect(30, -5, 30.5f, -35)});
    auto toLake = Make<OsmNamedPolygon>(*mapper, {{15, 2}, {15, -3}, {15, -10}});
    auto toChannel = Make<OsmNamedPolygon>(*mapper, {{30.25f, -6}, {30.25f, -20}});
    tile->rivers = {toLake, toChannel, toLake};
    auto area = Build({tile});
    ASSERT_EQ(area.waterDistrictPolygons.size(), 2u);
    const auto& lake = *area.waterDistrictPolygons[0];
    const auto& channel = *area.waterDistrictPolygons[1];
    EXPECT_EQ(channel.DeepWater, nullptr);
    EXPECT_TRUE(channel.Rivers.empty());
    ASSERT_EQ(lake.Rivers.size(), 1u) << "a repeated line is read once";
    // Its last point lies in the water, its first does not: trimmed to the start and the points inside.
    EXPECT_EQ(lake.Rivers[0]->StartingPart->OsmRiver->worldCoordinates.size(), 2u);
    // Deep water is what is left of the lake's 400 away from the shore. More than 300 means a
    // strip of less than about 1.34 on each side, since 17.32 squared is 300.
    EXPECT_GT(area.TotalAreaOfDeepWater(), 300);
}

TEST_F(WaterAreaTest, SeaGoesToTheBodyHoldingIt) {
    auto tile = Tile({Rect(2, -2, 38, -38)});
    tile->sea = {Make<OsmPolygon>(*mapper, Rect(5, -5, 35, -35))};
    auto area = Build({tile});
    ASSERT_EQ(area.waterDistrictPolygons.size(), 1u);
    const auto& sea = area.waterDistrictPolygons[0]->SeaPolygon;
    ASSERT_TRUE(sea);
    // The sea is 30 x 30, and 1.5 comes off every side: 30 - 2 x 1.5 = 27.
    EXPECT_NEAR(sea->absArea(), 27 * 27, 1.0) << "shrunk by 1.5";
}

TEST_F(WaterAreaTest, UnusableTilePolygonsAreSkippedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first ring has only two points and encloses nothing; the second is a good lake of 10 x
    // 10 that must survive its bad neighbours.
    auto tile = Tile({{{1, -1}, {2, -2}}, Rect(5, -5, 15, -15)});
    auto broken = Make<OsmPolygon>(*mapper, Rect(20, -20, 30, -30));
    // The value is spoiled after the polygon is made, so only the reading of the tile meets it.
    // One bad coordinate rules out the whole ring.
    broken->x[1] = nan;
    tile->water.push_back(broken);
    // The capture has to exist before the area is built, because the warnings are logged during
    // construction.
    engine::LogCapture log;
    auto area = Build({tile});
    ASSERT_EQ(area.waterDistrictPolygons.size(), 1u);
    EXPECT_NEAR(area.waterDistrictPolygons[0]->Water->absArea(), 100, 0.5);
    const auto warnings = log.Messages(engine::LogLevel::Warning);
    // One warning for the two-point ring and one for the ring with the NaN.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& m) { return m.find("skipped") != std::string::npos; }),
              2);
}

TEST_F(WaterAreaTest, AnOverlongRingIsSimplifiedBeforeItIsUsed) {
    // A circle of 150,000 points: too many for the later quadratic steps.
    std::vector<Vector2> circle;
    // With a circumference of about 62.8, neighbouring points are only about 0.0004 apart, so
    // thinning can remove nearly all of them without changing the shape much.
    const int n = 150000;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / n;
        circle.push_back({20 + 10 * std::cos(a), -20 + 10 * std::sin(a)});
    }
    engine::LogCapture log;
    auto area = Build({Tile({circle})});
    ASSERT_EQ(area.waterDistrictPolygons.size(), 1u);
    // The area of a circle of radius 10 is 314.16; the simplified ring may differ from it by about
    // one percent.
    EXPECT_NEAR(area.waterDistrictPolygons[0]->Water->absArea(), 314.16, 3);
    EXPECT_LE(area.waterDistrictPolygons[0]->Water->pointCount(), static_cast<int>(WaterDataReader::kMaxRingPoints));
    const auto warnings = log.Messages(engine::LogLevel::Warning);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& m) { return m.find("simplified") != std::string::npos; }));
}

TEST_F(WaterAreaTest, AFuzzedZigZagRingIsReadInLinearTime) {
    // One ring of 100001 points, each split of the curve simplification
    // peeling a single point: the reduction used to take minutes.
    std::ifstream in(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/water-zigzag-ring-100001-points.bytes",
                     std::ios::binary);
    // The extra brackets around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MessagePackOptions::InstallDefault();
    auto tile = TileCodec::DecodeWaterTile(bytes);
    ASSERT_TRUE(tile.ok()) << tile.error;
    ASSERT_EQ(tile.record->water.size(), 1u);
    // Makes sure the stored ring is still over the limit; a shorter one would not reach the
    // reduction under test.
    ASSERT_GT(tile.record->water[0]->x.size(), WaterDataReader::kMaxRingPoints);
    engine::LogCapture log;
    auto area = WaterArea({tile.record}, mapper, false, kMapSize, kMapSize);
    const auto warnings = log.Messages(engine::LogLevel::Warning);
    // Every point is far from the last: no thinning brings it down, so it is skipped.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& m) {
        return m.find("skipped: too many points") != std::string::npos;
    }));
    // The skipped ring was the only water in the tile, so no body is left.
    EXPECT_FALSE(area.IsValid());
}

TEST(RingReduction, SpacingKeepsEveryLeftOutPointNearAKeptOne) {
    std::vector<Vector2> zigzag;
    for (int i = 0; i < 2000; ++i) zigzag.push_back({i * 0.01f, (i % 2) * 0.005f});
    const auto kept = Math2d::ReduceBySpacing(zigzag, 0.1f);
    // The points advance by 0.01 in x over a length of about 20, so a spacing of 0.1 keeps roughly
    // 200 of the 2000.
    EXPECT_LT(kept.size(), 250u);
    EXPECT_EQ(kept.front(), zigzag.front());
    for (Vector2 p : zigzag) {
        float nearest = std::numeric_limits<float>::max();
        for (Vector2 k : kept) nearest = std::min(nearest, (p - k).Magnitude());
        // This is the promise of the spacing method: a point is left out only if a kept one lies
        // within the spacing.
        EXPECT_LE(nearest, 0.1f);
    }
    // A zig-zag whose every point matters keeps them all, in one pass.
    std::vector<Vector2> spikes;
    // Neighbours are at least 1000 apart, far beyond the spacing of 0.5, so none can be left out.
    for (int i = 0; i < 50000; ++i) spikes.push_back({static_cast<float>(i), (i % 2) * 1000.0f});
    EXPECT_EQ(Math2d::ReduceBySpacing(spikes, 0.5f).size(), spikes.size());
    // The curve simplification of the same spikes runs out of its budget and
    // keeps what it did not search: every point stays within the tolerance.
    const auto simplified = Math2d::SimplifyCurvePoints(spikes, 0.5f);
    EXPECT_EQ(simplified.size(), spikes.size());
}

}  // namespace
