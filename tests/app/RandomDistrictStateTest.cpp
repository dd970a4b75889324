/*
 * Runs the random-district loading state against a real HTTP server on the loopback address, which
 * listens on its own thread. A test picks the fixture by the request path through Serve, then
 * EnterAndWait enters the state and steps frames until another state has taken over. The hook for
 * starting a game records the answers it is given, so tests can tell a started game from a return
 * to the menu. Serve has to come before EnterAndWait, as it installs the hook that makes the
 * service.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "AppFrameFixture.h"
#include "engine/log/Log.h"

namespace {

// A missing file gives an empty string instead of an error, and the route below turns that into a
// 404.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RecordingStrategy : public StartGameStrategy {
public:
    void InitializeManagement() override {}
};

// A local web service answering /random/<fixture> with that fixture file, and
// anything else with 404.
class RandomDistrictStateTest : public AppFrameFixture {
protected:
    void SetUp() override {
        AppFrameFixture::SetUp();
        // The pattern takes lower-case letters and underscores only, so a fixture name with a
        // digit would match no route.
        server.Get(R"(/random/([a-z_]+))", [](const httplib::Request& req, httplib::Response& res) {
            std::string body = Fixture(req.matches[1].str() + ".json");
            if (body.empty()) {
                res.status = 404;
                return;
            }
            res.set_content(body, "application/json");
        });
        // Binding happens here, before the thread starts, so the port is known by the time Serve
        // builds its address.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the listening loop runs would be missed.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        GameStateManager::hooks.startOnNewCityArea = [this](const RandomDistrictAnswer& answer) {
            started.push_back(answer);
            return std::make_shared<RecordingStrategy>();
        };
    }
    void TearDown() override {
        // The stop makes the listening call return; without it the join would block. If SetUp gave
        // up at the port check there is no thread, hence the joinable test.
        server.stop();
        if (serverThread.joinable()) serverThread.join();
        AppFrameFixture::TearDown();
    }
    void Serve(const std::string& fixture) {
        std::string base = "http://127.0.0.1:" + std::to_string(port);
        // Both strings are captured by value, because the hook is called after Serve has returned.
        GameStateManager::hooks.randomDistrictService = [base, fixture] {
            return std::make_shared<HttpRandomDistrictService>(base, "/random/" + fixture, 5);
        };
    }
    // Enters the state and waits (in real time: the request runs on a thread)
    // until the state has moved on.
    bool EnterAndWait() {
        manager->SetState(std::make_shared<LoadRandomDistrictState>());
        // At least 4 s of sleeping (2000 rounds of 2 ms) pass before this gives up and returns
        // false.
        for (int i = 0; i < 2000; ++i) {
            if (std::string(manager->CurrentState()->Name()) != "LoadRandomDistrictState") return true;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    httplib::Server server;
    int port = 0;
    std::thread serverThread;
    std::vector<RandomDistrictAnswer> started;
};

TEST_F(RandomDistrictStateTest, StatusZeroStartsManagementOnTheFirstDistrict) {
    engine::LogCapture log;
    Serve("random_ok");
    ASSERT_TRUE(EnterAndWait());
    auto* state = dynamic_cast<ManagementState*>(manager->CurrentState());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->reload);
    EXPECT_EQ(state->sceneToLoad, ManagementState::GAMEPLAY_SCENE);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started[0].areas.size(), 1u);
    EXPECT_EQ(started[0].areas[0].Name, "Monte-Carlo");
    EXPECT_NE(started[0].json.find("countryIncidents"), std::string::npos);
    EXPECT_TRUE(log.Contains("Generating random district: Monte-Carlo 17"));
    EXPECT_FALSE(cameras->menuCamera->gameObject()->activeSelf());
}

TEST_F(RandomDistrictStateTest, UselessAnswersReturnToTheMenuWithItsCamera) {
    struct Case {
        const char* fixture;
        const char* reason;
    };
    const Case cases[] = {
        {"random_bad_status", "status=3"},
        {"random_empty_areas", "no areas in the answer"},
        {"no_such_fixture", "no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A new capture for each case, so one case's warning is not looked for among another's.
        engine::LogCapture log;
        Serve(c.fixture);
        ASSERT_TRUE(EnterAndWait());
        EXPECT_STREQ(manager->CurrentState()->Name(), "MainMenuState");
        EXPECT_TRUE(cameras->menuCamera->gameObject()->activeSelf());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("Random service failed: ") + c.reason));
        // The list is not cleared between cases, so a game started by an earlier case would show
        // up here too.
        EXPECT_TRUE(started.empty());
    }
}

TEST_F(RandomDistrictStateTest, AnswerThatIsNoJsonObjectIsRefused) {
    RandomDistrictAnswer answer;
    std::string error;
    // In turn: no text, no JSON, JSON whose top level is an array, and an object cut off in the
    // middle.
    for (const char* text : {"", "not json", "[1, 2]", "{\"status\": 0, \"areas\": ["}) {
        EXPECT_FALSE(ParseRandomDistrictAnswer(text, answer, error)) << text;
    }
    ASSERT_TRUE(ParseRandomDistrictAnswer(R"({"areas": [{"Name": "A", "id": "x1"}, 5]})", answer, error));
    EXPECT_EQ(answer.status, -1);  // missing status is no success
    // The number 5 in the list is no area: it is skipped and does not make the whole answer fail.
    ASSERT_EQ(answer.areas.size(), 1u);
    EXPECT_EQ(answer.areas[0].id, "x1");
}

TEST_F(RandomDistrictStateTest, WithoutAWebServiceTheMenuComesBack) {
    GameStateManager::hooks.randomDistrictService = nullptr;
    manager->SetState(std::make_shared<LoadRandomDistrictState>());
    // No frames are run: the state has already gone back to the menu when SetState returns.
    EXPECT_STREQ(manager->CurrentState()->Name(), "MainMenuState");
}

}  // namespace
