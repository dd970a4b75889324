/*
 * Loads whole grids of city tiles and checks which source each tile came from, what was cached and
 * how the tiles were merged. DataLoaderAsync looks at packaged files first, then the disk cache,
 * then the web, while DataLoaderRoutine prefers the cache to packaged files. The fixture keeps
 * packaged data and cache in one user folder and lets the web service build tiles from their
 * coordinates, so the expected bytes can be computed again with TileBytes. The analytics label and
 * the recorded requests then show the path taken.
 */
#include "mapdata/web/DataLoaderAsync.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../FixtureWebService.h"
#include "../PackagedCity.h"
#include "../TileSamples.h"
#include "app/loading/LoadingProgress.h"
#include "engine/log/Log.h"
#include "mapdata/web/DataLoadStrategy.h"
#include "mapdata/web/DataLoaderRoutine.h"
#include "mapdata/tiles/TileCodec.h"

namespace {

using fixture::Answer;

constexpr int64_t kTx = 8529, kTy = 5974;

// The tile at grid position (i, j): its own road and building, and road 1
// that every tile shares.
std::string TileBytes(int i, int j, DataFormat format = DataFormat::MSGPACK) {
    // Ids follow from the grid position: tile (2, 1) has road 112 and building 512. They stay
    // distinct while i is below 10, which lets the tests count merged objects and tell the tiles
    // apart.
    auto tile = std::make_shared<CityData>();
    tile->highways = {tilesamples::Road(1), tilesamples::Road(100 + 10 * j + i)};
    tile->buildings = {tilesamples::Building(500 + 10 * j + i)};
    if (format == DataFormat::JSON) return TileCodec::EncodeJson(tile.get());
    std::vector<std::uint8_t> bytes = TileCodec::EncodeMessagePack(tile.get());
    return std::string(bytes.begin(), bytes.end());
}

class TileLoadingTest : public fixture::UserFolderFixture {
protected:
    void SetUp() override {
        UserFolderFixture::SetUp();
        MessagePackOptions::InstallDefault();
        LoadingProgress::Reset();
        data = user + "/data";
        std::filesystem::create_directories(data + "/BuiltinMaps");
        // Turns the requested coordinates back into a grid position, so tx 8531 is i = 2. Other
        // paths, such as the storage names, have no content here.
        service.SetContent([](const fixture::Recorded& r) -> std::optional<std::string> {
            if (r.path != "CityDataTileSlim") return std::nullopt;
            return TileBytes(std::stoi(r.params.at("tx")) - kTx, std::stoi(r.params.at("ty")) - kTy);
        });
    }
    // Starts the loader's grid, reading packaged tiles from dataDir.
    std::shared_ptr<LoadedData<CityData>> Start(DataLoaderAsync& loader, DataFormat format, const std::string& dataDir) {
        // Strategy, paths and downloader are set before the routine starts, since its first step
        // already uses them. The loader is taken by reference and must outlive the routine. The
        // result is filled as the loading goes on, so it is complete only once the loader is done.
        auto result = std::make_shared<LoadedData<CityData>>();
        auto strategy = std::make_shared<DataLoadStrategy>(format, result);
        strategy->persistentDataPath = user;
        loader.loadingStrategy = strategy;
        loader.persistentDataPath = user;
        loader.streamingAssetsPath = dataDir;
        auto client = std::make_shared<WebServiceManagerAsync>();
        client->InitializeAddresses(service.Settings(), true);
        loader.downloader = DataDownloaderAsync::Create(user, client);
        runner.Start(loader.Load());
        return result;
    }
    // Runs a 3 x 2 grid at (kTx, kTy) to its end.
    std::shared_ptr<LoadedData<CityData>> Load(DataFormat format = DataFormat::MSGPACK) {
        DataLoaderAsync loader(3, 2, GeoTile(kTx, kTy, 0, 0, 0, 0, 14), nullptr, false);
        auto result = Start(loader, format, data);
        EXPECT_TRUE(FramesUntil([&] { return loader.IsDone; }));
        // The loader being done does not mean that the network work has ended. Waiting here lets
        // tests read cache files and recorded requests without a race.
        EXPECT_TRUE(engine::net::WaitIdle(5));
        return result;
    }
    // Position (2, 1) gives tile_tx8531_ty5975_z14_v1.0.bytes. The extension separates the
    // formats, so a JSON load does not read MessagePack files.
    std::string CacheFile(int i, int j, const char* ext = "bytes") const {
        return user + "/Maps/tile_tx" + std::to_string(kTx + i) + "_ty" + std::to_string(kTy + j) + "_z14_v1.0." + ext;
    }

    fixture::WebService service{0, 1, 1};
    std::string data;
};

TEST_F(TileLoadingTest, AGridFromTheServerIsCachedAsReceivedMergedAndThenReadFromDisk) {
    // With storage answering not found, each tile needs a second request to the generator: 6 tiles
    // make 12 requests.
    service.Switch("st0", Answer::NotFound);
    auto first = Load();
    EXPECT_EQ(first->analyticsLabel, "fromServer");
    ASSERT_EQ(first->list.size(), 6u);
    ASSERT_TRUE(first->merged);
    // Roads with the same id are merged into one: 6 own roads and the shared road 1 make 7.
    // Buildings have no shared id, so 6 remain.
    EXPECT_EQ(first->merged->highways.size(), 7u) << "the shared road once, and one road per tile";
    EXPECT_EQ(first->merged->buildings.size(), 6u);
    EXPECT_FLOAT_EQ(LoadingProgress::Percent(), 40);
    EXPECT_NE(LoadingProgress::Stage().find("[6/6]"), std::string::npos);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(fixture::ReadBytes(CacheFile(i, j)), TileBytes(i, j)) << i << "," << j;
    const auto asked = service.Requests();
    EXPECT_EQ(asked.size(), 12u) << "storage first for each tile, then the generator";
    EXPECT_EQ(asked[0].path.substr(0, 10), "data_slim/");

    // Forgets the first load's requests, so that an empty record proves the second load used the
    // files the first one left.
    service.ClearRecords();
    auto second = Load();
    EXPECT_EQ(second->analyticsLabel, "fromDisk");
    EXPECT_TRUE(service.Requests().empty()) << "cached tiles need no request";
    ASSERT_EQ(second->list.size(), 6u);
    // The list runs row by row: index 4 in a grid 3 wide is column 1 of row 1.
    EXPECT_EQ(second->list[4]->localX, 1);
    EXPECT_EQ(second->list[4]->localY, 1);
    EXPECT_EQ(second->merged->highways.size(), 7u);
}

TEST_F(TileLoadingTest, PackagedTilesComeBeforeTheCacheAndTheWeb) {
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            std::ofstream(data + "/BuiltinMaps/tile_tx" + std::to_string(kTx + i) + "_ty" + std::to_string(kTy + j) +
                              "_z14_v1.0",
                          std::ios::binary)
                << TileBytes(i, j);
            // The cache holds damaged files on purpose. Reading one would log a warning, as the
            // damaged JSON tile does in the next test, so a clean log shows that packaged files
            // won.
            std::ofstream(CacheFile(i, j), std::ios::binary) << "not a tile";
        }
    engine::LogCapture log;
    auto loaded = Load();
    EXPECT_EQ(loaded->analyticsLabel, "fromDisk");
    EXPECT_TRUE(service.Requests().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "the damaged cache files are never read";
    EXPECT_EQ(loaded->merged->buildings.size(), 6u);
}

TEST_F(TileLoadingTest, DamagedCacheFilesAreDownloadedAgainAndJsonTilesUseTheirOwnExtension) {
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) std::ofstream(CacheFile(i, j, "json"), std::ios::binary) << TileBytes(i, j, DataFormat::JSON);
    // Overwrites one of the six good files just written, so exactly one tile has to be downloaded.
    std::ofstream(CacheFile(2, 1, "json"), std::ios::binary) << "{broken";
    // Replaces the fixture's content, which is MessagePack. The one tile is served under its
    // storage name, so the generator is not needed and st0 is the only host asked.
    service.SetContent([](const fixture::Recorded& r) -> std::optional<std::string> {
        if (r.path == "data_slim/" + std::to_string(kTx + 2) + "-" + std::to_string(kTy + 1) + "-14.json")
            return TileBytes(2, 1, DataFormat::JSON);
        return std::nullopt;
    });
    engine::LogCapture log;
    auto loaded = Load(DataFormat::JSON);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Exception when trying to process data 2 1 - "));
    // The label reflects how the tiles were first found, so a tile fetched again after a decoding
    // error does not turn it into a server label.
    EXPECT_EQ(loaded->analyticsLabel, "fromDisk") << "the re-download leaves the server flag as it was";
    EXPECT_EQ(loaded->list.size(), 6u);
    EXPECT_EQ(service.Hosts(), std::vector<std::string>{"st0"});
    // The downloaded bytes must replace the broken file, or the next load would fail on it again.
    EXPECT_EQ(fixture::ReadBytes(CacheFile(2, 1, "json")), TileBytes(2, 1, DataFormat::JSON));
}

// The characters = and & stay, as they form the pairs. Others that would change the address are
// percent-encoded: # would start a fragment, and / and ? become %2F and %3F, so a filter cannot
// alter the path.
TEST(DataLoadStrategyTest, FiltersAddOnlyQueryPairs) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"roads=1&poi=0", "roads=1&poi=0"},
        {"a b", "a%20b"},
        {"x#frag", "x%23frag"},
        {"../?q", "..%2F%3Fq"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(DataLoadStrategy::QuerySafe(in), out) << in;
}

}  // namespace

namespace {

// Has no behaviour of its own. The routine loader needs a component to run its routines on.
class RoutineHost : public engine::Component {};

TEST_F(TileLoadingTest, RoutineLoaderPrefersTheCacheToPackagedTilesAndDownloadsTheRest) {
    // Packaged copies of row 0 carry building 9000 + i; the cache copy of (0, 0)
    // is the ordinary tile; row 1 is on the server only.
    for (int i = 0; i < 3; ++i) {
        auto packaged = std::make_shared<CityData>();
        packaged->buildings = {tilesamples::Building(9000 + i)};
        std::vector<std::uint8_t> bytes = TileCodec::EncodeMessagePack(packaged.get());
        std::ofstream(data + "/BuiltinMaps/tile_tx" + std::to_string(kTx + i) + "_ty" + std::to_string(kTy) + "_z14_v1.0",
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::ofstream(CacheFile(0, 0), std::ios::binary) << TileBytes(0, 0);
    // Storage has nothing, so the row 1 tiles come from the generator and can be counted by its
    // host name below.
    service.Switch("st0", Answer::NotFound);

    auto host = engine::GameObject::Create("MapRoot");
    RoutineHost* owner = host->AddComponent<RoutineHost>();
    auto client = std::make_shared<WebServiceManagerRoutines>();
    client->InitializeAddresses(service.Settings(), true);
    auto downloader = std::make_shared<DataDownloader>(DataFormat::MSGPACK, client);
    downloader->persistentDataPath = user;
    DataLoaderRoutine loader(owner, 3, 2, GeoTile(kTx, kTy, 0, 0, 0, 0, 14), DataFormat::MSGPACK, downloader);
    loader.persistentDataPath = user;
    loader.streamingAssetsPath = data;
    auto result = std::make_shared<LoadedData<CityData>>();
    engine::RoutineHandle run = owner->StartRoutine(loader.Load(result));
    // Waits on the handle of the outer routine, as this loader is started directly on the
    // component and not through the fixture's runner.
    ASSERT_TRUE(FramesUntil([&] { return !run.IsRunning(); }));

    EXPECT_EQ(result->analyticsLabel, "fromDiskAndServer");
    ASSERT_EQ(result->list.size(), 6u);
    // Three sources can be told apart by building id: 500 is the cache copy of (0, 0), 9001 the
    // packaged (1, 0), and row 1 has 510 to 512 from the server.
    EXPECT_EQ(result->list[0]->buildings.at(0)->id, 500) << "the cache copy, not the packaged one";
    EXPECT_EQ(result->list[1]->buildings.at(0)->id, 9001);
    ASSERT_TRUE(result->merged);
    EXPECT_EQ(result->merged->buildings.size(), 6u);
    EXPECT_LE(downloader->RunningRequests, 0);
    std::vector<std::string> rows;
    for (const auto& r : service.Requests())
        if (r.host == "gen0") rows.push_back(r.params.at("ty"));
    // Three generator requests, each for row 1, show that no tile of row 0 was asked for although
    // its packaged copies differ from the server's.
    EXPECT_EQ(rows, std::vector<std::string>(3, std::to_string(kTy + 1)));
    EXPECT_EQ(fixture::ReadBytes(CacheFile(1, 1)), TileBytes(1, 1));
}

}  // namespace

namespace {

TEST_F(TileLoadingTest, PackagedCitiesLoadWithoutAnyRequest) {
    for (const PackagedGrid& c : PackagedGrids()) {
        SCOPED_TRACE(c.city);
        // Both cities are packaged: a tile gone from the data is a fault, not a skip.
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i)
                ASSERT_TRUE(std::filesystem::exists(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/tile_tx" +
                                                    std::to_string(c.tx + i) + "_ty" + std::to_string(c.ty + j) +
                                                    "_z14_v1.0"))
                    << i << "," << j << " is not packaged";
        DataLoaderAsync loader(c.w, c.h, GeoTile(c.tx, c.ty, 0, 0, 0, 0, c.zoom), nullptr, false);
        engine::LogCapture log;
        // Reads the real packaged data in place of the test folder, while the cache path still
        // points to the user folder.
        auto result = Start(loader, DataFormat::MSGPACK, CONTROLROOM_DATA_DIR);
        // No frame is run between Start and this check, so the loader must finish within the step
        // that Start itself makes. Work put off to a later frame would fail here.
        EXPECT_TRUE(loader.IsDone) << "every packaged tile decodes in the first step";
        EXPECT_EQ(result->analyticsLabel, "fromDisk");
        EXPECT_EQ(result->list.size(), static_cast<size_t>(c.w * c.h));
        ASSERT_TRUE(result->merged);
        EXPECT_FALSE(result->merged->highways.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        EXPECT_TRUE(service.Requests().empty());
    }
}

}  // namespace
