/*
 * Tests the merging of map tiles into one city record. Shapes are joined list by list with repeats
 * dropped, and fire grids are laid side by side by tile position; a problem with a grid costs
 * grids but not shapes. The same merge also runs as a routine that fills a record supplied by the
 * caller. Merged maps enter a static registry and the merge touches the global game config, so the
 * first fixture sets up folders for each test and empties the registry afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "mapdata/tiles/CityDataParser.h"
#include "../TileSamples.h"

namespace {

using tilesamples::Building;
using tilesamples::Grid;
using tilesamples::Poi;
using tilesamples::Road;

std::shared_ptr<CityData> Tile(int localX, int localY, std::shared_ptr<MinigridData> grid) {
    auto tile = std::make_shared<CityData>();
    tile->localX = localX;
    tile->localY = localY;
    tile->minigridData = std::move(grid);
    return tile;
}

class CityDataParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cr-merge-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer and not a literal.
        user = mkdtemp(pattern.data());
        // The lambda holds its own copy of the path, so it does not depend on the fixture object
        // still being there.
        const std::string folder = user;
        Config::Environment().userDataFolder = [folder] { return folder; };
        Config::Environment().dataFolder = [] { return std::string(CONTROLROOM_DATA_DIR); };
        // Differs from the 3 expected after a merge, so that check can pass only if the value
        // really changes.
        DevSection<GameConfig>().maxDistanceFromTargetToFindPath = 11;
    }
    void TearDown() override {
        CityData::CleanStatic();
        std::filesystem::remove_all(user);
    }
    std::string user;
};

TEST_F(CityDataParserTest, ShapesOfAllTilesAreKeptOnceTheEarliestCopyFirst) {
    auto a = Tile(0, 0, nullptr);
    auto b = Tile(1, 0, nullptr);
    auto roadA = Road(42), roadB = Road(42);
    auto buildingA = Building(7), buildingB = Building(7);
    // Id 42 comes from both tiles as two objects. Of the six entries four remain, 42, 1, one null
    // and 2, so a null is treated like a value that is kept once.
    a->highways = {roadA, Road(1), nullptr};
    b->highways = {roadB, nullptr, Road(2)};
    a->buildings = {buildingA};
    b->buildings = {buildingB, Building(9)};
    auto site = std::make_shared<OsmPolygon>();
    site->id = 7;  // a construction area shares the id of a building: other list, kept
    b->constructionAreas = {site};
    // For points the building flag belongs to the identity. Point 5 appears with both flags and
    // stays twice, point 6 appears twice alike and stays once, which leaves 3 of 4.
    a->poi = {Poi(5, true), Poi(6, false)};
    b->poi = {Poi(5, false), Poi(6, false)};

    engine::LogCapture log;
    auto merged = CityDataParser::merge({a, b, nullptr});
    EXPECT_EQ(merged->highways, (std::vector<std::shared_ptr<OsmRoute>>{roadA, a->highways[1], nullptr, b->highways[2]}))
        << "first occurrence in its place, one empty entry";
    EXPECT_EQ(merged->buildings, (std::vector<std::shared_ptr<OsmBuilding>>{buildingA, b->buildings[1]}));
    EXPECT_EQ(merged->constructionAreas.size(), 1u);
    ASSERT_EQ(merged->poi.size(), 3u) << "a point with another building flag is another point";
    EXPECT_EQ(merged->poi[0], a->poi[0]);
    EXPECT_EQ(merged->poi[1], a->poi[1]);
    EXPECT_EQ(merged->poi[2], b->poi[0]);
    EXPECT_EQ(merged->localX, 0);
    EXPECT_TRUE(merged->intersectingAreas.empty());
    EXPECT_EQ(merged->minigridData, nullptr) << "no tile has a fire grid";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CityDataParser merge - "));
    EXPECT_EQ(CityData::AllCityData().back(), merged) << "the merged map is registered";
    EXPECT_FLOAT_EQ(DevSection<GameConfig>().maxDistanceFromTargetToFindPath, 3);
}

TEST_F(CityDataParserTest, FireGridsJoinAtTheirGridPositions) {
    {
        // The fuel cells of a sample grid hold base + 10 x row + column. The second tile starts at
        // column 3, so merged cell [1][5] is its [1][2]: 100 + 10 + 2 = 112.
        auto merged = CityDataParser::merge({Tile(0, 0, Grid(4, 2, 3, 0)), Tile(1, 0, Grid(4, 2, 3, 100))});
        ASSERT_NE(merged->minigridData, nullptr);
        const MinigridData& g = *merged->minigridData;
        EXPECT_EQ(g.resolution, 4);
        ASSERT_EQ(g.fireFuel.size(), 2u);
        ASSERT_EQ(g.fireFuel[0].size(), 6u);
        EXPECT_EQ(g.fireFuel[1][5], 112) << "the second tile's row 1, column 2";
        EXPECT_EQ(g.fireFuel[1][2], 12);
        EXPECT_EQ(g.fireInitEnergy[1][5], -112.0 / 3);
        EXPECT_EQ(g.hasWater[1][5], 1);
    }
    {
        // Tiles (0,0) and (1,1) of a 2 x 2 grid: the other blocks stay zero.
        auto merged = CityDataParser::merge({Tile(0, 0, Grid(4, 2, 3, 1)), Tile(1, 1, Grid(4, 2, 3, 1))});
        const auto& fuel = merged->minigridData->fireFuel;
        // Two tile positions in each direction with blocks of 2 x 3 cells make 4 rows of 6. localX
        // moves a block by columns and localY by rows, so tile (1, 1) starts at [2][3].
        ASSERT_EQ(fuel.size(), 4u);
        ASSERT_EQ(fuel[0].size(), 6u);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(fuel[r][c + 3], 0) << "block of (1,0)";
                EXPECT_EQ(fuel[r + 2][c], 0) << "block of (0,1)";
                EXPECT_EQ(fuel[r + 2][c + 3], 1 + r * 10 + c);
            }
    }
}

TEST_F(CityDataParserTest, MismatchedFireGridsGiveNoGridAndTheShapesStillMerge) {
    auto withRoad = [](std::shared_ptr<CityData> tile) {
        // Gives each tile a road with its own id, 1 or 2 here, so none is dropped as a repeat and
        // the merged count equals the number of tiles.
        tile->highways = {Road(tile->localX + 1)};
        return tile;
    };
    auto ragged = Grid(4, 2, 3, 0);
    ragged->fireFuel[1].resize(7);  // one long row would write past the merged row
    auto noWater = Grid(4, 2, 3, 0);
    noWater->hasWater.clear();
    struct Case {
        const char* name;
        CityDataParser::TileList tiles;
        const char* warning;  // none: no warning
        bool hasGrid;
        std::size_t times = 1;  // once per refused grid
    } cases[] = {
        {"resolutions 10 and 20", {withRoad(Tile(0, 0, Grid(10, 2, 3, 0))), withRoad(Tile(1, 0, Grid(20, 2, 3, 0)))},
         "Minigrid tiles does not match in size (min:10, max:20)", false},
        {"one tile without a grid", {withRoad(Tile(0, 0, Grid(4, 2, 3, 0))), withRoad(Tile(1, 0, nullptr))}, nullptr,
         false},
        {"empty list", {}, "Minigrid tiles does not match in size (min:2147483647, max:-2147483648)", false},
        {"more rows than the first tile",
         {withRoad(Tile(0, 0, Grid(4, 2, 3, 0))), withRoad(Tile(1, 0, Grid(4, 5, 3, 0)))},
         "Minigrid tiles does not match in size (min:2, max:5)", true, 3},
        {"a longer row", {withRoad(Tile(0, 0, Grid(4, 2, 3, 0))), withRoad(Tile(1, 0, ragged))},
         "Minigrid tiles does not match in size (min:3, max:7)", true},
        {"a tile without a water grid", {withRoad(Tile(0, 0, Grid(4, 2, 3, 0))), withRoad(Tile(1, 0, noWater))},
         "Cannot merge null array - aborting", true},
        {"the first tile without a water grid", {withRoad(Tile(0, 0, noWater)), withRoad(Tile(1, 0, Grid(4, 2, 3, 0)))},
         "Cannot merge null init array - aborting", true},
    };
    // Unequal resolutions, a tile without a grid and an empty list leave no grid record at all,
    // while a size or null problem inside one layer keeps the record. The numbers for the empty
    // list are the start values of a min and max search that met no tile. Uneven row counts hit
    // fuel, energy and water alike, hence three warnings.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto merged = CityDataParser::merge(c.tiles);
        EXPECT_EQ(merged->highways.size(), c.tiles.size());
        if (c.warning)
            EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>(c.times, c.warning));
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        EXPECT_EQ(merged->minigridData != nullptr, c.hasGrid);
    }
    // Where only one grid of the three is refused, the others are still joined.
    auto merged = CityDataParser::merge({Tile(0, 0, Grid(4, 2, 3, 0)), Tile(1, 0, ragged)});
    // Only the fuel layer was spoiled, by its row of 7 cells, so fuel comes out empty while water
    // has its 2 rows.
    EXPECT_TRUE(merged->minigridData->fireFuel.empty());
    EXPECT_EQ(merged->minigridData->hasWater.size(), 2u);
}

class CityDataParserRoutineTest : public engine::testing::EngineFixture {};

TEST_F(CityDataParserRoutineTest, RoutineFillsTheGivenRecordOnItsThirdStep) {
    // This tile is passed twice below, so its second copy is all repeats: two roads and one
    // building remain.
    auto a = Tile(0, 0, Grid(4, 1, 1, 0));
    a->highways = {Road(1), Road(2)};
    a->buildings = {Building(3)};
    auto result = std::make_shared<CityData>();
    engine::LogCapture log;
    // This form returns a routine and not a record. The caller steps it until Done and then finds
    // the merge in the record passed in, whose roads stay empty through steps 1 and 2.
    engine::Routine routine = CityDataParser::merge(CityDataParser::TileList{a, a}, result);
    int steps = 0;
    while (!routine.Done()) {
        routine.Step();
        ++steps;
        if (steps < 3) {
            EXPECT_TRUE(result->highways.empty());
        }
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(result->highways.size(), 2u);
    EXPECT_EQ(result->minigridData->fireFuel.size(), 1u);
    EXPECT_EQ(result->minigridData->fireFuel[0].size(), 1u) << "both tiles at (0, 0)";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "!!!!!rezult.highways.Length!!!!!=2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "rezult.buildings.Length=1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "rezult.allConstructionAreas.Length=0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "rezult.poi.Length=0"));
}

}  // namespace
