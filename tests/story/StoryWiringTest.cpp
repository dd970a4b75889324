// What the story library's install fills: the duty start's "any" calls
// generator, the call placeholders the blackout names, the free game's
// director, the objectives' decision and activation, the place functions.
#include <map>
#include <string>

#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "calls/conversation/CallTextHooks.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/reflect/Reflect.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/IncidentsServices.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/interaction/SceneMovement.h"
#include "incidents/spawner/ISceneMoves.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/tiles/CityData.h"
#include "model/duty/DutyServices.h"
#include "model/story/GenericObjective.h"
#include "model/story/StoryServices.h"
#include "story/StoryWiring.h"
#include "story/events/disasters/BlackoutEvent.h"
#include "story/location/CityDataFuncLibrary.h"
#include "story/modules/StoryModuleHooks.h"
#include "story/modules/StoryModuleServices.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Each test installs the library afresh (the other fixtures of this binary
// put their own fakes in the same slots); the slots the install fills get
// back what they held, so the tests after see no install.
class StoryWiringTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        StoryWiring::Install();
        // The install puts the real call window's story calls in; these
        // tests watch the calls through the fixture's recording ones.
        ScenarioServices::calls = &calls;
    }
    // Frames until the generator's first call waits for a call end.
    void RunUntilWaiting(std::size_t startedCalls) {
        ASSERT_GE(FramesUntil([&] { return calls.log.size() == startedCalls; }, 10), 0);
        RunFrames(2);
    }

private:
    SeamSwap<Seam<IStoryServices>> storyServices_{StorySeams::services};
    SeamSwap<decltype(DutyServices::story)> story_{DutyServices::story};
    SeamSwap<decltype(GameStateServices::dutyController)> dutyController_{GameStateServices::dutyController};
    SeamSwap<decltype(GameStateServices::restartInitializedScenarioDictionary)> restart_{
        GameStateServices::restartInitializedScenarioDictionary};
    SeamSwap<decltype(IncidentsServices::cityFunc)> cityFunc_{IncidentsServices::cityFunc};
    SeamSwap<decltype(StoryModuleServices::objectives)> objectives_{StoryModuleServices::objectives};
    SeamSwap<decltype(SceneMovement::finalChase)> finalChase_{SceneMovement::finalChase};
    SeamSwap<decltype(LiveIncidentServices::bigFire)> bigFire_{LiveIncidentServices::bigFire};
    SeamSwap<decltype(EventZoneInteraction::eventZones)> eventZones_{EventZoneInteraction::eventZones};
    SeamSwap<decltype(SceneMoves::moves)> moves_{SceneMoves::moves};
    SeamSwap<decltype(CallTextHooks::Get().districtName)> districtName_{CallTextHooks::Get().districtName};
    SeamSwap<decltype(CallTextHooks::Get().vipStartAddress)> vipStart_{CallTextHooks::Get().vipStartAddress};
    SeamSwap<decltype(CallTextHooks::Get().vipEndAddress)> vipEnd_{CallTextHooks::Get().vipEndAddress};
};

// The gameplay set holds only the commands the install adds.
TEST_F(StoryWiringTest, AddsTheSpecialEventCommands) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    StoryWiring::Install();
    ScenarioServices::calls = &calls;
    using A = engine::SetAccess;
    const std::map<std::string, A> commands = {{"StartEventEventZone", A::Changing},
                                               {"StartPlaneCrashEventTest", A::Changing},
                                               {"StartCampaignProtest", A::Changing},
                                               {"StartEventChangePopularityEvent", A::Changing}};
    EXPECT_EQ(gameplaySet.Added(), commands);
}

TEST_F(StoryWiringTest, AGeneratorLeftRunningIsStoppedBeforeTheNextDutysOne) {
    game->anyCallLimit = 2;
    EXPECT_EQ(DutyServices::Story().RunAnyCallsGenerator(), 2);
    RunUntilWaiting(1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "still runs"));

    // The duty ended with the first call given up: its action still waits for
    // a call end. The next duty's generator replaces it.
    EXPECT_EQ(DutyServices::Story().RunAnyCallsGenerator(), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "The any-calls event of the last duty still runs: it is stopped"));
    RunUntilWaiting(2);
    calls.ended.Invoke();
    RunUntilWaiting(3);
    calls.ended.Invoke();
    RunFrames(5);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"random", "random", "random"}))
        << "only this duty's two calls follow, none of the last duty's";
}

TEST_F(StoryWiringTest, TheCallsDistrictPlaceholdersNameTheBlackoutsDistricts) {
    auto* district = engine::GameObject::Create("district")->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    district->DistrictBounds->SetName("Larvotto");
    BlackoutEvent::randomDistricts() = {engine::Handle<District>(district)};
    EXPECT_EQ(CallTextHooks::Get().districtName(0), "Larvotto");
    EXPECT_EQ(CallTextHooks::Get().districtName(1), "Don't have district with id: 1");
    BlackoutEvent::randomDistricts().clear();
}

TEST_F(StoryWiringTest, FillsTheDirectorTheObjectivesAndThePlaceFunctions) {
    LevelData empty;
    DutyServices::Story().FreegameActivateStoryModules(empty);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No story modules")) << "the director is not installed";
    // The duty end's decision of a running objective: a goal of zero met by zero.
    auto decided = std::make_shared<GenericObjective>();
    decided->id = "o_root";
    decided->isHidden = true;
    decided->possibleToFinishEarly = true;
    decided->progressCheckFunction = "0";
    decided->completionState = ObjectiveCompletionState::IN_PROGRESS;
    DutyServices::Story().CheckSuccess(decided);
    EXPECT_EQ(decided->completionState, ObjectiveCompletionState::COMPLETED) << "objectives are not decided";

    EXPECT_EQ(IncidentsServices::CityFunc().Make(nullptr).Type(), engine::typeOf<FakeCityDataFuncLibrary>());
    auto cityObject = engine::GameObject::Create("place functions city");
    auto* city = cityObject->AddComponent<CityArea>();
    EXPECT_EQ(IncidentsServices::CityFunc().Make(city->SharedHandle()).Type(), engine::typeOf<CityDataFuncLibrary>());
    engine::Destroy(cityObject.Get());

    // An objective set going measures its target through its goal script.
    auto objective = std::make_shared<GenericObjective>();
    objective->id = "o_wiring";
    objective->isHidden = true;
    objective->goalDefinition = "7";
    StoryModuleServices::Objectives().Activate(objective);
    EXPECT_EQ(objective->completionState, ObjectiveCompletionState::IN_PROGRESS);
    EXPECT_FLOAT_EQ(objective->targetValue, 7) << "the objectives' activation is not installed";

    EXPECT_NE(dynamic_cast<StoryModuleStoryServices*>(StorySeams::services.get()), nullptr)
        << "the story modules' services are not installed";
}

}  // namespace
