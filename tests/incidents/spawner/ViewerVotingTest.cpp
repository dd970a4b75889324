// Viewer voting against an in-process voting service on 127.0.0.1: which
// option wins, what a vote asks (encoded, the PIN never logged), a failing or
// hung service, the vote limit and a paused clock holding the wait.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/spawner/TwitchIncidentGenerator.h"

namespace {

// Each row pairs a raw answer with the expected option, counted from 1, where 0 means nobody won.
// In the fourth row the string "9" and the negative -5 both count as zero, so a single vote
// carries option 3. The row with two counts at the 64-bit maximum must still compare as a tie and
// give 1.
TEST(ViewerVotes, TheMostVotesWinTheLowestOptionOnATieAndBadCountsCountZero) {
    struct Case {
        const char* answer;
        int option;
    };
    for (const Case& c : {Case{R"({"token":"t","votes_1":3,"votes_2":3,"votes_3":1})", 1},
                          Case{R"({"votes_1":0,"votes_2":2,"votes_3":2})", 2},
                          Case{R"({"votes_1":0,"votes_2":0,"votes_3":0})", 0},
                          Case{R"({"votes_1":"9","votes_2":-5,"votes_3":1})", 3},
                          Case{R"({"votes_1":1.5,"votes_3":2})", 3},
                          Case{R"({"votes_1":9223372036854775807,"votes_2":9223372036854775807,"votes_3":1})", 1},
                          Case{R"({"votes_2":-1})", 0}, Case{"not json", 0}, Case{"[1,2,3]", 0}})
        EXPECT_EQ(TwitchIncidentGenerator::WinningOption(c.answer), c.option) << c.answer;
}

// Answers poll and result requests on the server's own threads while the test thread steers it.
// The vectors are guarded by the mutex and the two switches are atomic. Each result request uses
// up the front entry of results, even when the status is an error; an empty queue answers with an
// empty object.
class VotingService {
public:
    VotingService() {
        server.Get("/default/Quorvane", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string action = req.get_param_value("action");
            {
                // The lock ends with this block so that a hanging request does not also block
                // Targets() on the test thread.
                std::lock_guard<std::mutex> lock(mutex);
                // The target is kept as sent, still percent-encoded, while the pin below is the
                // decoded parameter; tests compare both forms.
                targets.push_back(req.target);
                pins.push_back(req.get_param_value("pin"));
            }
            if (action == "result") {
                if (hang) std::this_thread::sleep_for(std::chrono::milliseconds(800));
                std::lock_guard<std::mutex> lock(mutex);
                res.status = status;
                res.set_content(results.empty() ? "{}" : results.front(), "application/json");
                if (!results.empty()) results.erase(results.begin());
            } else {
                res.set_content("{}", "application/json");
            }
        });
        // The system picks a free port, and it is known before the listening thread starts, so
        // Address() is valid once the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~VotingService() {
        // Stopping makes the listen call return; joining before that would wait forever, and
        // destroying an unjoined thread would terminate the process.
        server.stop();
        thread.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/default/Quorvane"; }
    std::vector<std::string> Targets() {
        std::lock_guard<std::mutex> lock(mutex);
        return targets;
    }
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> status{200};
    std::atomic<bool> hang{false};
    std::mutex mutex;
    std::vector<std::string> results, targets, pins;
};

class Clock : public IGameplayClock {
public:
    // Each unpaused read is worth 5 game seconds, so the fixture's wait of 15 is covered by three
    // of them; paused reads add nothing.
    float GameTimeDelta() const override { return paused ? 0.0f : 5.0f; }
    bool IsDutyMode() const override { return true; }
    bool paused = false;
};

class ViewerVoting : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Utils::SetGameplayClock(&clock);
        voting = engine::GameObject::Create("viewerVoting")->AddComponent<TwitchIncidentGenerator>();
        voting->API_ENDPOINT = service.Address();
        // The space here and the & and = in the PIN would break the query string if they were sent
        // without encoding.
        voting->ChannelId = "chan nel";
        voting->PIN = "p&n=1";
        voting->IncidentIds = {"a b", "second", "third"};
        voting->WaitGameTimeSeconds = 15;
        // The co_return is what makes this lambda a coroutine yielding a Routine; it notes the id
        // and ends without spawning anything.
        voting->spawn = [this](const std::string& id) -> engine::Routine {
            spawned.push_back(id);
            co_return;
        };
    }
    void TearDown() override {
        Utils::SetGameplayClock(nullptr);
        // The timeout is static and one test shortens it, so it is put back for the tests that
        // follow.
        TwitchIncidentGenerator::requestTimeoutSeconds = 10;
        EngineFixture::TearDown();
    }
    // Frames until the loop has used its votes (or the frames run out).
    void RunVotes(int maxFrames = 3000) {
        // The sleep gives the service real time to answer, since frames alone could run out first.
        // At 3000 frames the loop allows at least three seconds, well beyond the 800 ms hang.
        for (int i = 0; i < maxFrames && voting->IncidentsCount > 0; ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    VotingService service;
    Clock clock;
    TwitchIncidentGenerator* voting = nullptr;
    std::vector<std::string> spawned;
};

TEST_F(ViewerVoting, EachVoteAsksEncodedSpawnsTheWinnerAndNeverLogsThePin) {
    engine::LogCapture log;
    // In order: a tie at 3 goes to option 1, "a b"; a tie at 2 goes to option 2, "second"; the
    // last has no votes and spawns nothing.
    service.results = {R"({"votes_1":3,"votes_2":3,"votes_3":1})", R"({"votes_1":0,"votes_2":2,"votes_3":2})",
                       R"({"votes_1":0,"votes_2":0,"votes_3":0})"};
    voting->IncidentsCount = 3;
    voting->StartTwitchFlow();
    RunVotes();
    EXPECT_EQ(voting->IncidentsCount, 0) << "a vote without votes is used up too";
    EXPECT_EQ(spawned, (std::vector<std::string>{"a b", "second"}));
    EXPECT_TRUE(log.Contains("There were no votes for current incident set"));
    const std::vector<std::string> targets = service.Targets();
    // Three votes, each with one poll and one result request.
    ASSERT_EQ(targets.size(), 6u);
    EXPECT_EQ(targets[0],
              "/default/Quorvane?action=poll&channelId=chan%20nel&pin=p%26n%3D1&option_1=a%20b&option_2=second"
              "&option_3=third");
    EXPECT_EQ(targets[1], "/default/Quorvane?action=result&channelId=chan%20nel&pin=p%26n%3D1");
    EXPECT_EQ(service.pins[0], "p&n=1");
    EXPECT_FALSE(log.Contains("p&n=1"));
    EXPECT_FALSE(log.Contains("p%26n%3D1"));
}

TEST_F(ViewerVoting, AFailingOrHungServiceIsLoggedAndTheLoopGoesOn) {
    engine::LogCapture log;
    // Only result requests return this status; polls still succeed, so each vote fails at its
    // second step.
    service.status = 500;
    voting->IncidentsCount = 2;
    voting->StartTwitchFlow();
    RunVotes();
    EXPECT_EQ(voting->IncidentsCount, 0);
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(log.Contains("Network error while getting results from Twitch: HTTP 500"));
    EXPECT_EQ(service.Targets().size(), 4u) << "both votes were asked for";

    service.status = 200;
    service.hang = true;
    // Far below the service's 800 ms delay, so the client gives up before the answer is sent.
    TwitchIncidentGenerator::requestTimeoutSeconds = 0.2;
    voting->IncidentsCount = 1;
    voting->StartTwitchFlow();
    RunVotes();
    EXPECT_EQ(voting->IncidentsCount, 0) << "the hung request timed out";
    EXPECT_TRUE(spawned.empty());
}

TEST_F(ViewerVoting, APausedClockHoldsTheWaitAndTooFewCandidatesRunNoVote) {
    service.results = {R"({"votes_1":1})"};
    voting->IncidentsCount = 1;
    clock.paused = true;
    voting->StartTwitchFlow();
    // About 200 ms of real time and 200 frames pass, so only the stopped game clock can be holding
    // back the result request.
    for (int i = 0; i < 200; ++i) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(service.Targets().size(), 1u) << "polled, then waiting";
    EXPECT_EQ(voting->IncidentsCount, 1);
    clock.paused = false;
    RunVotes();
    EXPECT_EQ(spawned, std::vector<std::string>{"a b"});

    engine::LogCapture log;
    voting->IncidentIds = {"a", "b"};
    voting->IncidentsCount = 1;
    voting->StartTwitchFlow();
    RunFrames(3);
    EXPECT_TRUE(log.Contains("Viewer voting needs three incident types"));
    // Still the poll and result of the first vote: with two candidates nothing was sent.
    EXPECT_EQ(service.Targets().size(), 2u);
}

}  // namespace
