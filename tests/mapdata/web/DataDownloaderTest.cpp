/*
 * Drives the city-tile download queue through good answers, a server error, undecodable bytes and
 * a stray answer, using a fixture web service. Time and chance are fixed: the queue reads a clock
 * that moves only through Advance, and its random draw returns the largest value, so each back-off
 * has one known length. A test adds tiles and then pumps the queue with Poll, which gives waiting
 * tiles their chance to start. Decoded bytes end up in RecordingStrategy, whose count and cache
 * list show what was accepted and what was kept. The download-failed flag is static, so the
 * fixture clears it around each test.
 */
#include "mapdata/web/DataDownloaderAsync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "../FixtureWebService.h"
#include "app/loading/LoadingProgress.h"
#include "engine/log/Log.h"

namespace {

using fixture::Answer;
using namespace std::chrono_literals;

// Counts decoded tiles; "bad" bodies do not decode.
class RecordingStrategy : public ILoadingDataStrategy {
public:
    int LoadedTiles() const override { return loaded.load(); }
    // Takes the lock because answers may be cached from more than one thread. The tests read the
    // list without the lock, so they wait for the network to go idle first.
    void CacheResponse(const GeoTile& tile, const std::string& bytes) override {
        std::lock_guard lock(mutex);
        cached.emplace_back(tile.ToString(), bytes);
    }
    // Throws before counting, so the count covers decoded tiles only and a failed attempt leaves
    // it unchanged.
    void ProcessData(const std::string& bytes, int, int, bool, int) override {
        if (bytes == "bad") throw std::runtime_error("not a tile");
        ++loaded;
    }
    // The zoom is written as 14 to match Tile() below. Tile(100, 7) asks for tx=100&ty=7&zoom=14,
    // and its storage name is data_slim/100-7-14.bytes.
    std::string GenerateRequestURL(const GeoTile& tile) const override {
        return "CityDataTileSlim?tx=" + std::to_string(tile.tx) + "&ty=" + std::to_string(tile.ty) + "&zoom=14";
    }
    std::string CacheRequestURL(const GeoTile& tile) const override {
        return "data_slim/" + std::to_string(tile.tx) + "-" + std::to_string(tile.ty) + "-14.bytes";
    }
    std::string FilePathDisk(const GeoTile&) const override { return {}; }
    std::string FilePathBuiltin(const GeoTile&) const override { return {}; }
    void OnLoadingStart() override {}
    void OnLoadingEnd(bool, bool, const GeoTile&, const GeoTile&) override {}

    std::atomic<int> loaded{0};
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> cached;
};

GeoTile Tile(int64_t tx, int64_t ty) { return GeoTile(tx, ty, 0, 0, 0, 0, 14); }

class DataDownloaderTest : public fixture::UserFolderFixture {
protected:
    void SetUp() override {
        UserFolderFixture::SetUp();
        LoadingProgress::Reset();
        LoadingProgress::SetDownloadFailed(false);
    }
    void TearDown() override {
        LoadingProgress::SetDownloadFailed(false);
        UserFolderFixture::TearDown();
    }
    // The downloader's clock callback captures the fixture, so a downloader must not be used after
    // its test has ended.
    std::shared_ptr<DataDownloaderAsync> Downloader(const fixture::WebService& service) {
        auto client = std::make_shared<WebServiceManagerAsync>();
        client->InitializeAddresses(service.Settings(2), true);
        auto downloader = DataDownloaderAsync::Create(user, client, [this] { return clock.load(); });
        // The draw is the highest one below the bound: a bound of 280 gives a wait of 279 ms. The
        // exact edges tested further down rest on this.
        downloader->randomBelow = [](int bound) { return bound - 1; };
        return downloader;
    }
    // Polls the queue as the loading routine does until done() holds.
    template <class Done>
    bool Poll(const std::shared_ptr<DataDownloaderAsync>& downloader, Done done) {
        // Gives up after 2500 rounds of 2 ms, at least five seconds. The condition is checked
        // before each pump, so once it holds no further request is started by this loop.
        for (int i = 0; i < 2500; ++i) {
            if (done()) return true;
            downloader->TryToRunRequest();
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }
    // A separate load and store, not one atomic step, so just one thread may move the clock. It is
    // atomic so that another thread can read it meanwhile.
    void Advance(std::chrono::milliseconds by) { clock = clock.load() + by; }

    // Starts one hour after the epoch, well past the 900000 ms limit, so a failure time measured
    // from a zero time point would show up at once as too long.
    std::atomic<DataDownloaderAsync::Clock::time_point> clock{DataDownloaderAsync::Clock::time_point{} + 1h};
    std::shared_ptr<RecordingStrategy> strategy = std::make_shared<RecordingStrategy>();
};

TEST(DataBackoffTest, BoundsGrowToTheirCap) {
    // Bounds in milliseconds by number of errors. They stop growing at the fifth error, so the
    // twelfth has the same 8665. The wait itself is drawn below the bound and thus never reaches
    // it.
    const std::pair<int, int> bounds[] = {{1, 280}, {2, 869}, {3, 2146}, {4, 4551}, {5, 8665}, {12, 8665}};
    for (auto [errors, bound] : bounds) EXPECT_EQ(DataDownloaderAsync::BackoffBound(errors), bound) << errors;
}

TEST_F(DataDownloaderTest, AtMostThreeRequestsAreInFlightAndTheRestWaitInOrder) {
    fixture::WebService service(0, 0, 1);
    service.SetContent([](const fixture::Recorded&) { return std::optional<std::string>("tile"); });
    // The delay keeps the first three requests open while the running and queued counts are
    // checked. Without it some could finish before that.
    service.SetDelay(150ms);
    auto downloader = Downloader(service);
    for (int i = 0; i < 9; ++i)
        downloader->AddRequestToQueue(Tile(100 + i, 7), [this](const std::string& b) { strategy->ProcessData(b, 0, 0, true, 9); },
                                      strategy);
    // Adding a tile starts it at once while a slot is free, so nine tiles split into three running
    // and six queued before any pumping.
    EXPECT_EQ(downloader->RunningCount(), 3);
    EXPECT_EQ(downloader->QueuedCount(), 6);
    ASSERT_TRUE(Poll(downloader, [&] { return strategy->LoadedTiles() == 9; }));
    EXPECT_LE(service.MaxInFlight(), 3);
    std::vector<std::string> columns;
    for (const auto& r : service.Requests()) columns.push_back(r.params.at("tx"));
    ASSERT_EQ(columns.size(), 9u);
    // The first three run side by side and may reach the service in any order, so they are sorted
    // before the comparison. That they are the three oldest is what counts.
    std::sort(columns.begin(), columns.begin() + 3);
    EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.begin() + 3),
              (std::vector<std::string>{"100", "101", "102"}))
        << "the oldest three go first";
    // A tile is counted inside its decode callback and cached separately, so nine loaded tiles do
    // not yet prove nine cached ones.
    ASSERT_TRUE(engine::net::WaitIdle(5));
    EXPECT_EQ(strategy->cached.size(), 9u);
}

TEST_F(DataDownloaderTest, AFailedTileWaitsItsBackoffWithoutBlockingAndUndecodableBytesAreRetried) {
    fixture::WebService service(0, 0, 1);
    service.Put("CityDataTileSlim", "tile");
    // Three attempts are planned: the first gets a server error, the second gets good bytes that
    // the decode callback refuses, and the third succeeds.
    service.SwitchNth("CityDataTileSlim", 0, Answer::ServerError);
    service.SetContent(nullptr);
    auto downloader = Downloader(service);
    // The second answer does not decode: a failed attempt, not a tile.
    std::atomic<int> answers{0};
    auto decode = [&](const std::string& bytes) {
        if (++answers == 1) throw std::runtime_error("not a tile");
        strategy->ProcessData(bytes, 0, 0, true, 1);
    };
    // Measured with the real clock, because the test clock stands still here and would show no
    // time passing even if the call blocked.
    const auto start = std::chrono::steady_clock::now();
    downloader->AddRequestToQueue(Tile(1, 2), decode, strategy);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms) << "queueing never waits";

    // A failed tile goes back to the queue. Poll may keep pumping without starting the retry,
    // since the clock does not move and the back-off cannot run out.
    ASSERT_TRUE(Poll(downloader, [&] { return downloader->QueuedCount() == 1; }));
    EXPECT_EQ(service.Requests().size(), 1u);
    // One millisecond short of the 279 ms wait, so the pump must leave the tile alone. The next
    // millisecond makes it due.
    Advance(278ms);
    downloader->TryToRunRequest();
    EXPECT_EQ(downloader->RunningCount(), 0) << "the longest first back-off is 279 ms";
    Advance(1ms);
    downloader->TryToRunRequest();
    EXPECT_EQ(downloader->RunningCount(), 1);

    engine::LogCapture log;
    // Both counts are needed: the tile must be back in the queue and its slot must be free again,
    // or the checks of RunningCount below would see the old attempt.
    ASSERT_TRUE(Poll(downloader, [&] { return downloader->QueuedCount() == 1 && downloader->RunningCount() == 0; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be decoded"));
    EXPECT_TRUE(strategy->cached.empty()) << "a tile that does not decode is not cached";
    // The second error has the bound 869, so the wait is 868 ms: at 867 nothing starts, at 868 the
    // third attempt does.
    Advance(867ms);
    downloader->TryToRunRequest();
    EXPECT_EQ(downloader->RunningCount(), 0) << "the longest second back-off is 868 ms";
    Advance(1ms);
    ASSERT_TRUE(Poll(downloader, [&] { return strategy->LoadedTiles() == 1; }));
    ASSERT_TRUE(engine::net::WaitIdle(5));
    EXPECT_EQ(service.Requests().size(), 3u);
    ASSERT_EQ(strategy->cached.size(), 1u);
    EXPECT_EQ(strategy->cached[0].second, "tile");
}

TEST_F(DataDownloaderTest, FailuresAfterFifteenMinutesWithoutATileRaiseTheFailedFlag) {
    fixture::WebService service(0, 0, 1);
    service.Switch("", Answer::NotFound);
    auto downloader = Downloader(service);
    auto decode = [this](const std::string& b) { strategy->ProcessData(b, 0, 0, true, 1); };

    // The downloader already exists when the clock moves, so the first failure comes exactly
    // 900000 ms after its creation. The limit itself still counts as in time.
    Advance(std::chrono::milliseconds(DataDownloaderAsync::FAILING_TIME));
    downloader->AddRequestToQueue(Tile(1, 1), decode, strategy);
    ASSERT_TRUE(Poll(downloader, [&] { return downloader->QueuedCount() == 1; }));
    EXPECT_FALSE(LoadingProgress::DownloadFailed()) << "exactly 900000 ms is not yet too long";

    // These 279 ms do two jobs: they end the first back-off so that the retry can run, and they
    // carry the second failure past the limit, to 900279 ms.
    Advance(279ms);
    ASSERT_TRUE(Poll(downloader, [&] { return service.Requests().size() == 2 && downloader->QueuedCount() == 1; }));
    EXPECT_TRUE(LoadingProgress::DownloadFailed());
}

TEST_F(DataDownloaderTest, AnAnswerNoRequestWaitsForIsOnlyWarnedAbout) {
    fixture::WebService service(0, 0, 1);
    auto downloader = Downloader(service);
    engine::LogCapture log;
    // This id was made by the test and never queued, so the downloader has no request to match it
    // with. The bytes must be dropped without reaching the strategy.
    auto stranger = std::make_shared<DataDownloaderAsync::RequestId>();
    stranger->id = 41;
    downloader->RequestResponse(stranger, std::string("tile"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Request with incorrect id (41@"));
    EXPECT_EQ(strategy->LoadedTiles(), 0);
}

}  // namespace
