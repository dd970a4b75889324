// Whether a call can ring in this city and game, loading a call by id into a
// playable incident, and the random calls of a duty.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "calls/conversation/Conversation.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/assets/DlcBundleLoader.h"
#include "incidents/catalogue/IncidentType.h"
#include "mapdata/poi/POI.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "tests/calls/CallsTestSupport.h"

namespace {

using engine::LogLevel;

// Records the calls handed to the call window.
struct RecordingStarter : ICallStarter {
    // Writes one string per call: the id, a "!" if a reload was forced, then "@" and the first
    // line. An unforced c_ok with first line "1" is recorded as "c_ok@1". The co_return makes this
    // a coroutine, as the Routine return type needs, although it waits for nothing.
    engine::Routine TryStartCall(std::string id, bool forceReload, std::string firstLine) override {
        started.push_back(id + (forceReload ? "!" : "") + "@" + firstLine);
        co_return;
    }
    // Kept in starting order and not cleared between runs, so a later expectation in the same test
    // lists the earlier calls too.
    std::vector<std::string> started;
};

class CallSchedulingTest : public CallsTest {
protected:
    // The base must run first, because the scheduler used below comes from it.
    void SetUp() override {
        CallsTest::SetUp();
        root = engine::GameObject::Create("city");
        area = root->AddComponent<CityArea>();
        // The component is reached through its game object and must not be deleted by the
        // scheduler's pointer, hence the deleter that does nothing.
        scheduler->CityArea = std::shared_ptr<CityArea>(area, [](CityArea*) {});
        game = std::make_shared<LevelData>();
        // The provider reads the member at each call, so a test can swap the game, or set it to
        // null, without installing a new provider.
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        CallServices::starter = &starter;
    }
    void TearDown() override {
        // The provider from SetUp captures this fixture, so it has to be replaced before the
        // fixture is destroyed.
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        // The configuration is shared between tests, and one of them switches calls off.
        DevSection<IncidentsConfig>().generateCalls = true;
        CallsTest::TearDown();
    }
    void District(std::vector<PoiType> kinds) {
        // The method hides the type of the same name inside this class, so the type needs the
        // leading "::".
        auto* d = engine::GameObject::Create("d", root->transform())->AddComponent<::District>();
        d->existingPois = std::move(kinds);
        area->Districts.emplace_back(d);
    }
    // A call type in the catalogue, needing the given kinds.
    void Call(const std::string& id, int level, std::vector<std::string> pois = {}) {
        // Each kind gets a scene of its own, so {"PARK", "BANK"} makes a call of two scenes. With
        // no kinds the type has no scenes at all, and the first test expects such a call to need a
        // road.
        auto type = std::make_shared<IncidentType>();
        type->id = id;
        type->callLevel = level;
        for (const auto& poi : pois) {
            auto scene = std::make_shared<IncidentSceneTemplate>();
            scene->poiType = poi;
            type->scenes.push_back(scene);
        }
        // The catalogue and the id list are separate and both must know the call. Adding the same
        // id twice would replace the catalogue entry but list the id twice.
        scheduler->allConversations[id] = type;
        scheduler->callIds.push_back(id);
    }
    void Queue(std::vector<std::string> ids) {
        game->callGenerator = std::make_shared<ScenarioConversationsGenerationStrategy_AllCallsOnce>(ids);
    }
    // Runs one draw to its end with a fresh runner. What the scheduler and the game remember, such
    // as the calls being started and the queue position, carries over to the next draw.
    void RunRandomCall() {
        engine::RoutineRunnerForTests runner;
        runner.Start(scheduler->SafeGenerateRandomCall());
        runner.RunToEnd();
    }

    engine::Handle<engine::GameObject> root;
    CityArea* area = nullptr;
    std::shared_ptr<LevelData> game;
    RecordingStarter starter;
};

TEST_F(CallSchedulingTest, WhichCallsMayRingAtRandom) {
    // The city as a whole has both a park and a bank, but in different districts. That is what
    // makes c_park_and_bank fail while c_park passes.
    District({PoiType::PARK, PoiType::ROAD});
    District({PoiType::BANK, PoiType::ROAD});
    Call("c_park", 0, {"PARK"});
    Call("c_road", 0);
    Call("c_never", -1);
    Call("c_911_fire", 0);
    Call("c_park_and_bank", 0, {"PARK", "BANK"});
    Call("c_harbour", 0, {"PORT"});

    EXPECT_TRUE(scheduler->CanSpawnCall("any"));
    EXPECT_TRUE(scheduler->CanSpawnCall("ANY"));
    EXPECT_TRUE(scheduler->CanSpawnCall("c_park"));
    EXPECT_TRUE(scheduler->CanSpawnCall("c_road")) << "a scene without a kind needs a road";
    EXPECT_FALSE(scheduler->CanSpawnCall("c_park_and_bank")) << "one district must hold every kind";
    EXPECT_TRUE(log.Contains("Map doesn't contain POI for call c_park_and_bank, removing from list"));
    EXPECT_FALSE(scheduler->CanSpawnCall("c_harbour")) << "a kind no district has";
    // CanSpawnCall is more than a question: a refusal for lack of a place also takes the id out of
    // callIds. An id that passes stays listed once.
    EXPECT_EQ(std::count(scheduler->callIds.begin(), scheduler->callIds.end(), "c_harbour"), 0);
    EXPECT_EQ(std::count(scheduler->callIds.begin(), scheduler->callIds.end(), "c_park"), 1);

    EXPECT_TRUE(scheduler->CallLevelIsOk("c_park", *game));
    EXPECT_FALSE(scheduler->CallLevelIsOk("c_never", *game)) << "level -1";
    EXPECT_FALSE(scheduler->CallLevelIsOk("c_911_fire", *game)) << "911 calls off";
    // This flag alone changes the answer for c_911_fire, whose level of 0 was fine all along.
    game->are991CallsEnable = true;
    EXPECT_TRUE(scheduler->CallLevelIsOk("c_911_fire", *game));
    EXPECT_FALSE(scheduler->CallLevelIsOk("c_unknown", *game));

    log.Clear();
    DevSection<IncidentsConfig>().generateCalls = false;
    EXPECT_FALSE(scheduler->CanSpawnCall("c_park"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preventy call Config.instance.devConfig.incidents.generateCalls"));
    // With generation switched off a named call is refused, yet "any" still passes, so the caller
    // cannot take that answer as proof that calls are on.
    EXPECT_TRUE(scheduler->CanSpawnCall("any"));
}

TEST_F(CallSchedulingTest, ARandomCallSkipsCallsAboveTheLevelAndThoseBeingStarted) {
    District({PoiType::ROAD});
    Call("c_high", 2);
    Call("c_ok", 0);
    Call("c_also", 1);
    // With the current level at 1, c_high (2) is too high, while c_ok (0) and c_also (1) may ring:
    // a call at exactly the current level is allowed.
    game->currentCallLevel = 1;
    Queue({"c_high", "c_ok", "c_also"});
    // The queue is written directly and marked as initialised, which fixes the order the
    // expectations depend on.
    game->GetCallGenerator()->queue = {"c_high", "c_ok", "c_also"};
    game->GetCallGenerator()->isInitialized = true;

    RunRandomCall();
    EXPECT_EQ(starter.started, std::vector<std::string>{"c_ok@1"});
    // A started call stays in this list until ClearStartedCallsList, and while it is there a draw
    // passes over it.
    EXPECT_EQ(scheduler->tryingToStartCalls, std::vector<std::string>{"c_ok"});
    EXPECT_TRUE(log.Contains("Trying to start call c_high"));

    // c_ok is being started: the next playable id goes.
    game->GetCallGenerator()->idx = 1;
    RunRandomCall();
    EXPECT_EQ(starter.started, (std::vector<std::string>{"c_ok@1", "c_also@1"}));
    scheduler->ClearStartedCallsList();
    EXPECT_TRUE(scheduler->tryingToStartCalls.empty());
}

// A call whose kind no district has is not drawn, and stays queued: once a
// district that holds the kind joins the city (a promotion adds one), it rings.
TEST_F(CallSchedulingTest, ACallMissingItsPlaceWaitsInTheQueueForADistrictThatHasIt) {
    District({PoiType::ROAD});
    Call("c_harbour", 0, {"PORT"});
    Call("c_road", 0);
    // Queue() is not used here: the generator is whatever GetCallGenerator() supplies for a new
    // game.
    game->GetCallGenerator()->queue = {"c_harbour", "c_road"};
    game->GetCallGenerator()->isInitialized = true;

    RunRandomCall();
    EXPECT_EQ(starter.started, std::vector<std::string>{"c_road@1"});
    EXPECT_TRUE(log.Contains("Map doesn't contain POI for call c_harbour, removing from list"));
    // (The fixture has no packaged data index, whose absence is logged apart.)
    EXPECT_FALSE(log.Contains(LogLevel::Error, "c_harbour")) << "not drawn is not a fault";
    scheduler->ClearStartedCallsList();

    District({PoiType::PORT, PoiType::ROAD});
    // Moves the position back to c_harbour. That it can ring now shows that the first draw skipped
    // it without removing it from the generator's queue.
    game->GetCallGenerator()->idx = 0;
    RunRandomCall();
    EXPECT_EQ(starter.started, (std::vector<std::string>{"c_road@1", "c_harbour@1"}));
}

TEST_F(CallSchedulingTest, ARandomCallGivesUpAfterTheBoundAndStopsWhenLockedOrWithoutAGame) {
    District({PoiType::ROAD});
    Call("c_a", -1);
    Call("c_b", 5);
    Queue({"c_a", "c_b"});
    // The duty number is set only so that it can be recognised in the error text.
    game->dutyNumber = 4;
    RunRandomCall();
    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Any call, didn't met prerequisites to start, duty 4, will have one call less"));
    // Queue length 2 + 10 attempts: the 13th attempt gives up.
    EXPECT_EQ(scheduler->attemptsToGenerateRandomCall, 13);

    log.Clear();
    // The lock is static, not part of this scheduler, so it must be released again before the
    // cases below and before other tests.
    ScenarioConversations::ToggleCallLock(true);
    RunRandomCall();
    EXPECT_FALSE(log.Contains("Trying to start call"));
    ScenarioConversations::ToggleCallLock(false);

    game = nullptr;
    RunRandomCall();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Random call will not be generated, due to level data being null"));

    // A new game with an empty queue separates "nothing left to draw" from the case above, where
    // calls were queued but none could start.
    game = std::make_shared<LevelData>();
    Queue({});
    log.Clear();
    RunRandomCall();
    EXPECT_TRUE(log.Contains("List of available calls ended"));
}

TEST_F(CallSchedulingTest, LoadingByIdBuildsTheConversationOrGivesNothing) {
    ASSERT_EQ(LoadFixture("c_fixture"), "");
    // The routine returns no value; it delivers its outcome through this shared holder, which both
    // sides keep alive.
    auto result = std::make_shared<ScenarioConversations::CallResult>();
    engine::RoutineRunnerForTests runner;
    runner.Start(scheduler->LoadConversationByID("c_fixture", result, {}, false, nullptr));
    runner.RunToEnd();
    ASSERT_TRUE(result->HasValue());
    ASSERT_TRUE(result->responseObject);
    ASSERT_TRUE(result->responseObject->conversation);
    EXPECT_EQ(result->responseObject->conversation->id, "c_fixture");
    EXPECT_TRUE(log.Contains("Loading conversation id: c_fixture, t: "));

    log.Clear();
    auto missing = std::make_shared<ScenarioConversations::CallResult>();
    // The holder starts with a response in it, so the null expected afterwards shows that a failed
    // load clears it, not just that it was never set.
    missing->responseObject = std::make_shared<LoadedCall>();
    runner.Start(scheduler->LoadConversationByID("c_nowhere", missing, {}, false, nullptr));
    runner.RunToEnd();
    EXPECT_EQ(missing->responseObject, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong id conversation"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadConversationByID c_nowhere Error code - "));
}

TEST_F(CallSchedulingTest, CheckingTheCallsDropsThoseTheCityCannotHost) {
    District({PoiType::PARK, PoiType::ROAD});
    Call("c_park", 0, {"PARK"});
    Call("c_bank", 0, {"BANK"});
    Call("c_road", 0);
    // Replaces the whole list, so the result depends on these three ids alone. CheckCalls then
    // drops c_bank, since no district holds a bank, and keeps the order of the rest.
    scheduler->callIds = {"c_park", "c_bank", "c_road"};
    scheduler->CheckCalls();
    EXPECT_EQ(scheduler->callIds, (std::vector<std::string>{"c_park", "c_road"}));
}

TEST_F(CallSchedulingTest, AContentBundlesCallLoadsFromTheBundleAndAMissingEntryIsAnError) {
    auto* bundles = engine::GameObject::Create("bundles")->AddComponent<DlcBundleLoader>();
    ASSERT_EQ(DlcBundleLoader::instance(), bundles);
    bundles->dlcConversations.Add(
        "c_bundled", "<data><incident id=\"c_bundled\" properties=\"callLevel=0;\"><dialog>"
                     "<dialogOption id=\"1\" operator=\"operator\" texten=\"Bundled.\"/></dialog></incident></data>");
    auto result = std::make_shared<ScenarioConversations::CallResult>();
    engine::RoutineRunnerForTests runner;
    runner.Start(scheduler->LoadConversationByID("c_bundled", result, {}, false, nullptr));
    runner.RunToEnd();
    ASSERT_TRUE(result->responseObject && result->responseObject->conversation);
    // A call from a bundle has no folder, so its loadPath holds the marker "dlc" instead.
    EXPECT_EQ(scheduler->allConversations.at("c_bundled")->loadPath, "dlc");
    EXPECT_EQ(result->responseObject->conversation->Start()->text, "Bundled.");

    // With a bundle loader, an id in no file and no bundle ends in the bundle's "ERROR".
    log.Clear();
    // The holder still carries the response of c_bundled, so this also checks that a failed load
    // does not leave the previous call in place.
    runner.Start(scheduler->LoadConversationByID("c_nowhere", result, {}, false, nullptr));
    runner.RunToEnd();
    EXPECT_EQ(result->responseObject, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR LOADING CONVERSATION c_nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadConversationByID c_nowhere Error code - ERROR"));
}

}  // namespace
