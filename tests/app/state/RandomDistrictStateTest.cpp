/*
 * Drives the random-district loading state from entry to its outcome, with the web answer read
 * from fixture files. Serve installs a service through a GameStateManager hook, EnterAndWait
 * enters the state and steps frames until another state is current, and the start hook set in
 * SetUp records in `started` the answers that reach it. A usable answer must end in management, a
 * useless one in the main menu with nothing recorded. The parser is also called directly, without
 * any frames.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/AppFrameFixture.h"
#include "engine/log/Log.h"

namespace {

// A file that cannot be opened yields no characters, which merely sets failbit on `s`, so the
// result is an empty string and not an exception.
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

// A random-district service answering with a fixture file (empty when there
// is no such file), one frame after it is asked, as a request would.
class FixtureService : public IRandomDistrictService {
public:
    explicit FixtureService(std::string fixture) : fixture_(std::move(fixture)) {}
    engine::Routine RandomDistrict(std::shared_ptr<engine::RoutineResponse<std::string>> body) override {
        co_yield nullptr;
        body->Set(Fixture(fixture_ + ".json"));
    }

private:
    std::string fixture_;
};

class RandomDistrictStateTest : public AppFrameFixture {
protected:
    void SetUp() override {
        AppFrameFixture::SetUp();
        // The hook keeps a raw `this`, so it may be called only while this fixture object is
        // alive.
        GameStateManager::hooks.startOnNewCityArea = [this](const RandomDistrictAnswer& answer) {
            started.push_back(answer);
            return std::make_shared<RecordingStrategy>();
        };
    }
    void Serve(const std::string& fixture) {
        // `fixture` is captured by value because the hook runs after Serve has returned, when a
        // temporary argument is already gone.
        GameStateManager::hooks.randomDistrictService = [fixture] { return std::make_shared<FixtureService>(fixture); };
    }
    // Enters the state and runs frames until the state has moved on.
    bool EnterAndWait() {
        manager->SetState(std::make_shared<LoadRandomDistrictState>());
        // The state is checked before each frame, so a move made inside SetState counts without
        // running any; the bound turns a state that never moves on into a failure instead of a
        // hang.
        for (int i = 0; i < 100; ++i) {
            if (std::string(manager->CurrentState()->Name()) != "LoadRandomDistrictState") return true;
            RunFrames(1);
        }
        return false;
    }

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
        // A fresh capture per case keeps an earlier case's warning from satisfying this one.
        engine::LogCapture log;
        Serve(c.fixture);
        ASSERT_TRUE(EnterAndWait());
        EXPECT_STREQ(manager->CurrentState()->Name(), "MainMenuState");
        EXPECT_TRUE(cameras->menuCamera->gameObject()->activeSelf());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("Random service failed: ") + c.reason));
        EXPECT_TRUE(started.empty());
    }
}

TEST_F(RandomDistrictStateTest, AnswerThatIsNoJsonObjectIsRefused) {
    RandomDistrictAnswer answer;
    std::string error;
    for (const char* text : {"", "not json", "[1, 2]", "{\"status\": 0, \"areas\": ["}) {
        EXPECT_FALSE(ParseRandomDistrictAnswer(text, answer, error)) << text;
    }
    ASSERT_TRUE(ParseRandomDistrictAnswer(R"({"areas": [{"Name": "A", "id": "x1"}, 5]})", answer, error));
    EXPECT_EQ(answer.status, -1);  // missing status is no success
    // Of the two entries, the bare 5 is dropped and the object kept.
    ASSERT_EQ(answer.areas.size(), 1u);
    EXPECT_EQ(answer.areas[0].id, "x1");
}

TEST_F(RandomDistrictStateTest, WithoutAWebServiceTheMenuComesBack) {
    GameStateManager::hooks.randomDistrictService = nullptr;
    manager->SetState(std::make_shared<LoadRandomDistrictState>());
    // No frame has run, so the return to the menu must happen within SetState itself.
    EXPECT_STREQ(manager->CurrentState()->Name(), "MainMenuState");
}

}  // namespace
