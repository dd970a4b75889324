// The call-rating stars against a local web service: nothing offered or sent
// while the feature is off, one GET per rated call with the last choice, the
// call id and the rotated device id escaped, a failure logged with the id
// kept, an address of another scheme refused without a request, and a star
// index past the stars logged and ignored.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/GameConfig.h"
#include "app/config/WebServiceConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/ui/Image.h"
#include "model/duty/GameManager.h"
#include "tests/ui/duty/IncidentFakes.h"
#include "ui/duty/incidentpanels/CallStars.h"
#include "ui/duty/incidentpanels/CallReport.h"

namespace {

// Runs CallStars against an HTTP server that lives in the test process on its own thread and
// stores what it was asked. A test offers the stars with TurnOnIfNeed, clicks some and closes with
// TurnOff, which starts the request as a routine on the host component. RunRequest then turns
// engine frames until that routine ends, and the checks compare the stored queries, the log and
// the rated ids in the player config. Flags, address and ids sit in the shared Config, so SetUp
// writes them afresh for each test.
class RatingHost : public engine::Component {};

// The handler runs on the server's thread while the test runs on another, so queries has a mutex
// and status is atomic. The thread starts in the constructor's body, when the members declared
// after it already exist.
class RatingService {
public:
    RatingService() {
        server.Get("/RateCall", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            // get_param_value returns decoded values, while target keeps the raw request target,
            // which the check of the escaping needs.
            queries.push_back({req.get_param_value("rate"), req.get_param_value("call"), req.get_param_value("session"),
                               req.target});
            res.status = status;
            res.set_content("ok", "text/plain");
        });
        // Binding comes before the thread starts, so Address has the real port as soon as the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the listening loop runs would leave it running for good.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop makes listen_after_bind return. The join must follow, since destroying a std::thread
    // that is still joinable ends the program.
    ~RatingService() {
        server.stop();
        thread.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/RateCall"; }
    std::size_t Count() {
        std::lock_guard<std::mutex> lock(mutex);
        return queries.size();
    }
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> status{200};
    std::mutex mutex;
    struct Query {
        std::string rate, call, session, target;
    };
    std::vector<Query> queries;
};

class Rating : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Config& config = Config::instance();
        DevSection<GameConfig>().showCallsRating = true;
        DevSection<DevConfig>().viewStarsOnEndCall = true;
        DevSection<WebServiceConfig>().viewStarsOnEndCallwwwRequestAdres = service.Address();
        config.playerConfig.idCallsRatingStars.clear();
        host = engine::GameObject::Create("RatingHost")->AddComponent<RatingHost>();
        // The hook is static and its lambda captures this, so TearDown sets it back to null before
        // the fixture goes.
        CallStars::runner = [this](engine::Routine r) { return host->StartRoutine(std::move(r)); };
        CallStars::deviceId = [] { return "Dev-42.abc"; };
        stars.starsObject = std::make_shared<engine::Panel>("Stars");
        stars.starsObject->SetActive(false);
        // Five stars make 0 to 4 the valid indices; 5 is the first one past them.
        for (int i = 0; i < 5; ++i) stars.stars.push_back(std::make_shared<engine::Image>("Star"));
    }
    void TearDown() override {
        Config& config = Config::instance();
        DevSection<GameConfig>().showCallsRating = false;
        DevSection<WebServiceConfig>().viewStarsOnEndCallwwwRequestAdres.clear();
        config.playerConfig.idCallsRatingStars.clear();
        CallStars::runner = nullptr;
        CallStars::deviceId = nullptr;
        // Requests still under way are waited for before the engine is torn down and before the
        // server member is destroyed.
        EXPECT_TRUE(engine::net::WaitIdle(5));
        EngineFixture::TearDown();
    }
    // Frames until the request routine ended (bounded: the request has a time-out).
    void RunRequest() {
        // The frames move the routine on and the sleeps give the server's thread time to answer;
        // 2000 rounds of 2 ms allow at least 4 s.
        for (int i = 0; i < 2000 && stars.sending.IsRunning(); ++i) {
            engine::Engine::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal failure here leaves this helper but not the calling test, whose later checks
        // still run.
        ASSERT_FALSE(stars.sending.IsRunning());
    }
    const std::vector<std::string>& Rated() { return Config::instance().playerConfig.idCallsRatingStars; }

    // Declared before stars, so the server is built first and destroyed after them.
    RatingService service;
    RatingHost* host = nullptr;
    CallStars stars;
};

TEST_F(Rating, TheLastChoiceIsSentOnceWithTheIdEscapedAndTheSessionRotated) {
    stars.TurnOnIfNeed("c_bar brawl&x");
    ASSERT_TRUE(stars.StarsShown());
    stars.OnClickStar(2);
    // The choice is the index plus one. Index 2 gives 3 with the third star lit, then index 0
    // gives 1 and puts the second star out, and that 1 is the rate the server receives.
    EXPECT_EQ(stars.starsSelect, 3);
    EXPECT_TRUE(stars.stars[2]->activeSelf());
    stars.OnClickStar(0);
    EXPECT_FALSE(stars.stars[1]->activeSelf());
    engine::LogCapture log;
    stars.TurnOff();
    EXPECT_FALSE(stars.StarsShown());
    RunRequest();
    ASSERT_EQ(service.Count(), 1u);
    EXPECT_EQ(service.queries[0].rate, "1");
    EXPECT_EQ(service.queries[0].call, "c_bar brawl&x");
    // The space travels as %20 and the ampersand as %26. Left raw, the ampersand would end the
    // call parameter and the server would read a shortened id.
    EXPECT_NE(service.queries[0].target.find("&call=c_bar%20brawl%26x&"), std::string::npos) << service.queries[0].target;
    // Letters move 13 places and other characters stay: D becomes Q, e becomes r, v becomes i, the
    // 42 is kept and abc becomes nop.
    EXPECT_EQ(service.queries[0].session, "Qri-42.nop");
    EXPECT_EQ(Rated(), std::vector<std::string>{"c_bar brawl&x"});
    EXPECT_TRUE(log.Contains("ok Send rating call"));
    EXPECT_FALSE(log.Contains(std::to_string(service.port))) << "the address is never logged";

    engine::LogCapture again;
    stars.TurnOnIfNeed("c_bar brawl&x");
    EXPECT_FALSE(stars.StarsShown());
    EXPECT_TRUE(again.Contains("Rating not showing because you already rated this call conversecionId=c_bar brawl&x"));
}

TEST_F(Rating, ClosingWithoutAStarSendsNothingAndOffersTheCallAgain) {
    stars.TurnOnIfNeed("c_bar_brawl");
    // With no star chosen the id is not stored either, so the second offer is not turned down as
    // already rated.
    stars.TurnOff();
    EXPECT_FALSE(stars.sending.IsRunning());
    EXPECT_TRUE(Rated().empty());
    stars.TurnOnIfNeed("c_bar_brawl");
    EXPECT_TRUE(stars.StarsShown());
}

TEST_F(Rating, AFailedRequestIsLoggedAndTheIdStaysStored) {
    service.status = 500;
    stars.TurnOnIfNeed("c_bar_brawl");
    stars.OnClickStar(4);
    engine::LogCapture log;
    stars.TurnOff();
    RunRequest();
    EXPECT_EQ(service.Count(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Network error send call stars Rating HTTP 500"));
    // The stored id is what TurnOnIfNeed checks, so a call whose rating failed to arrive is not
    // offered a second time.
    EXPECT_EQ(Rated(), std::vector<std::string>{"c_bar_brawl"});
}

TEST_F(Rating, AnAddressOfAnotherSchemeIsNotAskedAndAStarPastTheStarsIsIgnored) {
    DevSection<WebServiceConfig>().viewStarsOnEndCallwwwRequestAdres = "rating.example/RateCall";
    stars.TurnOnIfNeed("c_bar_brawl");
    engine::LogCapture log;
    stars.OnClickStar(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "indexCount to be shoud not happend"));
    EXPECT_EQ(stars.starsSelect, 0);
    // A valid choice is needed here: with starsSelect still 0, TurnOff would start no request and
    // the address would never be looked at.
    stars.OnClickStar(1);
    stars.TurnOff();
    RunRequest();
    EXPECT_EQ(service.Count(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not an http or https address"));
    EXPECT_FALSE(log.Contains("rating.example"));
}

TEST_F(Rating, WithTheFeatureOffTheReportNeverOffersTheStars) {
    DevSection<GameConfig>().showCallsRating = false;
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    CallReport report;
    // The local report shares the fixture's panel, so the panel's state tells whether that report
    // showed its stars.
    report.callStars.starsObject = stars.starsObject;
    incidentfakes::FakeIncident brawl = incidentfakes::MakeIncident("c_bar_brawl", true);
    Scene& caller = brawl.AddScene("caller", 1, "Bar brawl", true);
    report.OpenReport(IDispatcherReport::Of(caller));
    EXPECT_FALSE(stars.starsObject->activeSelf());
    // Forces a choice, so closing cannot stay silent merely because no star was picked.
    report.callStars.starsSelect = 3;
    report.CloseReport();
    EXPECT_TRUE(Rated().empty());
    EXPECT_EQ(service.Count(), 0u);
    // This fixture's TearDown does not clear the scenes on the map, so the test that adds one does
    // it.
    IncidentsOnMap::Clear();
}

}  // namespace
