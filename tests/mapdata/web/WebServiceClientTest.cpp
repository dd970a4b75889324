/*
 * Runs the web clients against a local fixture server and checks which hosts they ask, in what
 * order, and what they make of each answer. The routine client is stepped by the test's frame
 * runner and fills a shared Response, while the callback client works on another thread and
 * reports through a function. Both walk the sets in defaultUrls in order: directory hosts are
 * asked for a file path, parameter hosts for a service name with a query. Tests put bodies or
 * faults on the server, run one request, then read the server's records, clearing them before a
 * second round.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "../FixtureWebService.h"
#include "app/config/WebServiceConfig.h"
#include "engine/core/testing/TemporaryFolder.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "mapdata/web/RandomDistrictWebService.h"
#include "mapdata/web/WebServiceManagerAsync.h"
#include "mapdata/web/WebServiceManagerRoutines.h"
#include "mapdata/web/WebServiceRecords.h"
#include "mapdata/web/CitySuggestion.h"

namespace {

using fixture::Answer;
using Code = WebServiceManager::ResponseCode;
using Usage = WebServiceManagerSpecUsage;

// A body with status 0, which passes the client's answer check; the StatusOne answer used further
// down does not.
const char* kDistricts = R"({"name":"Monaco","status":0,"areas":[{"id":5,"name":"Monte Carlo"}]})";

class WebServiceClientTest : public fixture::UserFolderFixture {
protected:
    // Runs a routine of the client to its end.
    WebServiceManagerRoutines::ResponsePtr Run(
        const std::function<engine::Routine(WebServiceManagerRoutines::ResponsePtr)>& start) {
        // The response is shared between the routine, which fills it, and the test, which reads it
        // once the routine has ended. It is returned after a failure too, so tests can look at its
        // code.
        auto response = std::make_shared<WebServiceManagerRoutines::Response>();
        runner.Start(start(response));
        // The end is recognised by the runner being empty, so no other routine may be left running
        // when this is called.
        EXPECT_TRUE(FramesUntil([this] { return runner.RunningCount() == 0; }));
        return response;
    }
    // The time-out is in seconds. Tests with a hanging host pass 1, so that the wait stays short.
    WebServiceManagerRoutines Client(const fixture::WebService& service, int timeoutSeconds = 5) {
        WebServiceManagerRoutines client;
        client.InitializeAddresses(service.Settings(timeoutSeconds), false);
        return client;
    }
};

TEST_F(WebServiceClientTest, WalkAsksContentDeliveryThenStorageThenGeneratorAndStopsAtTheFirstGoodAnswer) {
    // The counts are content delivery, storage and generator hosts, which gives cdn0, st0, st1,
    // gen0 and gen1.
    fixture::WebService service(1, 2, 2);
    // Only the generator's service name has a body. The directory hosts are asked for
    // city_districts/42.json, which is not there, so all three miss.
    service.Put("LocToDistricts", kDistricts);
    WebServiceManagerRoutines client = Client(service);
    auto response = Run([&](auto r) { return client.DistrictsFromLocationService(42, r); });

    EXPECT_EQ(response->code, Code::PASS);
    ASSERT_TRUE(response->request);
    EXPECT_EQ(response->request->text(), kDistricts);
    const std::vector<fixture::Recorded> asked = service.Requests();
    ASSERT_EQ(asked.size(), 4u) << "every directory host misses, then the first generator host answers";
    EXPECT_EQ(asked[0].host, "cdn0");
    EXPECT_EQ(asked[0].path, "city_districts/42.json");
    // Only the prefix is compared, because the order of hosts inside a set is not fixed. The two
    // storage hosts must merely differ.
    EXPECT_EQ(asked[1].host.substr(0, 2), "st");
    EXPECT_EQ(asked[2].host.substr(0, 2), "st");
    EXPECT_NE(asked[1].host, asked[2].host);
    EXPECT_EQ(asked[3].host.substr(0, 3), "gen");
    EXPECT_EQ(asked[3].path, "LocToDistricts");
    EXPECT_EQ(asked[3].params.at("osmId"), "42");
}

TEST_F(WebServiceClientTest, RequestWithoutAFilePathSkipsTheDirectorySets) {
    fixture::WebService service(1, 1, 1);
    service.Put("Random", kDistricts);
    WebServiceManagerRoutines client = Client(service);
    auto response = Run([&](auto r) { return client.RandomDistrictService(r); });
    EXPECT_EQ(response->code, Code::PASS);
    // cdn0 and st0 exist but are never asked, since they can only be asked for a file and this
    // request has no file path.
    EXPECT_EQ(service.Hosts(), std::vector<std::string>{"gen0"});
}

TEST_F(WebServiceClientTest, WithoutServersBothClientsEndAtOnceWithNothing) {
    WebServiceManagerRoutines routines;
    routines.InitializeAddresses(WebServiceConfig{}, false);
    // Makes sure that no set is left, whatever the default settings hold.
    routines.defaultUrls.clear();
    auto response = Run([&](auto r) { return routines.RandomDistrictService(r); });
    EXPECT_EQ(response->code, Code::ERROR);
    // Having no server is the case with no request object at all. An attempt that was made and
    // failed still leaves one, as the result code test shows.
    EXPECT_FALSE(response->request);

    WebServiceManagerAsync async;
    std::atomic<int> calls{0};
    // Starts with a value, so that a callback handing over nothing can be told from a callback
    // that never came.
    std::optional<std::string> got = std::string("unset");
    async.CustomRequest(nullptr, "Random", std::nullopt, [&](const auto&, std::optional<std::string> bytes) {
        got = std::move(bytes);
        ++calls;
    });
    // The callback may come from another thread, so its results are read only after the network is
    // idle.
    ASSERT_TRUE(engine::net::WaitIdle(5));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got);
}

TEST_F(WebServiceClientTest, AnswersMapToResultCodes) {
    const struct {
        Answer answer;
        Code code;
        const char* why;
    } cases[] = {
        {Answer::Serve, Code::PASS, "200"},
        {Answer::Empty, Code::PASS, "an empty 200 is still a 200"},
        {Answer::NotFound, Code::FILE_NOT_FOUND, "404"},
        {Answer::ServerError, Code::INTERNAL_SERVER_ERROR, "500"},
        {Answer::Unavailable, Code::ERROR, "503 is no listed status"},
        {Answer::Truncated, Code::ERROR, "a body cut short after status 200 is a failure"},
        {Answer::Hang, Code::ERROR, "the time-out ends the attempt"},
    };
    for (const auto& c : cases) {
        // A lone generator leaves the walk no other host to turn to, so the code seen is the one
        // for this answer.
        fixture::WebService service(0, 0, 1);
        service.Put("Thing", "thing body");
        service.Switch("gen0", c.answer);
        // The one-second time-out is what ends the Hang case.
        WebServiceManagerRoutines client = Client(service, 1);
        auto response = Run([&](auto r) { return client.CustomRequest(std::string("Thing"), std::nullopt, false, r); });
        EXPECT_EQ(response->code, c.code) << c.why;
        ASSERT_TRUE(response->request) << c.why;
    }
}

TEST_F(WebServiceClientTest, AnAnswerBeingPreparedIsAskedForAgainAfterAPause) {
    // The service is baking the city: its first two answers say 202.
    fixture::WebService service(0, 0, 2);
    service.Put("LocToDistricts", kDistricts);
    // Askings are counted from 0, so 0 and 1 are the first two and the third gets the real body.
    service.SwitchNth("LocToDistricts", 0, Answer::Preparing);
    service.SwitchNth("LocToDistricts", 1, Answer::Preparing);
    WebServiceManagerRoutines client = Client(service);
    // Taken before the routine starts, so that the measured time covers both pauses. The bound is
    // 1.9 pauses instead of 2, which leaves a tenth of a pause for timer inaccuracy.
    const auto start = std::chrono::steady_clock::now();
    auto response = Run([&](auto r) { return client.DistrictsFromLocationService(42, r); });
    // It pauses between the askings rather than asking every frame.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              1.9 * WebServiceManagerRoutines::kPreparingPauseMs / 1000.0);
    EXPECT_EQ(response->code, Code::PASS);
    ASSERT_TRUE(response->request);
    EXPECT_EQ(response->request->text(), kDistricts);
    // The same host again, not the next one.
    const std::vector<std::string> hosts = service.Hosts();
    // Two 202 answers and one good one. Either generator may be the one asked, so the later hosts
    // are compared with the first and not with a name.
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_EQ(hosts[1], hosts[0]);
    EXPECT_EQ(hosts[2], hosts[0]);
}

TEST_F(WebServiceClientTest, DownloadedPicturesAreDecodedOnlyAsBoundedPngs) {
    // A good map picture, and the fuzzed ones that asked the any-format
    // decode for gigabytes, indexed an empty pixel list or leaked.
    engine::Texture2D small(4, 4);
    // The good picture is written by the engine's own PNG writer and read back as bytes, so the
    // accepted case needs no fixture file.
    const engine::testing::TemporaryFolder folder("downloaded");
    const std::string good = folder / "downloaded_good.png";
    ASSERT_TRUE(small.SaveToPng(good));
    struct Case {
        std::string body;
        bool decoded;
        const char* name;
    } cases[] = {
        {fixture::ReadBytes(good), true, "a 4 x 4 PNG"},
        {fixture::ReadBytes(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/download-65535x65535.png"), false,
         "a PNG header asking for 65535 x 65535"},
        {fixture::ReadBytes(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/download-xcf-huge-size.xcf"), false,
         "an XCF asking for 17 TB"},
        {fixture::ReadBytes(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/download-xcf-zero-width.xcf"), false,
         "an XCF 0 pixels wide"},
        {fixture::ReadBytes(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/svg-loader-leak.svg"), false,
         "an SVG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty body would give no texture either, so without this a fixture that was read as
        // empty would pass for a refused picture.
        ASSERT_FALSE(c.body.empty());
        fixture::WebService service(0, 0, 1);
        service.Put("Picture", c.body);
        WebServiceManagerRoutines client = Client(service, 1);
        // The third argument is true here because the answer is to be read as a picture; the
        // requests for plain bodies pass false.
        auto response = Run([&](auto r) { return client.CustomRequest(std::string("Picture"), std::nullopt, true, r); });
        ASSERT_TRUE(response->request);
        // A refused picture shows as a null texture on a request that still exists, so a caller
        // has to test the texture as well as the request.
        EXPECT_EQ(response->request->texture != nullptr, c.decoded);
        if (c.decoded) {
            EXPECT_EQ(response->request->texture->width(), 4);
        }
    }
}

TEST_F(WebServiceClientTest, OnlyTheFirstHostOfASetMustPassTheAnswerCheck) {
    fixture::WebService service(1, 2, 1);
    service.Switch("", Answer::StatusOne);
    service.Put("LocToDistricts", kDistricts);
    // Set after the general switch so that gen0 alone serves the district body. The directory
    // hosts answer with status 1, which the check refuses.
    service.Switch("gen0", Answer::Serve);
    WebServiceManagerRoutines client = Client(service);

    // A second host's PASS ends the walk, even with a body the check refuses.
    client.defaultUrls = {{Usage::DIRECTORY, service.Entries(1)}, {Usage::PARAMETERS, service.Entries(2)}};
    auto response = Run([&](auto r) { return client.DistrictsFromLocationService(7, r); });
    EXPECT_EQ(response->code, Code::PASS);
    // st0 answers first and is refused by the check. st1 then gives the same kind of body, which
    // is accepted unchecked, so gen0 is never reached although it is in the list.
    EXPECT_EQ(service.Hosts(), (std::vector<std::string>{"st0", "st1"}));
    EXPECT_NE(response->request->text().find("\"status\":1"), std::string::npos);

    // A single-host set whose answer fails the check passes on to the next set.
    service.ClearRecords();
    client.defaultUrls = {{Usage::DIRECTORY, service.Entries(0)}, {Usage::PARAMETERS, service.Entries(2)}};
    response = Run([&](auto r) { return client.DistrictsFromLocationService(7, r); });
    EXPECT_EQ(response->code, Code::PASS);
    // cdn0 is the first host of its set and also the only one, so its refused answer leaves the
    // set without a result and the walk goes on to gen0.
    EXPECT_EQ(service.Hosts(), (std::vector<std::string>{"cdn0", "gen0"}));
    EXPECT_EQ(response->request->text(), kDistricts);
}

TEST_F(WebServiceClientTest, EveryRequestCarriesTheVersionInItsQueryAndHeader) {
    fixture::WebService service(0, 0, 1);
    WebServiceManagerRoutines client = Client(service);
    // With an empty version the comparisons below would prove nothing.
    ASSERT_FALSE(client.versionText.empty());
    Run([&](auto r) { return client.RandomDistrictService(r); });
    Run([&](auto r) { return client.DistrictsFromLocationService(3, r); });
    const std::vector<fixture::Recorded> asked = service.Requests();
    ASSERT_EQ(asked.size(), 2u);
    // The query carries the version percent-encoded, the header carries it as it is.
    const std::string version = engine::net::PercentEncode(client.versionText);
    // The version is the last parameter: it follows the question mark when there is no other, and
    // an ampersand after osmId=3.
    EXPECT_EQ(asked[0].target, "/gen0/Random?qvn-version=" + version);
    EXPECT_EQ(asked[1].target, "/gen0/LocToDistricts?osmId=3&qvn-version=" + version);
    for (const auto& r : asked) EXPECT_EQ(r.versionHeader, client.versionText);
}

TEST_F(WebServiceClientTest, CityNamesAreEncodedInQueriesAndRefusedAsFileNamesWhenTheyCouldLeaveTheFolder) {
    fixture::WebService service(1, 0, 1);
    WebServiceManagerRoutines client = Client(service);
    // The two languages name the folder in alphabetical order, so pl and en become enpl.
    client.gameLang = "pl";
    client.sysLang = "en";
    // The name is put in lower case and then encoded: the space becomes %20, the accented letter
    // %C3%B3, the ampersand %26 and the equals sign %3D. Left as it is, the ampersand would start
    // a second parameter x.
    Run([&](auto r) { return client.TranslateByNameService(std::string("Zielona Góra&x=1"), true, r); });
    std::vector<fixture::Recorded> asked = service.Requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].target.substr(0, asked[0].target.find('?')),
              "/cdn0/translate/small/enpl/zielona%20g%C3%B3ra%26x%3D1.json");
    EXPECT_EQ(asked[1].params.at("q"), "zielona góra&x=1") << "the name is one query value";
    EXPECT_EQ(asked[1].params.at("lg"), "pl");
    EXPECT_EQ(asked[1].params.at("small"), "True");

    // Each name holds a slash or a backslash and could point outside the translation folder. The
    // directory request is dropped with a log line, and the generator is still asked because there
    // the name is only a query value.
    for (const char* name : {"../../etc", "a/b", "a\\b"}) {
        service.ClearRecords();
        engine::LogCapture log;
        Run([&](auto r) { return client.TranslateByNameService(std::string(name), false, r); });
        EXPECT_EQ(service.Hosts(), std::vector<std::string>{"gen0"}) << name;
        EXPECT_TRUE(log.Contains("City name refused as a file name")) << name;
    }
    // Sorting makes the folder independent of which language is the game's and which the system's:
    // pl, en is swapped to enpl, while de, fr is already in order.
    EXPECT_EQ(WebServiceManagerRoutines::MergeLangs("pl", "en"), "enpl");
    EXPECT_EQ(WebServiceManagerRoutines::MergeLangs("de", "fr"), "defr");
}

TEST_F(WebServiceClientTest, CallbackClientWalksEveryHostOnAWorkerThreadAndCallsBackOnce) {
    fixture::WebService service(1, 2, 1);
    service.Put("Thing", "generator body");
    // Each host before the generator fails in its own way: no answer, a body cut short, and an
    // empty 200. The callback client goes on past the empty 200 when another host remains.
    service.Switch("cdn0", Answer::Hang);
    service.Switch("st0", Answer::Truncated);
    service.Switch("st1", Answer::Empty);
    WebServiceManagerAsync client;
    client.InitializeAddresses(service.Settings(1), false);
    // Setting the sets by hand fixes the order of the hosts, so the full list can be compared
    // below.
    client.defaultUrls = {{Usage::DIRECTORY, service.Entries(0)},
                          {Usage::DIRECTORY, service.Entries(1)},
                          {Usage::PARAMETERS, service.Entries(2)}};

    // Guards the results, because the callback writes them from a worker thread. Once WaitIdle has
    // returned, no callback is running and the test reads them without the lock.
    std::mutex lock;
    std::vector<std::pair<std::thread::id, std::optional<std::string>>> calls;
    auto id = std::make_shared<int>(7);
    WebServiceManagerAsync::RequestId seenId;
    const auto start = std::chrono::steady_clock::now();
    client.CustomRequest(id, "Thing", "Thing", [&](const auto& requestId, std::optional<std::string> bytes) {
        std::lock_guard guard(lock);
        seenId = requestId;
        calls.emplace_back(std::this_thread::get_id(), std::move(bytes));
    });
    ASSERT_TRUE(engine::net::WaitIdle(8));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the hanging host is given up after the time-out";
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].first, std::this_thread::get_id());
    EXPECT_EQ(calls[0].second, std::optional<std::string>("generator body"));
    // These are shared pointers, so the comparison shows that the very same id object came back,
    // not merely an equal number.
    EXPECT_EQ(seenId, id);
    EXPECT_EQ(service.Hosts(), (std::vector<std::string>{"cdn0", "st0", "st1", "gen0"}));

    // When the last host answers an empty 200, that empty body is handed back.
    service.Switch("gen0", Answer::Empty);
    // A quick miss instead of the hang, so that the second round does not wait for the time-out
    // again.
    service.Switch("cdn0", Answer::NotFound);
    calls.clear();
    client.CustomRequest(id, "Thing", "Thing", [&](const auto&, std::optional<std::string> bytes) {
        std::lock_guard guard(lock);
        calls.emplace_back(std::this_thread::get_id(), std::move(bytes));
    });
    ASSERT_TRUE(engine::net::WaitIdle(8));
    ASSERT_EQ(calls.size(), 1u);
    // An empty string and no value mean different things to the caller: here a server answered
    // with nothing, whereas with no server at all the callback gets no value.
    EXPECT_EQ(calls[0].second, std::optional<std::string>(""));
}

TEST_F(WebServiceClientTest, RandomDistrictServiceHandsTheStartThePassedBody) {
    fixture::WebService service(0, 0, 1);
    service.Put("Random", kDistricts);
    auto client = std::make_shared<WebServiceManagerRoutines>();
    client->InitializeAddresses(service.Settings(), false);
    RandomDistrictWebService random(client);
    auto body = std::make_shared<engine::RoutineResponse<std::string>>();
    runner.Start(random.RandomDistrict(body));
    ASSERT_TRUE(FramesUntil([this] { return runner.RunningCount() == 0; }));
    EXPECT_EQ(body->responseObject, kDistricts);

    service.Switch("gen0", Answer::ServerError);
    // A fresh response, so that the first round's body cannot be taken for the result of the
    // second.
    body = std::make_shared<engine::RoutineResponse<std::string>>();
    runner.Start(random.RandomDistrict(body));
    ASSERT_TRUE(FramesUntil([this] { return runner.RunningCount() == 0; }));
    // A failure is still delivered as a value, the empty string, so a caller waiting for HasValue
    // is not left waiting. It has to check for the empty body itself.
    EXPECT_TRUE(body->HasValue());
    EXPECT_EQ(body->responseObject, "");
}

TEST(WebServiceAddressesTest, SetsFollowTheAskingOrderAndEmptyListsAreLeftOut) {
    WebServiceConfig settings;
    settings.cdnAdresses = {};
    settings.storageAddresses = {"s1", "s2", "s3", "s4"};
    settings.generateAddresses = {"g1"};
    WebServiceManager client;
    client.InitializeAddresses(settings, true);
    // Three lists went in and the empty one made no set, so storage comes first and the generator
    // second.
    ASSERT_EQ(client.defaultUrls.size(), 2u);
    EXPECT_EQ(client.defaultUrls[0].usage, Usage::DIRECTORY);
    // The check sorts a copy, since the order inside a set is shuffled and only its content can be
    // compared.
    std::vector<std::string> storage = client.defaultUrls[0].urls;
    std::sort(storage.begin(), storage.end());
    EXPECT_EQ(storage, settings.storageAddresses) << "shuffled, nothing lost";
    EXPECT_EQ(client.defaultUrls[1].usage, Usage::PARAMETERS);
    EXPECT_EQ(client.defaultUrls[1].urls, settings.generateAddresses);

    // The defaults name no server; the README's one generator line makes
    // the only set, asked first.
    WebServiceManager defaults;
    defaults.InitializeAddresses(WebServiceConfig{}, true);
    EXPECT_TRUE(defaults.defaultUrls.empty());
    WebServiceConfig readme;
    readme.generateAddresses = {"127.0.0.1:8080"};
    WebServiceManager own;
    own.InitializeAddresses(readme, true);
    ASSERT_EQ(own.defaultUrls.size(), 1u);
    EXPECT_EQ(own.defaultUrls[0].usage, Usage::PARAMETERS);
    EXPECT_EQ(own.defaultUrls[0].urls, readme.generateAddresses);
}

}  // namespace

// An answer that is not the record is refused with the reason, not silently.
TEST(WebServiceRecordsTest, AnAnswerThatIsNotTheRecordIsRefusedWithItsReason) {
    // The last text is valid JSON but an array, so parsing alone is not enough to be accepted; the
    // answer has to have the record's shape.
    for (const char* text : {"", "not json", "{\"items\": 5", "[1, 2]"}) {
        SCOPED_TRACE(text);
        // A new capture for each text, so that every one of them must produce its own warning.
        engine::LogCapture log;
        EXPECT_EQ(WebServiceRecords::Parse<SuggestionList>(text), nullptr);
        EXPECT_FALSE(WebServiceRecords::isParsable<SuggestionList>(text));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Web service answer is not a SuggestionList: "));
    }
}
