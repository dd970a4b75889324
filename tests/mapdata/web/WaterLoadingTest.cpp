// The water run of the tile loader: packaged, cached and downloaded water
// tiles becoming the map's water area.
#include "mapdata/web/WaterLoadStrategy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "../FixtureWebService.h"
#include "../PackagedCity.h"
#include "../WaterTestData.h"
#include "app/state/LEManager.h"
#include "app/loading/LoadingProgress.h"
#include "engine/log/Log.h"
#include "foundation/geo/GeoTiling.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/water/WaterArea.h"

namespace {

using fixture::Answer;

// Column and row, at zoom 14, of the left tile of the default 2 x 1 grid. The right tile is kTx +
// 1 = 8530, and the tests turn a requested tx back into a tile index by subtracting kTx.
constexpr int64_t kTx = 8529, kTy = 5974;

GeoTile TopLeft() { return GeoTiling().tileForXY(kTx, kTy, 14); }

// Tile (i, 0) of a 2 x 1 grid holds its half of one 7 x 3 lake that crosses
// the tiles' border, so the lake is whole only when both tiles are in.
std::string LakeTile(int i) {
    // Both tiles are mapped from the grid's top left corner, not from their own, so the two
    // rectangles lie in one frame: x 0.5 to 4.0 for tile 0 and 4.0 to 7.5 for tile 1, sharing the
    // edge at 4.0.
    const GeoTile topLeft = TopLeft();
    const WebMercatorMapper mapper(-topLeft.my, topLeft.mx, 14, 4.0f);
    WaterData tile;
    tile.water = {i == 0 ? watertest::Make<OsmPolygon>(mapper, watertest::Rect(0.5f, -0.5f, 4.0f, -3.5f))
                         : watertest::Make<OsmPolygon>(mapper, watertest::Rect(4.0f, -0.5f, 7.5f, -3.5f))};
    // The halves carry different ids, 10 and 11, so the single body the tests expect cannot come
    // from equal ids.
    tile.water[0]->id = 10 + i;
    const std::vector<std::uint8_t> bytes = TileCodec::EncodeMessagePack(&tile);
    return std::string(bytes.begin(), bytes.end());
}

std::string TileName(int64_t tx, int64_t ty) {
    return "tile_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z14";
}

class WaterLoadingTest : public fixture::UserFolderFixture {
protected:
    // The base set-up runs first because the paths here are built from its user folder.
    void SetUp() override {
        UserFolderFixture::SetUp();
        MessagePackOptions::InstallDefault();
        LoadingProgress::Reset();
        // The loading text test compares stages with language keys rather than translated text.
        // The switch is static, so TearDown turns it off again for later tests.
        LEManager::debugShowKey = true;
        // A data folder that has BuiltinMaps but no tile in it, so a run given this path has to
        // use the cache or the network.
        empty = user + "/data";
        std::filesystem::create_directories(empty + "/BuiltinMaps");
    }
    void TearDown() override {
        LEManager::debugShowKey = false;
        UserFolderFixture::TearDown();
    }

    // What one run leaves behind. The area stays null both before the end and after an end without
    // an area; the count of ends tells the two apart.
    struct Run {
        std::shared_ptr<WaterLoadStrategy> strategy;
        std::shared_ptr<DataLoaderAsync> loader;
        int ends = 0;
        std::shared_ptr<WaterArea> area;
    };

    // Starts a water run of a w x h grid at (tx, ty) reading packaged tiles
    // from dataDir; the end action records what it is given.
    std::shared_ptr<Run> Start(std::shared_ptr<WaterLoadStrategy> strategy, const std::string& dataDir, int w = 2,
                               int h = 1, int64_t tx = kTx, int64_t ty = kTy) {
        auto run = std::make_shared<Run>();
        // The end action is stored in the strategy, which the run itself owns, so capturing the
        // shared pointer would make a cycle that is never freed. The raw pointer is valid only
        // while the caller keeps the returned run.
        Run* raw = run.get();
        strategy->actionOnEnd = [raw](std::shared_ptr<WaterArea> area) {
            ++raw->ends;
            raw->area = std::move(area);
        };
        // The strategy and the loader each hold their own copy of the two folders, and both are
        // filled before the run starts.
        strategy->persistentDataPath = user;
        strategy->streamingAssetsPath = dataDir;
        run->strategy = strategy;
        run->loader = std::make_shared<DataLoaderAsync>(w, h, GeoTiling().tileForXY(tx, ty, 14), strategy, true);
        run->loader->persistentDataPath = user;
        run->loader->streamingAssetsPath = dataDir;
        auto client = std::make_shared<WebServiceManagerAsync>();
        client->InitializeAddresses(service.Settings(), true);
        run->loader->downloader = DataDownloaderAsync::Create(user, client);
        // Every random pick gives 0, so a run does not vary from one execution to the next.
        run->loader->downloader->randomBelow = [](int) { return 0; };
        // This must come last: the runner takes the first step at once, and tests whose tiles are
        // all on disk expect IsDone without advancing a frame.
        runner.Start(run->loader->Load());
        return run;
    }
    // Steps frames until the loader is done, then waits for the network to fall idle, so that no
    // request is still running when a test reads the records and cache files.
    std::shared_ptr<Run> Load(const std::string& dataDir) {
        auto run = Start(std::make_shared<WaterLoadStrategy>(nullptr, false), dataDir);
        EXPECT_TRUE(FramesUntil([&] { return run->loader->IsDone; }));
        EXPECT_TRUE(engine::net::WaitIdle(5));
        return run;
    }
    // For i = 1 this gives Maps/water_tile_tx8530_ty5974_z14_v1.0.bytes under the user folder.
    std::string CacheFile(int i) const { return user + "/Maps/water_" + TileName(kTx + i, kTy) + "_v1.0.bytes"; }
    // The storage host's path for the same tile; for i = 1 it is water/8530-5974-14.bytes.
    static std::string StaticPath(int i) { return "water/" + std::to_string(kTx + i) + "-" + std::to_string(kTy) + "-14.bytes"; }

    // No content delivery host, one storage host (st0) and one generator (gen0), so a tile not on
    // disk is looked for in storage and then asked of the generator.
    fixture::WebService service{0, 1, 1};
    std::string empty;
};

TEST_F(WaterLoadingTest, PackagedCitiesGetTheirWaterWithoutAnyRequest) {
    for (const PackagedGrid& c : PackagedGrids()) {
        SCOPED_TRACE(c.city);
        auto strategy = std::make_shared<WaterLoadStrategy>(nullptr, false);
        strategy->streamingAssetsPath = CONTROLROOM_DATA_DIR;
        // Every file name is checked before the run, so a misnamed tile stops the test here with
        // its reason instead of showing up later as an unexpected request.
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i)
                ASSERT_TRUE(std::filesystem::exists(strategy->FilePathBuiltin(GeoTiling().tileForXY(c.tx + i, c.ty + j, c.zoom))))
                    << "the packaged name is the one the loader reads";
        engine::LogCapture log;
        auto run = Start(strategy, CONTROLROOM_DATA_DIR, c.w, c.h, c.tx, c.ty);
        EXPECT_TRUE(run->loader->IsDone) << "every packaged tile decodes in the first step";
        EXPECT_EQ(run->strategy->loadedData->analyticsLabel, "fromDiskWater");
        EXPECT_EQ(run->ends, 1);
        ASSERT_TRUE(run->area);
        EXPECT_TRUE(run->area->IsValid());
        // The records are not cleared between cities, so this covers all the cities loaded so far.
        EXPECT_TRUE(service.Requests().empty());
        EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
        EXPECT_TRUE(std::filesystem::is_empty(user + "/Maps")) << "packaged tiles are not cached";
    }
}

TEST_F(WaterLoadingTest, DownloadedTilesAreCachedAsReceivedAndThenReadFromDisk) {
    service.SetContent([](const fixture::Recorded& r) -> std::optional<std::string> {
        // The path is tested first because params.at throws when a parameter is absent. For the
        // two tiles, tx 8529 gives half 0 and tx 8530 gives half 1.
        if (r.path != "WaterTile" || r.params.at("zoom") != "14") return std::nullopt;
        return LakeTile(std::stoi(r.params.at("tx")) - static_cast<int>(kTx));
    });
    // With storage missing every tile, each one has to come from the generator.
    service.Switch("st0", Answer::NotFound);
    auto first = Load(empty);
    EXPECT_EQ(first->strategy->loadedData->analyticsLabel, "fromServerWater");
    ASSERT_EQ(first->ends, 1);
    ASSERT_TRUE(first->area);
    EXPECT_EQ(first->area->waterDistrictPolygons.size(), 1u) << "the halves of the lake are one body";
    // The comparison is byte for byte, so a cache that decoded and re-encoded the tile differently
    // would fail.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(fixture::ReadBytes(CacheFile(i)), LakeTile(i)) << i;
    // A set, because the order of the two tiles' requests does not matter here, only that storage
    // was asked for both.
    std::set<std::string> storage;
    for (const auto& r : service.Requests())
        if (r.host == "st0") storage.insert(r.path);
    EXPECT_EQ(storage, (std::set<std::string>{StaticPath(0), StaticPath(1)}));

    service.ClearRecords();
    // This is a new strategy and loader, so the cache files are all that carries over from the
    // first run.
    auto second = Load(empty);
    EXPECT_EQ(second->strategy->loadedData->analyticsLabel, "fromDiskWater");
    EXPECT_TRUE(service.Requests().empty()) << "cached tiles need no request";
    ASSERT_TRUE(second->area);
    EXPECT_EQ(second->area->waterDistrictPolygons.size(), 1u);
}

TEST_F(WaterLoadingTest, ATileThatDoesNotDecodeIsAFailedAttemptAndIsNeverCached) {
    service.Put(StaticPath(0), LakeTile(0));
    service.Put(StaticPath(1), "not a water tile");
    std::atomic<int> asked{0};
    service.SetContent([&](const fixture::Recorded& r) -> std::optional<std::string> {
        if (r.path != "WaterTile") return std::nullopt;
        ++asked;
        return LakeTile(1);
    });
    // The storage answers the damaged copy first and nothing on the second
    // attempt, when the generator gives the good one.
    service.SwitchNth(StaticPath(1), 1, Answer::NotFound);
    auto run = Load(empty);
    EXPECT_EQ(run->ends, 1);
    // A tile counts only once it has decoded; counting the damaged answer as well would give 3.
    EXPECT_EQ(run->strategy->LoadedTiles(), 2);
    EXPECT_EQ(fixture::ReadBytes(CacheFile(1)), LakeTile(1)) << "only the good copy is cached";
    // Tile 0 comes from storage, and the first attempt at tile 1 ends with the damaged storage
    // answer. Only the second attempt, after the 404, reaches the generator.
    EXPECT_EQ(asked.load(), 1);
    int attempts = 0;
    for (const auto& r : service.Requests()) attempts += r.host == "st0" && r.path == StaticPath(1);
    EXPECT_EQ(attempts, 2) << "the damaged answer was retried";
    ASSERT_TRUE(run->area);
    EXPECT_EQ(run->area->waterDistrictPolygons.size(), 1u);
}

// A water area whose construction fails.
class FailingArea : public WaterLoadStrategy {
public:
    FailingArea() : WaterLoadStrategy(nullptr, false) {}

protected:
    // Throws in the last stage, after the tiles have decoded, so the test sees a failed build and
    // not a failed load.
    std::shared_ptr<WaterArea> BuildArea(std::vector<std::shared_ptr<WaterData>>, std::shared_ptr<const WebMercatorMapper>,
                                         float, float) override {
        throw std::runtime_error("water polygons broken");
    }
};

TEST_F(WaterLoadingTest, AnAreaThatCannotBeBuiltEndsTheRunWithNone) {
    // Both tiles are put in the cache beforehand, so the run needs no network and reaches
    // BuildArea within Start. Each temporary stream closes at the end of its statement, so the
    // bytes are on disk before loading begins. An ofstream creates no folders, so Maps must
    // already exist.
    for (int i = 0; i < 2; ++i) std::ofstream(CacheFile(i), std::ios::binary) << LakeTile(i);
    engine::LogCapture log;
    auto run = Start(std::make_shared<FailingArea>(), empty);
    ASSERT_TRUE(run->loader->IsDone);
    EXPECT_EQ(run->ends, 1) << "the map root still hears the end";
    EXPECT_EQ(run->area, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "water polygons broken"));
}

TEST_F(WaterLoadingTest, OnlyDownloadsTakeTheLoadingTextAndOnlyOnceTheCityDataIsIn) {
    const struct {
        bool downloaded;
        float percentBefore;
        // The 41 and 40 rows pin the limit: at 40 percent the city's own text still stands, and
        // above it a downloaded tile may replace it. A tile from disk leaves the text alone even
        // at 60.
        bool shown;
    } cases[] = {{true, 41, true}, {true, 40, false}, {false, 60, false}, {true, 90, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "downloaded " << c.downloaded << " at " << c.percentBefore);
        LoadingProgress::Reset();
        LoadingProgress::SetProgress("city data", c.percentBefore);
        // A new strategy for each case starts the count afresh, so the one tile processed out of 4
        // reads as [1/4].
        WaterLoadStrategy strategy(nullptr, false);
        strategy.ProcessData(LakeTile(0), 0, 0, c.downloaded, 4);
        EXPECT_EQ(LoadingProgress::Stage(), c.shown ? "text.descriptions.downloading_water_tile [1/4]" : "city data");
        EXPECT_FLOAT_EQ(LoadingProgress::Percent(), c.percentBefore) << "water reports no percentage";
    }
    WaterLoadStrategy strategy(nullptr, false);
    EXPECT_THROW(strategy.ProcessData("garbage", 0, 0, true, 4), std::exception);
    EXPECT_EQ(strategy.LoadedTiles(), 0);
    // The last tile is one column and one row beyond the 2 x 1 grid. With both flags false the
    // label says that nothing was loaded.
    strategy.OnLoadingEnd(false, false, TopLeft(), GeoTiling().tileForXY(kTx + 2, kTy + 1, 14));
    EXPECT_EQ(LoadingProgress::Stage(), "text.descriptions.processing_water_tile");
    EXPECT_EQ(strategy.loadedData->analyticsLabel, "nothingWasLoadedWater");

    // The stages above were compared as keys, which would match even without a translation, so the
    // shipped English table is checked separately.
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    for (const char* key : {"text.descriptions.downloading_water_tile", "text.descriptions.processing_water_tile"}) {
        // This has to stop the test on a missing key, since reading an absent key from a const
        // json object is undefined.
        ASSERT_TRUE(table.contains(key)) << key;
        EXPECT_FALSE(table[key].get<std::string>().empty()) << key;
    }
}

}  // namespace
