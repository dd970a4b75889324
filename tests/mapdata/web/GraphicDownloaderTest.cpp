/*
 * Checks how map pictures are judged, retried, limited and written to the cache, and how a
 * packaged bundle is chosen for a tile range. Downloads run as routines that the fixture's runner
 * steps frame by frame, so a test starts them and then calls FramesUntil until its condition
 * holds. Good pictures go to a pending list that is separate from the download and is emptied by
 * UpdateWriteFiles, one file a call. That list and the loaded bundle are static, so both fixtures
 * clean them before and after each test.
 */
#include "mapdata/web/GraphicDownloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "../FixtureWebService.h"
#include "engine/log/Log.h"
#include "mapdata/web/MapBundles.h"
#include "tests/mapdata/PackagedGrid.h"

namespace {

using fixture::Answer;
using Code = WebServiceManager::ResponseCode;

GeoTile Tile(int64_t tx, int64_t ty) { return GeoTile(tx, ty, 0, 0, 0, 0, 14); }

class GraphicDownloaderTest : public fixture::UserFolderFixture {
protected:
    void SetUp() override {
        UserFolderFixture::SetUp();
        // Pending writes are static and outlive the downloader that queued them. Leftovers from
        // another test would change the counts checked here.
        GraphicDownloader::CleanStatic();
    }
    void TearDown() override {
        GraphicDownloader::CleanStatic();
        UserFolderFixture::TearDown();
    }
    // A shader-style downloader on the fixture's generator set, without waits.
    std::unique_ptr<GraphicDownloader> Downloader(const fixture::WebService& service) {
        auto client = std::make_shared<WebServiceManagerRoutines>();
        client->InitializeAddresses(service.Settings(), true);
        auto downloader = std::make_unique<GraphicDownloader>(TileStyle::Quorvane_Shader, client);
        // A draw of zero makes each back-off zero seconds long, so retries follow without a wait.
        downloader->random01 = [] { return 0.0f; };
        return downloader;
    }
    // Builds an answer as if it had come from the web. The texture is set only when the bytes
    // decode, so text such as "not a png" keeps its body but has no texture, and an empty body has
    // neither. A default Response differs again, as it does not get the request created here.
    static WebServiceManagerRoutines::Response Answered(const std::string& body, Code code = Code::PASS) {
        WebServiceManagerRoutines::Response response;
        response.request = std::make_shared<WebServiceManagerRoutines::FinishedRequest>();
        response.request->body = body;
        response.code = code;
        if (!body.empty()) {
            auto texture = std::make_shared<engine::Texture2D>(1, 1);
            if (texture->LoadImage(std::vector<std::uint8_t>(body.begin(), body.end()))) response.request->texture = texture;
        }
        return response;
    }
};

// Each failing case breaks one condition. The 16 by 16 picture with an error code shows that a
// decodable body is not enough, and the 8 by 16 one shows that both sides must be 8 to make the
// placeholder.
TEST_F(GraphicDownloaderTest, APictureIsGoodOnlyWhenItArrivedDecodedAndIsNotThePlaceholder) {
    const struct {
        WebServiceManagerRoutines::Response response;
        bool ok;
        const char* why;
    } cases[] = {
        {Answered(fixture::Png(16, 16)), true, "a real picture"},
        {Answered(fixture::Png(8, 16)), true, "only exactly 8 by 8 is the placeholder"},
        {Answered(fixture::Png(8, 8)), false, "the placeholder"},
        {Answered(fixture::Png(16, 16), Code::INTERNAL_SERVER_ERROR), false, "not PASS"},
        {Answered("not a png"), false, "does not decode"},
        {Answered(""), false, "no bytes"},
        {WebServiceManagerRoutines::Response{}, false, "no attempt"},
    };
    for (const auto& c : cases) EXPECT_EQ(GraphicDownloader::CheckIfTextureIsOk(c.response), c.ok) << c.why;
}

// Bounds are in seconds and grow until the seventh error, then stay at 25.10. The city-tile queue
// has the same first steps but already stops at 8.665 seconds.
TEST_F(GraphicDownloaderTest, BackoffBoundGrowsToItsCapAndTheDrawStaysBelowIt) {
    const struct {
        int errors;
        float bound;
    } cases[] = {{1, 0.28f}, {2, 0.87f}, {3, 2.15f}, {4, 4.55f}, {5, 8.67f}, {6, 15.22f}, {7, 25.10f}, {50, 25.10f}};
    for (const auto& c : cases) {
        // The table is rounded to two decimals, so the tolerance has to be a little more than half
        // of the last digit.
        EXPECT_NEAR(GraphicDownloader::BackoffBound(c.errors), c.bound, 0.006f) << c.errors;
        // The draw scales the bound: 1 gives the whole of it and 0 gives no wait, which is what
        // the fixture's downloader relies on.
        EXPECT_FLOAT_EQ(GraphicDownloader::CalculateBackoff(c.errors, 1.0f), GraphicDownloader::BackoffBound(c.errors));
        EXPECT_FLOAT_EQ(GraphicDownloader::CalculateBackoff(c.errors, 0.0f), 0.0f);
    }
}

// A style sets three names: the web request, the storage folder and the cache file prefix. Shader
// pictures use shader/ and shader_, plain ones use map/ and tile_, so the two styles of one tile
// do not overwrite each other in the cache.
TEST_F(GraphicDownloaderTest, StylesPickTheRequestAndCacheNames) {
    fixture::WebService service(0, 0, 1);
    auto shader = Downloader(service);
    EXPECT_EQ(shader->GetRequestParams(Tile(8529, 5974)), "ShaderTile?tx=8529&ty=5974&zoom=14");
    EXPECT_EQ(shader->GetRequestDir(Tile(8529, 5974)), "shader/8529-5974-14.png");
    EXPECT_EQ(shader->CachePath(Tile(8529, 5974)), user + "/Maps/shader_tx8529_ty5974_z14_v1.0.png");

    engine::LogCapture log;
    GraphicDownloader plain(TileStyle::Quorvane, shader->webServiceManager);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Plain png tiles are deprecated"));
    EXPECT_EQ(plain.GetRequestDir(Tile(1, 2)), "map/1-2-14.png");
    EXPECT_EQ(plain.CachePath(Tile(1, 2)), user + "/Maps/tile_tx1_ty2_z14_v1.0.png");
    // Drops the warning from the plain style. Otherwise the next check would find it and blame the
    // OSM style.
    log.Clear();
    GraphicDownloader osm(TileStyle::OSM, shader->webServiceManager);
    EXPECT_FALSE(log.Contains("deprecated"));
    EXPECT_EQ(osm.GetRequestParams(Tile(1, 2)), "MapTile?tx=1&ty=2&zoom=14");
}

// The first request gets the placeholder, the second a server error and the third the real
// picture. The caller must hear of the last one alone, so three requests lead to one callback.
TEST_F(GraphicDownloaderTest, ThePlaceholderPictureIsRetriedUntilARealOneArrives) {
    fixture::WebService service(0, 0, 1);
    const std::string good = fixture::Png(16, 16);
    service.Put("ShaderTile", good);
    service.SwitchNth("ShaderTile", 0, Answer::Tiny);
    service.SwitchNth("ShaderTile", 1, Answer::ServerError);
    auto downloader = Downloader(service);
    std::vector<WebServiceManagerRoutines::ResponsePtr> answers;
    runner.Start(downloader->DownloadDataQueued(Tile(3, 4), [&](auto r) { answers.push_back(r); }));
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]->request->texture);
    EXPECT_EQ(answers[0]->request->texture->width(), 16);
    EXPECT_EQ(service.Requests().size(), 3u);
    // The slot has to be given back after retries too, or the limit on running downloads would
    // shrink with each tile.
    EXPECT_EQ(downloader->RunningRequests, 0);
    EXPECT_EQ(GraphicDownloader::PendingFileWrites(), 1u) << "only the good picture is cached";
}

TEST_F(GraphicDownloaderTest, AtMost25DownloadsRunAndTheRestWaitForASlot) {
    fixture::WebService service(0, 0, 1);
    const std::string picture = fixture::Png(16, 16);
    // Starts at -1 so that a last tile that is never asked for fails the final check instead of
    // passing as zero. Both numbers are atomic because the content callback may run on another
    // thread than the frames.
    std::atomic<int> done{0}, doneWhenLastAsked{-1};
    service.SetContent([&](const fixture::Recorded& r) -> std::optional<std::string> {
        if (r.params.at("tx") == "25") doneWhenLastAsked = done.load();
        return picture;
    });
    // Holds the first 25 requests open long enough to count them before any has ended.
    service.SetDelay(std::chrono::milliseconds(200));
    auto downloader = Downloader(service);
    int mostRunning = 0;
    // Start runs a routine up to its first wait, so after this loop 25 downloads hold a slot and
    // the one for tx 25 is waiting, without a single frame.
    for (int i = 0; i < 26; ++i) runner.Start(downloader->DownloadDataQueued(Tile(i, 0), [&](auto) { ++done; }));
    EXPECT_EQ(downloader->RunningRequests, 25);
    // The running count is sampled at each check, so a rise above 25 while slots are handed on
    // would be noticed, not just one at the start.
    ASSERT_TRUE(FramesUntil([&] {
        mostRunning = std::max(mostRunning, downloader->RunningRequests);
        return done == 26;
    }));
    EXPECT_EQ(mostRunning, 25);
    EXPECT_EQ(service.Requests().size(), 26u);
    EXPECT_GE(doneWhenLastAsked, 1) << "the 26th download waits until one has ended";
    EXPECT_LE(service.MaxInFlight(), 25);
}

// Pending files are taken from the end of the list. Tiles 0, 1 and 2 are queued in that order, so
// the first call writes tile 2, the second tile 1 and the third tile 0.
TEST_F(GraphicDownloaderTest, CachedPicturesAreWrittenOnePerFrameNewestFirst) {
    fixture::WebService service(0, 0, 1);
    auto downloader = Downloader(service);
    const std::string pictures[] = {"first", "second", "third"};
    // These bodies are not pictures, and they are queued all the same: CacheResponse goes by the
    // presence of bytes and leaves the judging of pictures to the download.
    for (int i = 0; i < 3; ++i) downloader->CacheResponse(Tile(i, 0), Answered(pictures[i]));
    downloader->CacheResponse(Tile(9, 9), Answered(""));
    EXPECT_EQ(GraphicDownloader::PendingFileWrites(), 3u) << "an answer without bytes is not cached";

    auto written = [&] {
        std::vector<bool> exists;
        for (int i = 0; i < 3; ++i) exists.push_back(std::filesystem::exists(downloader->CachePath(Tile(i, 0))));
        return exists;
    };
    GraphicDownloader::UpdateWriteFiles();
    EXPECT_EQ(written(), (std::vector<bool>{false, false, true}));
    GraphicDownloader::UpdateWriteFiles();
    EXPECT_EQ(written(), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(GraphicDownloader::AllFileWrite());
    GraphicDownloader::UpdateWriteFiles();
    EXPECT_TRUE(GraphicDownloader::AllFileWrite());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fixture::ReadBytes(downloader->CachePath(Tile(i, 0))), pictures[i]);
    GraphicDownloader::UpdateWriteFiles();  // nothing queued: nothing happens
}

// A range must fit whole, edges included: 8793 to 8818 is in Berlin's bundle, while starting at
// 8792 or ending at 8819 finds nothing. The table's order matters where bundles overlap. The water
// landing bundle holds 4815 to 4829 and so also 4817 to 4829, yet that range gives frankenstorm,
// which comes first.
TEST(MapBundlesTest, FindsTheFirstBundleThatHoldsTheWholeRange) {
    const struct {
        int sx, sy, ex, ey;
        std::optional<std::string> bundle;
    } cases[] = {
        {8800, 5370, 8810, 5380, "graphictiles.berlin"},
        {8793, 5361, 8818, 5386, "graphictiles.berlin"},
        {8792, 5370, 8810, 5380, std::nullopt},
        {8800, 5370, 8819, 5380, std::nullopt},
        {4817, 6148, 4829, 6165, "graphics.sc_frankenstorm"},
        {4815, 6148, 4829, 6165, "graphics.sc_water_landing"},
        {0, 0, 20000, 20000, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapBundles::FindName(c.sx, c.sy, c.ex, c.ey), c.bundle) << c.sx << ".." << c.ex;
}

class MapBundlesLoadTest : public fixture::UserFolderFixture {
protected:
    void SetUp() override {
        UserFolderFixture::SetUp();
        MapBundles::bundlesFolder = user + "/Bundles";
        // Two empty folders are enough for a bundle to load by name. A bundle in the table without
        // a folder here stands for one that is not packaged.
        std::filesystem::create_directories(user + "/Bundles/graphictiles.berlin");
        std::filesystem::create_directories(user + "/Bundles/graphictiles.warsaw");
        MapBundles::CleanStatic();
        // Zeroed here so that the counts in a test cover its own loads only.
        MapBundles::loadCount = 0;
    }
    void TearDown() override {
        MapBundles::bundlesFolder.clear();
        MapBundles::CleanStatic();
        UserFolderFixture::TearDown();
    }
    // Runs the lookup routine to its end and returns what it left in the response, which is null
    // when nothing was found. It uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function
    // that returns a value.
    std::shared_ptr<MapBundle> Find(int sx, int sy, int ex, int ey) {
        auto result = std::make_shared<engine::RoutineResponse<std::shared_ptr<MapBundle>>>();
        runner.Start(MapBundles::Find(sx, sy, ex, ey, result));
        EXPECT_TRUE(FramesUntil([this] { return runner.RunningCount() == 0; }));
        return result->responseObject;
    }
};

TEST_F(MapBundlesLoadTest, KeepsOneBundleLoadedAndReusesIt) {
    auto berlin = Find(8800, 5370, 8810, 5380);
    ASSERT_TRUE(berlin);
    EXPECT_EQ(berlin->name(), "graphictiles.berlin");
    // Compares pointers, not names: a range inside the kept bundle must give the same object, and
    // the load count must stay at 1.
    EXPECT_EQ(Find(8801, 5371, 8809, 5379), berlin) << "the kept bundle, not loaded again";
    EXPECT_EQ(MapBundles::loadCount, 1);

    auto warsaw = Find(9141, 5385, 9150, 5390);
    ASSERT_TRUE(warsaw);
    // One bundle is kept at a time, so Warsaw takes Berlin's place and the count goes to 2.
    EXPECT_EQ(MapBundles::currentLoadedMapBundle, warsaw);
    EXPECT_EQ(MapBundles::loadCount, 2);

    EXPECT_FALSE(Find(0, 0, 1, 1)) << "no bundle covers the range";
    // Opened after the lookup without a table entry, so the error found below belongs to the
    // bundle whose folder is absent. Both cases return null, but this one is also logged.
    engine::LogCapture log;
    EXPECT_FALSE(Find(9500, 6130, 9510, 6140)) << "istanbul is in the table but not packaged here";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "try catch 71 MapBundlee="));
}

// The packaged cities' bundles are in the table and hold both picture styles
// of every tile of their range; a name that leaves the bundle finds nothing.
TEST_F(MapBundlesLoadTest, PackagedCityBundlesHoldEveryPictureOfTheirRange) {
    // Replaces the test folder from SetUp with the packaged data. TearDown clears the path again,
    // so it does not reach the next test.
    MapBundles::bundlesFolder = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/Bundles";
    for (const PackagedGrid& grid : PackagedGrids()) {
        SCOPED_TRACE(grid.city);
        std::string name = "graphictiles." + grid.city;
        // Bundle names are lower case while city names may not be. The parameter is an unsigned
        // char because std::tolower is undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
        // The end is inclusive, hence the minus one: a grid 3 wide at tx 8529 covers 8529 to 8531.
        // One column more could fall outside the bundle and find nothing.
        const struct {
            int sx, sy, ex, ey;
        } c{static_cast<int>(grid.tx), static_cast<int>(grid.ty), static_cast<int>(grid.tx) + grid.w - 1,
            static_cast<int>(grid.ty) + grid.h - 1};
        auto bundle = Find(c.sx, c.sy, c.ex, c.ey);
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->name(), name);
        for (int x = c.sx; x <= c.ex; ++x)
            for (int y = c.sy; y <= c.ey; ++y)
                for (const char* style : {"tile", "shader"}) {
                    const std::string picture = std::string(style) + "_tx" + std::to_string(x) + "_ty" +
                                                std::to_string(y) + "_z14_v1.0.png";
                    EXPECT_TRUE(bundle->PicturePath(picture)) << picture;
                }
        EXPECT_FALSE(bundle->PicturePath("../graphictiles.monaco/bundle.json"));
        EXPECT_FALSE(bundle->PicturePath("sub/tile.png"));
    }
}

}  // namespace
