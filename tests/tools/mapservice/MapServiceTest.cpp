/*
 * Drives the map service through its request handler, as a client would, against the packaged
 * extracts and temporary cache folders named after the process. Searches are answered from the
 * extracts' places, while asking for a city's districts or a random city may start a bake whose
 * result lands in the cache. Two kinds of status are checked: the HTTP-like one on the answer,
 * where 202 means "ask again", and the one inside the JSON body, where 0 means found. The shared
 * fixture keeps one service for its tests; the bake tests build their own, since they need a cache
 * in a known state.
 */
#include "tools/mapservice/MapService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using mapservice::Answer;
using mapservice::MapService;
using nlohmann::json;

// Reads in binary so that tiles can be compared byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One service over the packaged Liechtenstein extract, its cache in a folder
// of the suite's own; the city is baked once, by the first test that needs it.
class MapServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The path must be set before Settings() is called below, which copies it into the
        // service's settings. Clearing the folder removes what an earlier process with the same id
        // may have left, so the bake starts from nothing.
        cache = fs::temp_directory_path() / ("mapservice-test-" + std::to_string(::getpid()));
        fs::remove_all(cache);
        service = std::make_unique<MapService>(Settings());
        service->log = [](const std::string& line) { logged += line + "\n"; };
    }
    static void TearDownTestSuite() {
        // The service goes first, so that it no longer exists when its cache folder is deleted.
        service.reset();
        fs::remove_all(cache);
    }
    static mapservice::Settings Settings() {
        mapservice::Settings s;
        s.cities = {std::string(CONTROLROOM_DATA_DIR) + "/osm/liechtenstein.json"};
        s.cacheDir = cache.string();
        // Long enough for a request to wait for the whole bake, so the suite can expect a finished
        // answer from a single call instead of polling through 202.
        s.bakeSeconds = 1200;
        return s;
    }
    // Looks the id up by name, so the tests hold no id that depends on the extract. If the search
    // finds nothing, at() throws and the calling test fails.
    static int64_t VaduzId() {
        const json answer = json::parse(service->Handle("Translate", {{"q", "vaduz"}, {"small", "False"}}).body);
        return answer.at("cities").at(0).at("osmId").get<int64_t>();
    }

    static inline fs::path cache;
    static inline std::unique_ptr<MapService> service;
    static inline std::string logged;
};

TEST_F(MapServiceTest, NameSearchesFindThePlacesOfTheExtractOnly) {
    // A null firstName marks a search that must find nothing. Its status of 1 is the one in the
    // body; the answer itself is still a 200.
    struct Case {
        const char* q;
        const char* small;
        int status;
        const char* firstName;
    };
    const Case cases[] = {
        {"vaduz", "False", 0, "Vaduz"},
        {"VADUZ", "False", 0, "Vaduz"},
        {"vad", "True", 0, "Vaduz"},
        {"paris", "True", 1, nullptr},
        {"", "True", 1, nullptr},
        // A name is compared, never opened.
        {"../../etc/passwd", "True", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q);
        const Answer answer = service->Handle("Translate", {{"q", c.q}, {"small", c.small}, {"lg", "en"}});
        ASSERT_EQ(answer.status, 200);
        const json list = json::parse(answer.body);
        EXPECT_EQ(list.at("status").get<int>(), c.status);
        if (!c.firstName) {
            EXPECT_TRUE(list.at("cities").empty());
            continue;
        }
        const json& first = list.at("cities").at(0);
        EXPECT_EQ(first.at("name"), c.firstName);
        EXPECT_EQ(first.at("iso"), "LI");
        EXPECT_EQ(first.at("country"), "Liechtenstein");
        // The tolerance is in degrees, so any latitude from 47.09 to 47.19 passes.
        EXPECT_NEAR(first.at("lat").get<double>(), 47.14, 0.05);
    }
}

TEST_F(MapServiceTest, PositionIpAndRandomSearchesStayInsideTheExtract) {
    const json near = json::parse(service->Handle("TranslateLoc", {{"lat", "47.14"}, {"lon", "9.52"}, {"small", "True"}}).body);
    ASSERT_EQ(near.at("status"), 0);
    EXPECT_EQ(near.at("cities").at(0).at("name"), "Vaduz");
    const json paris = json::parse(service->Handle("TranslateLoc", {{"lat", "48.85"}, {"lon", "2.35"}}).body);
    EXPECT_EQ(paris.at("status"), 1);
    // A number with trailing characters is refused as malformed with 400, whereas a valid position
    // outside the extract, as above, is a normal answer with status 1.
    EXPECT_EQ(service->Handle("TranslateLoc", {{"lat", "47.1x"}, {"lon", "9.5"}}).status, 400);
    // The network location is the setting's city (by default the initial district), never looked up.
    const json ip = json::parse(service->Handle("TranslateLoc", {{"lg", "en"}, {"sys", "en"}}).body);
    EXPECT_EQ(ip.at("cities").at(0).at("name"), "Vaduz");
    const Answer id = service->Handle("RandomPlaceId", {});
    ASSERT_EQ(id.status, 200);
    bool known = false;
    // The body is the bare id in decimal, not JSON, so the known ids are turned into text for the
    // comparison.
    for (const mapservice::Place& p : service->Places()) known |= std::to_string(p.osmId) == id.body;
    EXPECT_TRUE(known) << id.body;
}

TEST_F(MapServiceTest, DistrictsBakeTheCityOnceAndServeItsTiles) {
    const Answer districts = service->Handle("LocToDistricts", {{"osmId", std::to_string(VaduzId())}});
    ASSERT_EQ(districts.status, 200);
    const json data = json::parse(districts.body);
    ASSERT_EQ(data.at("status"), 0) << data.value("error", "");
    EXPECT_EQ(data.at("name"), "Vaduz");
    EXPECT_EQ(data.at("areas").size(), 11u);
    EXPECT_NE(logged.find("baked Liechtenstein"), std::string::npos) << logged;

    // The tiles are the baker's bytes, the packaged ones.
    const std::string builtin = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/";
    // The tile is asked for after the districts, because that request is what baked the city into
    // the cache.
    const Answer tile = service->Handle("CityDataTileSlim", {{"tx", "8625"}, {"ty", "5750"}, {"zoom", "14"}});
    ASSERT_EQ(tile.status, 200);
    EXPECT_EQ(tile.body, ReadBytes(builtin + "tile_tx8625_ty5750_z14_v1.0"));
    const Answer water = service->Handle("WaterTile", {{"tx", "8625"}, {"ty", "5750"}, {"zoom", "14"}});
    ASSERT_EQ(water.status, 200);
    EXPECT_EQ(water.body, ReadBytes(builtin + "water_tile_tx8625_ty5750_z14_v1.0"));
    const Answer picture = service->Handle("ShaderTile", {{"tx", "8625"}, {"ty", "5750"}, {"zoom", "14"}});
    ASSERT_EQ(picture.status, 200);
    // A PNG begins with one non-text byte followed by these three letters, hence the offset of 1.
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");

    // Outside the extract, or not numbers: the protocol's refusals.
    EXPECT_EQ(service->Handle("CityDataTileSlim", {{"tx", "8300"}, {"ty", "5630"}, {"zoom", "14"}}).status, 404);
    EXPECT_EQ(service->Handle("CityDataTileSlim", {{"tx", "../8625"}, {"ty", "5750"}, {"zoom", "14"}}).status, 400);
    // -1 is a well-formed number for a tile that does not exist, so it gets 404, while the
    // path-like text above is not a number and gets 400.
    EXPECT_EQ(service->Handle("CityDataTileSlim", {{"tx", "-1"}, {"ty", "5750"}, {"zoom", "14"}}).status, 404);
    // An id that is well formed but unknown is reported in the body; the malformed one on the next
    // line is refused by the answer's own status.
    EXPECT_EQ(json::parse(service->Handle("LocToDistricts", {{"osmId", "12345"}}).body).at("status"), 1);
    EXPECT_EQ(service->Handle("LocToDistricts", {{"osmId", "12 OR 1"}}).status, 400);
    EXPECT_EQ(service->Handle("translate/big/en/vaduz.json", {}).status, 404);

    // A later service on the same cache answers without baking again.
    std::string laterLog;
    // Built from the same settings, it shares nothing with the suite's service but the cache
    // folder, so whatever it knows of the bake it has read from there.
    MapService later(Settings());
    later.log = [&](const std::string& line) { laterLog += line + "\n"; };
    const json again = json::parse(later.Handle("LocToDistricts", {{"osmId", std::to_string(VaduzId())}}).body);
    EXPECT_EQ(again.at("status"), 0);
    EXPECT_EQ(laterLog.find("baking"), std::string::npos) << laterLog;
}

// Asks until the answer is no longer "being prepared" (at most a minute).
Answer AskUntilPrepared(MapService& service, const std::string& endpoint, const MapService::Query& query) {
    const auto start = std::chrono::steady_clock::now();
    Answer answer = service.Handle(endpoint, query);
    while (answer.status == 202 && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer = service.Handle(endpoint, query);
    }
    return answer;
}

// A random city whose bake has only begun is answered "ask again": the retry
// must bring that city, however often the client asked while it baked, so a
// seed gives the same city at any pace of the bake (a new draw also left the
// first bake for nothing).
TEST(MapServiceBake, ARandomCityStillBakingIsTheOneItsRetryGets) {
    const fs::path cache = fs::temp_directory_path() / ("mapservice-random-test-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    mapservice::Settings s;
    // Both packaged cities, as the game's service has them: Liechtenstein
    // alone holds one town to draw.
    s.cities = {std::string(CONTROLROOM_DATA_DIR) + "/osm/monaco.json",
                std::string(CONTROLROOM_DATA_DIR) + "/osm/liechtenstein.json"};
    s.cacheDir = cache.string();
    std::string retried;
    {
        MapService cold(s);
        cold.log = [](const std::string&) {};
        // These asks must come while the bake is still running. Had each of them made a new draw,
        // the sequence recorded below would be shifted by three.
        for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(cold.Handle("Random", {}).status, 202) << "ask " << ask;
        const Answer answer = AskUntilPrepared(cold, "Random", {});
        ASSERT_EQ(answer.status, 200);
        retried = json::parse(answer.body).at("name").get<std::string>();
        // Eight further draws extend the record, because with few places the first name alone
        // could match by chance. They also show how far the random sequence has advanced.
        for (int draw = 0; draw < 8; ++draw) retried += " " + cold.Handle("RandomPlaceId", {}).body;
    }
    // The same seed over the baked cache: its first draw, answered at once,
    // and the draws after it.
    MapService baked(s);
    baked.log = [](const std::string&) {};
    // Answered without polling, since the city drawn first is already in the cache. One Random and
    // eight RandomPlaceId calls mirror the first run, and the comparison holds only if both runs
    // make the same number of draws.
    const Answer first = baked.Handle("Random", {});
    ASSERT_EQ(first.status, 200);
    std::string drawn = json::parse(first.body).at("name").get<std::string>();
    for (int draw = 0; draw < 8; ++draw) drawn += " " + baked.Handle("RandomPlaceId", {}).body;
    EXPECT_EQ(retried, drawn);
    fs::remove_all(cache);
}

TEST(MapServiceBake, ABakeHoldsNoRequestAndAFailedOneIsTriedAgainWithoutARestart) {
    const fs::path cache = fs::temp_directory_path() / ("mapservice-retry-test-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    mapservice::Settings s;
    s.cities = {std::string(CONTROLROOM_DATA_DIR) + "/osm/liechtenstein.json"};
    s.cacheDir = cache.string();
    // Short enough to sit out in the test: the sleep of 600 milliseconds further down must stay
    // longer than this pause.
    s.retrySeconds = 0.5;
    MapService service(s);
    // The bake goes on after its request has been answered, so log lines can arrive while the test
    // thread is running; the lock guards the text they share.
    std::mutex logLock;
    std::string logged;
    service.log = [&](const std::string& line) {
        std::lock_guard guard(logLock);
        logged += line + "\n";
    };
    const json vaduz = json::parse(service.Handle("Translate", {{"q", "vaduz"}}).body);
    const MapService::Query query = {{"osmId", std::to_string(vaduz.at("cities").at(0).at("osmId").get<int64_t>())}};
    const MapService::Query tile = {{"tx", "8625"}, {"ty", "5750"}, {"zoom", "14"}};

    // A full disk: no file of the bake can be written.
    std::signal(SIGXFSZ, SIG_IGN);
    // Going over RLIMIT_FSIZE normally raises SIGXFSZ, which ends the process. With the signal
    // ignored, the write fails with an error instead, much as it would on a full disk.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit drops, to 64 bytes. The hard limit keeps its value, so the soft one can
    // be raised again without privileges. The limit applies to the whole process and so reaches
    // the bake whichever thread it runs on.
    const rlimit full{64, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    const auto asked = std::chrono::steady_clock::now();
    const Answer first = service.Handle("LocToDistricts", query);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count(), 1.0);
    // While the limit is lowered the checks are EXPECTs: an ASSERT would leave the test before the
    // limit is restored.
    EXPECT_EQ(first.status, 202);
    EXPECT_EQ(json::parse(first.body).at("error"), "the city is being prepared; ask again shortly");
    const Answer failed = AskUntilPrepared(service, "LocToDistricts", query);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(failed.status, 200);
    EXPECT_EQ(json::parse(failed.body).at("status"), 2);
    // The log says why; the client is told nothing of the machine's folders.
    EXPECT_EQ(failed.body.find(cache.string()), std::string::npos) << failed.body;
    EXPECT_EQ(failed.body.find('/'), std::string::npos) << failed.body;
    // Within the pause: no new bake, and the city's tiles are not "outside".
    EXPECT_EQ(service.Handle("CityDataTileSlim", tile).status, 503);
    // Asking again within the pause must repeat the failure with status 2, not start a bake; the
    // count of bakes at the end relies on this.
    EXPECT_EQ(json::parse(service.Handle("LocToDistricts", query).body).at("status"), 2);

    // Space again: the next request after the pause bakes the city.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // The first call here starts the second bake and gets 202 if it is not done at once; the
    // polling then waits for the outcome.
    const Answer recovered = AskUntilPrepared(service, "LocToDistricts", query);
    ASSERT_EQ(recovered.status, 200);
    EXPECT_EQ(json::parse(recovered.body).at("status"), 0) << recovered.body;
    EXPECT_EQ(service.Handle("CityDataTileSlim", tile).status, 200);
    std::lock_guard guard(logLock);
    EXPECT_NE(logged.find("cannot bake Liechtenstein"), std::string::npos) << logged;
    EXPECT_NE(logged.find("baking Liechtenstein again after a failed bake"), std::string::npos) << logged;
    size_t bakes = 0;
    // Counts the lines that announce a bake. The message "cannot bake" does not contain the
    // searched text, so the two hits are the first bake and the one retry, and none of the polls
    // in between started another.
    for (size_t at = logged.find("baking "); at != std::string::npos; at = logged.find("baking ", at + 1)) ++bakes;
    EXPECT_EQ(bakes, 2u) << logged;
    fs::remove_all(cache);
}

TEST(MapServiceBake, TwoServicesOnOneCacheBothEndWithTheSameWholeCity) {
    const fs::path cache = fs::temp_directory_path() / ("mapservice-shared-test-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    // An earlier bake of another extract, with a file the new one does not have.
    const fs::path stale = cache / "liechtenstein" / "BuiltinMaps" / "tile_tx1_ty1_z14_v1.0";
    fs::create_directories(stale.parent_path());
    std::ofstream(stale) << "old";
    // The content differs from what the service records for the present extract, so the cached
    // city counts as out of date and must be baked anew.
    std::ofstream(cache / "liechtenstein" / "source.txt") << "another extract\n";
    // The bake folders of a service killed mid-bake, and of one still running.
    const pid_t gone = ::fork();
    // _exit ends the child at once, without running exit handlers or flushing buffers copied from
    // the test process. Waiting for it then makes its id that of a process that is truly gone.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The process id in the folder's name tells the two apart: the child has ended, while the
    // parent of this test process is still alive and is not the process that runs the services.
    const fs::path abandoned = cache / (".bake-liechtenstein-" + std::to_string(gone) + "-0");
    const fs::path running = cache / (".bake-liechtenstein-" + std::to_string(::getppid()) + "-0");
    fs::create_directories(abandoned / "BuiltinMaps");
    fs::create_directories(running / "BuiltinMaps");

    mapservice::Settings s;
    s.cities = {std::string(CONTROLROOM_DATA_DIR) + "/osm/liechtenstein.json"};
    s.cacheDir = cache.string();
    s.bakeSeconds = 1200;
    // The clean-up of abandoned folders is part of construction, as the checks right below come
    // before any request.
    MapService first(s), second(s);
    first.log = second.log = [](const std::string&) {};
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(running));
    // No real bake owns this folder, so the test removes it itself; otherwise it would show up in
    // the exact listing of the cache below.
    fs::remove_all(running);
    const json vaduz = json::parse(first.Handle("Translate", {{"q", "vaduz"}}).body);
    const MapService::Query query = {{"osmId", std::to_string(vaduz.at("cities").at(0).at("osmId").get<int64_t>())}};
    Answer a, b;
    // Each thread has its own service and writes its own answer, and both answers are read after
    // the joins, so the cache folder is what the two contend for.
    std::thread one([&] { a = first.Handle("LocToDistricts", query); });
    std::thread two([&] { b = second.Handle("LocToDistricts", query); });
    one.join();
    two.join();
    EXPECT_EQ(json::parse(a.body).at("status"), 0) << a.body;
    EXPECT_EQ(json::parse(b.body).at("status"), 0) << b.body;
    EXPECT_EQ(a.body, b.body);

    // Nothing of the old bake and nothing of either's work is left beside the city.
    EXPECT_FALSE(fs::exists(stale));
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(cache)) entries.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted. A dot sorts before
    // letters, which puts the lock file first in the expected list.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{".liechtenstein.lock", "liechtenstein", "static"}));
    const std::string builtin = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/";
    // A web server in front finds the tiles and pictures by their request's names.
    EXPECT_EQ(ReadBytes(cache / "static" / "tile_tx8625_ty5750_z14_v1.0"), ReadBytes(builtin + "tile_tx8625_ty5750_z14_v1.0"));
    EXPECT_EQ(ReadBytes(cache / "static" / "water_tile_tx8625_ty5750_z14_v1.0"),
              ReadBytes(builtin + "water_tile_tx8625_ty5750_z14_v1.0"));
    // The picture is compared with what the service answers, so the file meant for a web server
    // and the served response must be the same bytes.
    EXPECT_EQ(ReadBytes(cache / "static" / "shader_tx8625_ty5750_z14_v1.0.png"),
              second.Handle("ShaderTile", {{"tx", "8625"}, {"ty", "5750"}, {"zoom", "14"}}).body);
    const MapService::Query tile = {{"tx", "8625"}, {"ty", "5750"}, {"zoom", "14"}};
    EXPECT_EQ(first.Handle("CityDataTileSlim", tile).body, ReadBytes(builtin + "tile_tx8625_ty5750_z14_v1.0"));
    EXPECT_EQ(second.Handle("CityDataTileSlim", tile).body, ReadBytes(builtin + "tile_tx8625_ty5750_z14_v1.0"));

    // The description named by another spelling of its path finds the bake.
    mapservice::Settings spelled = s;
    spelled.cities = {std::string(CONTROLROOM_DATA_DIR) + "/osm/../osm/./liechtenstein.json"};
    std::string log;
    // With no time allowed for a bake, status 0 can come only from the city already in the cache.
    // The empty search for "baking" confirms that none was begun.
    spelled.bakeSeconds = 0;
    MapService third(spelled);
    third.log = [&](const std::string& line) { log += line + "\n"; };
    EXPECT_EQ(json::parse(third.Handle("LocToDistricts", query).body).at("status"), 0);
    EXPECT_EQ(log.find("baking"), std::string::npos) << log;
    fs::remove_all(cache);
}

TEST(MapServiceSearch, NamesAreFoldedForEveryScriptAndTheNetworkCityIsTheInitialDistrict) {
    mapservice::Settings s;
    // The order matters: the network location is taken from the first city, so swapping the two
    // would change the last expectation of this test.
    s.cities = {std::string(CONTROLROOM_DATA_DIR) + "/osm/monaco.json",
                std::string(CONTROLROOM_DATA_DIR) + "/osm/liechtenstein.json"};
    s.cacheDir = (fs::temp_directory_path() / ("mapservice-search-test-" + std::to_string(::getpid()))).string();
    MapService service(s);
    service.log = [](const std::string&) {};
    // The spellings cover case and accents in Latin, including an accent that differs from the
    // real one, both cases in Cyrillic, and a Japanese name. Whichever script was typed, the place
    // comes back under its one display name.
    const struct {
        const char* q;
        const char* firstName;
    } cases[] = {
        {"èze", "Èze"}, {"ÈZE", "Èze"}, {"eze", "Èze"}, {"Éze", "Èze"}, {"エズ", "Èze"},
        {"МОНАКО", "Monaco"}, {"монако", "Monaco"}, {"vAdUz", "Vaduz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.q);
        const json list = json::parse(service.Handle("Translate", {{"q", c.q}, {"small", "True"}}).body);
        ASSERT_EQ(list.at("status"), 0);
        EXPECT_EQ(list.at("cities").at(0).at("name"), c.firstName);
    }
    // The first city's initial district (Monaco's is a quarter, not a town).
    const json ip = json::parse(service.Handle("TranslateLoc", {}).body);
    EXPECT_EQ(ip.at("cities").at(0).at("name"), "Monaco-Ville");
    fs::remove_all(s.cacheDir);
}

TEST(MapServiceSettings, RefusesAnExtractOverItsLimit) {
    mapservice::Settings s;
    s.cities = {std::string(CONTROLROOM_DATA_DIR) + "/osm/liechtenstein.json"};
    s.cacheDir = (fs::temp_directory_path() / ("mapservice-limit-test-" + std::to_string(::getpid()))).string();
    // A limit in bytes that the packaged extract exceeds, so the constructor must throw before
    // there is a service to ask.
    s.maxExtractBytes = 1000;
    // Caught by hand rather than with EXPECT_THROW, because the text matters too: it must state
    // the limit that was exceeded. An exception of another type is not caught here and fails the
    // test.
    try {
        MapService service(s);
        FAIL() << "an extract over the limit was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("more than the 1000"), std::string::npos) << e.what();
    }
    fs::remove_all(s.cacheDir);
}

}  // namespace
