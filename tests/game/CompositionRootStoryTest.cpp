// The running game's story and stages across libraries: the any-calls
// generator, story modules, hordes and event zones on the stages, and the
// developer tools' commands that drive them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include "incidents/live/Incident.h"
#include "model/duty/DutyServices.h"
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <set>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "app/state/GameStateServices.h"
#include "engine/console/Console.h"
#include "devtools/CommandManager.h"
#include "engine/core/Engine.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageHordeSites.h"
#include "story/events/LastStationEventZone.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "onsite/squads/SquadObject.h"
#include "incidents/live/Scene.h"
#include "tests/game/StagedMarker.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "tests/units/SceneTestSupport.h"
#include "units/tasks/TaskExecuter.h"
#include "engine/render/Camera.h"
#include "engine/core/testing/SeamSwap.h"
#include "story/events/security/FinalChase.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"
#include "model/story/StoryModule.h"
#include "model/story/StoryServices.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"
#include "onsite/stage/IStageIncident.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "story/events/ConstructedDutyEvents.h"
#include "story/events/disasters/BigFireEvent.h"
#include "tests/game/CompositionRootRun.h"

namespace {

// The story library: the duty start's "any" calls generator fills the game's
// call budget, and the set-up's registry clear reaches the scenario events.
TEST(CompositionRoot, StoryRunsTheAnyCallsGeneratorAndClearsTheEventRegistry) {
    RunGameOnce();
    auto game = std::make_shared<LevelData>();
    game->anyCallLimit = 3;
    SeamSwap current(LevelDataHelper::levelDataProvider(), [game] { return game; });
    engine::LogCapture log;
    EXPECT_EQ(DutyServices::Story().RunAnyCallsGenerator(), 3) << "the duty's story does not run the generator";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "event_any_calls_generator initialized"));
    EXPECT_FALSE(ScenarioEvent::InitializedScenarioEvents().count("event_any_calls_generator"))
        << "the next duty builds its generator anew";

    ScenarioEvent::InitializedScenarioEvents()["event_kept"] = std::make_shared<AnyCallGenerator>();
    GameStateServices::restartInitializedScenarioDictionary();
    EXPECT_TRUE(ScenarioEvent::InitializedScenarioEvents().empty()) << "the registry clear does not reach the events";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "InitializedScenarioEvents dictionary cleared"));
}

// The command set makes the developer's three cursors and the camera
// sequence's tracker; each command puts its cursor on the duty's input once.
TEST(CompositionRoot, TheDeveloperCursorCommandsPutEachCursorOnTheDutysInputOnce) {
    RunGameOnce();
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    ASSERT_NE(manager->userInput(), nullptr);
    CommandManager* commands = CommandManager::instance() ? nullptr : CommandManager::Create();
    ASSERT_TRUE(engine::Console::Instance().Execute("EnableCheats").ok());
    engine::LogCapture log;
    const engine::ConsoleResult first = engine::Console::Instance().Execute("FireBurnCursor");
    EXPECT_TRUE(first.ok()) << first.message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "Fire burn cursor - RMB to start, double click for extra fire, ESC to stop"));
    EXPECT_EQ(manager->userInput()->ClickHandlerCount(), 1u);
    log.Clear();
    EXPECT_TRUE(engine::Console::Instance().Execute("FireBurnCursor").ok());
    EXPECT_EQ(manager->userInput()->ClickHandlerCount(), 1u) << "a second request installs nothing";
    EXPECT_FALSE(log.Contains("Fire burn cursor"));
    ASSERT_NE(CommandManager::instance()->BURN_CURSOR, nullptr);
    CommandManager::instance()->BURN_CURSOR->Stop();
    EXPECT_EQ(manager->userInput()->ClickHandlerCount(), 0u);

    // The incident cursor is installed once; a second id only replaces the first.
    CommandManager* set = CommandManager::instance();
    ASSERT_NE(set->INCIENT_ADDER, nullptr);
    log.Clear();
    set->SpawnIncidentCursor("rep_car_theft");
    set->SpawnIncidentCursor("rep_fire");
    const std::vector<std::string> lines = log.Messages(engine::LogLevel::Info);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Click RMB on map to add"); }),
              1);
    EXPECT_TRUE(log.Contains("Click RMB on map to add 'rep_car_theft' incident, ESC to stop"));
    EXPECT_EQ(set->INCIENT_ADDER->incidentID, "rep_fire");
    EXPECT_EQ(manager->userInput()->ClickHandlerCount(), 1u);
    set->INCIENT_ADDER->Stop();
    // The camera sequence follows the "cam-tracker" object made with the set.
    ASSERT_NE(set->CAM_SEQ, nullptr);
    ASSERT_NE(set->CAM_SEQ->tracker.Get(), nullptr);
    EXPECT_EQ(set->CAM_SEQ->tracker->name, "cam-tracker");
    set->CameraSequenceCursor();
    EXPECT_TRUE(log.Contains("Camera sequence cursor - RMB to set point, Z/X/C/V to move through sequence"));
    EXPECT_TRUE(set->CAM_SEQ->Registered());
    set->CAM_SEQ->Stop();
    if (commands) engine::Destroy(commands->gameObject());
    engine::Destroy(object.Get());
}

// The members' and squads' tasks are the stage's: a squad's check made
// through the installed maker table runs its pass, and the stage tells the
// dispatchers' side what it found. A spawned scene marker makes its own stage
// from its incident scene and ends it with the scene.
TEST(CompositionRoot, StagesRunTheSquadsTasksAndSpawnedScenesMakeTheirStage) {
    RunGameOnce();
    auto model = std::make_shared<IncidentScene>();
    model->id = "wired_tasks";
    Scene* marker = StagedMarker(model);
    auto* stage = dynamic_cast<OnsiteScene*>(marker->Site());
    ASSERT_NE(stage, nullptr) << "the spawned marker made its stage";
    EXPECT_EQ(stage->gameObject()->name, "onsite-wired_tasks");

    ASSERT_TRUE(OnsiteTaskMakers::Current().checkForNewTasks) << "the on-site tasks fill the stage's makers";
    auto squad = std::make_shared<Squad>("wired", false);
    auto vehicle = engine::GameObject::Create("vehicle", stage->gameObject()->transform());
    auto* runner = vehicle->AddComponent<TaskExecuter>();
    SquadObject squadObject(squad, stage, vehicle.Get(), "wired");
    stage->squads.push_back(&squadObject);
    runner->EnqueueTask(OnsiteTaskMakers::Current().checkForNewTasks(squadObject, *stage));
    runner->CustomUpdate();
    IOnsiteScene& read = *stage;
    EXPECT_TRUE(read.DoingNothing(*squad)) << "nobody of the squad is out after its check";
    EXPECT_EQ(read.SquadsOnSite(), (std::vector<Squad*>{squad.get()}));
    EXPECT_EQ(read.WorkLimit(OnsiteItemType::SEARCH), 6);
    stage->squads.clear();
    runner->AbortAllTasks();

    OnsiteSceneRef held(stage);
    model->Solve(true);
    EXPECT_FALSE(marker->Site()) << "the scene's end tore its stage down";
    engine::Engine::Frame();
    EXPECT_FALSE(held);
}

// Story modules: activation runs the module (its day-0 script), the duty
// controller's story side subscribes a module and unsubscribes it, a new
// controller gets its queue of delayed scripts, a module's calls count, and
// the script command lists the modules.
TEST(CompositionRoot, StoryModulesRunThroughTheDutyController) {
    RunGameOnce();
    struct AcceptingCalls : IStoryCalls {
        bool CanSpawnCall(const std::string&) override { return true; }
    } calls;
    SeamSwap accepting(ScenarioServices::calls, &calls);
    auto object = engine::GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    EXPECT_EQ(manager->DutyEnded.SubscriberCount(), 1u) << "the delayed scripts' queue listens to the duty's end";
    auto game = std::make_shared<LevelData>();
    auto list = StoryModuleListData::FromText(R"(<data><storyModule id="sm_root">
        <call id="c_car_theft" dutyDays="0"/><exec dutyDays="0" expr="SetSMLevel(7);"/></storyModule></data>)");
    ASSERT_TRUE(list && list->storyModules && list->storyModules->size() == 1u);
    std::shared_ptr<StoryModule> module = list->storyModules->front();
    game->storyModulesList.push_back(module);
    manager->SetLevelData(game);

    EXPECT_TRUE(StoryServices().Activate(*module));
    EXPECT_EQ(game->currentSMLevel, 7) << "activation runs the module's day-0 script";
    EXPECT_EQ(manager->DutyStarted.SubscriberCount(), 1u);
    manager->DutyStarted.Invoke();
    EXPECT_EQ(StoryServices().CallCount(*module), 1) << "the module's call event runs";
    engine::LogCapture log;
    ASSERT_TRUE(engine::Console::Instance().Execute("ShowStoryModules").ok());
    EXPECT_TRUE(log.Contains("* sm_root [IN_PROGRESS], "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "  * event:  [ConstructedDutyEventCalls, c:1], "));
    DutyServices::Story().UnsetHandlers(*module);
    EXPECT_EQ(manager->DutyStarted.SubscriberCount(), 0u);
    DutyServices::Story().SetupHandlers(*module);
    EXPECT_EQ(manager->DutyStarted.SubscriberCount(), 1u);
    DutyServices::Story().UnsetHandlers(*module);
    engine::Destroy(object.Get());
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

// A horde overrunning a scene counts the suspects of its stage, and the
// final chase's fleeing scenes head for the story's point and are counted.
// An event zone's site is a scenario scene its stage does not solve by its
// items, until the zone's zombies are used up.
TEST(CompositionRoot, AnEventZonesSiteIsSolvedByItsStageOnceItsZombiesAreUsedUp) {
    RunGameOnce();
    auto instance = std::make_shared<IncidentInstance>();
    instance->IsScenario = true;
    auto model = std::make_shared<IncidentScene>();
    model->id = "wired_zone";
    model->incident = instance;
    instance->Scenes.push_back(model);
    Scene* marker = StagedMarker(model);
    auto* stage = dynamic_cast<OnsiteScene*>(marker->Site());
    ASSERT_NE(stage, nullptr);
    auto squad = std::make_shared<Squad>("zone", false);
    stage->Incident().AddSquadWhichVisitedOnSite(*squad);
    stage->UpdateOnsiteItems();
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::IN_PROGRESS) << "the zone holds its site";
    SceneHorde::sites.Get().EndEventZone(*marker);
    EXPECT_EQ(model->solveType, IncidentScene::SolveType::SOLVED);
}

TEST(CompositionRoot, HordesReadTheStagesAndTheFinalChaseReadsTheStory) {
    RunGameOnce();
    EXPECT_NE(dynamic_cast<StageHordeSites*>(&SceneHorde::sites.Get()), nullptr) << "the on-site library counts suspects";
    EXPECT_NE(dynamic_cast<LastStationEventZone*>(&EventZoneInteraction::eventZones.Get()), nullptr)
        << "the story starts the last-station event zone";
    FinalChase::moveTo = {3, 0, -4};
    const int32_t before = FinalChase::runAwayFinalChaseOccurence;
    SceneMovement::finalChase.Get().CountRunAway();
    EXPECT_EQ(FinalChase::runAwayFinalChaseOccurence, before + 1) << "the story counts the final chase's flights";
    const std::optional<engine::Vector3> to = SceneMovement::finalChase.Get().MoveTo();
    ASSERT_TRUE(to.has_value());
    EXPECT_FLOAT_EQ(to->z, -4);
    FinalChase::moveTo = {};
    EXPECT_FALSE(DutyServices::Story().IsPresidentDead());
    SceneMovement::finalChase.Get().PresidentDied();
    EXPECT_TRUE(DutyServices::Story().IsPresidentDead()) << "the duty's story reads the president's death on site";
    FinalChase::isPresidentDead = false;
    EXPECT_NE(dynamic_cast<AreaFireSignals*>(&LiveIncidentServices::BigFire()), nullptr)
        << "the incidents' script functions reach the area fires";
}

}  // namespace
