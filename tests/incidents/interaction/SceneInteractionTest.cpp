// Sending the selected squads to a scene marker: the plain solve order and
// its Shift and Alt forms, the refusal of a scene units cannot solve, the big
// fire that takes only units carrying water, the last-defence redirection,
// and the dispatcher's orders; on real map units and markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../units/SceneTestSupport.h"
#include "app/InputManager.h"
#include "engine/core/Input.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/marker/SceneTag.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "units/orders/OrderGate.h"
#include "units/scene/SolveSceneTask.h"
#include "units/tasks/OrderTasks.h"
#include "units/unit/Unit.h"

namespace {

using unitstest::UnitMaker;

// Each test builds a marker and real units, gives an order, runs a frame so that the units'
// executers take it up, and then reads each unit's task list by dynamic type. Click tests go
// through SendSelectedSquads, which works on the manager's selection, while dispatcher tests pass
// the units directly to the interaction. The fixture installs the static hooks this path depends
// on: the marker's click actions, the order gate and the radio. The radio hook only records, so a
// spoken refusal can be compared as text.
class Dispatcher : public IDispatcherController {
public:
    std::string DispatcherFullName() const override { return "Ann Dispatch"; }
};

// Another order the unit is busy with when the click comes.
class BusyTask : public GenericTask {
public:
    // Never finishes on its own, so it disappears from a unit's list only when an order replaces
    // it. That is how the tests tell replacing from queueing.
    TaskRoutine Execute() override {
        for (;;) co_yield NextFrame();
    }
    void Abort() override {}
};

class SceneInteractionTest : public engine::testing::EngineFixture {
protected:
    // The base fixture comes first because the manager below is created as an engine object.
    // Vehicles are registered before a test asks UnitMaker for one by id.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
        unitstest::RegisterVehicles();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetGameMode(GameManager::GameMode::DUTY);
        // Records squad name, a space and the radio key, such as the name followed by "unable".
        // The lambda captures this fixture, so TearDown must clear the hook before the fixture
        // goes away.
        Unit::hooks.tellOnRadio = [this](Unit& unit, const std::string& key) {
            radio.push_back(unit.squad->Name + " " + key);
        };
        SceneTag::actions = &actions;
        Orders::Gate() = &OrderGate::Issue;
    }
    // The gate and the radio hook are unset here, and held keys are dropped so that a Shift or Alt
    // does not reach the next test.
    void TearDown() override {
        Orders::Gate() = nullptr;
        Unit::hooks.tellOnRadio = nullptr;
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
    // TearDown does not touch SceneTag::actions or eventZones. These two members are built from
    // them before SetUp or a test body points them at objects that live no longer than the test.
    SeamSwap<decltype(SceneTag::actions)> keptActions_{SceneTag::actions};
    SeamSwap<decltype(EventZoneInteraction::eventZones)> keptEventZones_{EventZoneInteraction::eventZones};
    // The model is complete before Init, because its solvable flag decides which interaction the
    // marker answers with. The returned pointer belongs to the game object.
    Scene* MakeScene(const std::string& id, bool solvable = true) {
        auto model = std::make_shared<IncidentScene>();
        model->id = id;
        model->isSolvable = solvable;
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("scene " + id);
        object->transform()->SetPosition({3, 0, 4});
        auto* scene = object->AddComponent<Scene>();
        scene->Init(model, {});
        return scene;
    }
    // Adds to the selection instead of replacing it, so two calls leave two units selected in call
    // order. A test that loops must deselect first.
    Unit* Selected(const std::string& vehicle) {
        Unit* unit = units.Make(vehicle);
        manager->SelectUnitWithoutDeselect(unit, true);
        return unit;
    }
    // The running task comes first and the queued ones follow, so front() is what the unit does
    // now and back() is its latest order. The pointers are borrowed from the executer: fetch them
    // again after running frames.
    static std::vector<ITask*> Tasks(Unit& unit) {
        std::vector<ITask*> all;
        if (unit.taskExecuter->CurrentTask()) all.push_back(unit.taskExecuter->CurrentTask().get());
        for (const auto& t : unit.taskExecuter->Queue()) all.push_back(t.get());
        return all;
    }
    static void Hold(const char* key) { engine::Input::InjectKey(engine::Input::KeyFromName(key), true); }

    SceneInteractionTagActions actions;
    UnitMaker units;
    GameManager* manager = nullptr;
    std::vector<std::string> radio;
};

TEST_F(SceneInteractionTest, WithoutASelectionNothingIsOrderedAndTheMarkerDoesNotPlay) {
    Scene* scene = MakeScene("car");
    // The unit exists but is not selected, which shows that the order goes by the selection and
    // not by who is on the map.
    Unit* idle = units.Make("tv_pol");
    EXPECT_FALSE(SceneTag::Actions().SendSelectedSquads(*scene));
    EXPECT_EQ(scene->clickedPlays, 0);
    EXPECT_TRUE(Tasks(*idle).empty());
}

TEST_F(SceneInteractionTest, AClickSendsEverySelectedUnitToSolveTheSceneAndPlaysTheMarker) {
    Scene* scene = MakeScene("car");
    Unit* a = Selected("tv_pol");
    Unit* b = Selected("tv_med");
    a->taskExecuter->EnqueueTask(std::make_shared<BusyTask>());
    // This frame lets the busy task start, so the click has to replace running work. The second
    // unit stays idle and covers the other case.
    RunFrames(1);

    EXPECT_TRUE(SceneTag::Actions().SendSelectedSquads(*scene));
    RunFrames(1);
    EXPECT_EQ(scene->clickedPlays, 1);
    for (Unit* unit : {a, b}) {
        const std::vector<ITask*> tasks = Tasks(*unit);
        ASSERT_EQ(tasks.size(), 1u) << unit->squad->Name << ": the click replaces what the unit did";
        auto* solve = dynamic_cast<SolveSceneTask*>(tasks.front());
        ASSERT_NE(solve, nullptr);
        EXPECT_EQ(solve->scene, static_cast<IUnitScene*>(scene));
    }
}

TEST_F(SceneInteractionTest, ShiftQueuesBehindTheCurrentTaskAndAltWaitsAtTheScene) {
    struct Case {
        const char* key;
        bool keepsBusyTask;
        bool waits;
    };
    // With Shift the list is BusyTask, then SolveSceneTask: two entries. With Alt it is a single
    // GoToTheSceneAndWaitTask, which is then both front and back.
    for (Case c : {Case{"Left Shift", true, false}, Case{"Right Shift", true, false}, Case{"Left Alt", false, true},
                   Case{"Right Alt", false, true}}) {
        SCOPED_TRACE(c.key);
        // Drops the previous case's unit, which would otherwise still be selected and receive this
        // order too.
        manager->DeselectAllUnits();
        Scene* scene = MakeScene("car");
        Unit* unit = Selected("tv_pol");
        unit->taskExecuter->EnqueueTask(std::make_shared<BusyTask>());
        RunFrames(1);
        engine::Input::Reset();
        Hold(c.key);

        EXPECT_TRUE(SceneTag::Actions().SendSelectedSquads(*scene));
        RunFrames(1);
        const std::vector<ITask*> tasks = Tasks(*unit);
        ASSERT_EQ(tasks.size(), c.keepsBusyTask ? 2u : 1u);
        EXPECT_EQ(dynamic_cast<BusyTask*>(tasks.front()) != nullptr, c.keepsBusyTask);
        EXPECT_EQ(dynamic_cast<GoToTheSceneAndWaitTask*>(tasks.back()) != nullptr, c.waits);
        EXPECT_EQ(dynamic_cast<SolveSceneTask*>(tasks.back()) != nullptr, !c.waits);
        engine::Input::Reset();
    }
}

TEST_F(SceneInteractionTest, ANotSolvableSceneRefusesWithOneUnableFromTheFirstSelected) {
    Scene* scene = MakeScene("hidden", false);
    Unit* first = Selected("tv_pol");
    Unit* second = Selected("tv_med");
    EXPECT_FALSE(SceneTag::Actions().SendSelectedSquads(*scene));
    RunFrames(1);
    // Comparing the whole vector checks the speaker, the key and that the second unit stays
    // silent.
    EXPECT_EQ(radio, std::vector<std::string>{first->squad->Name + " unable"});
    EXPECT_TRUE(Tasks(*first).empty());
    EXPECT_TRUE(Tasks(*second).empty());
    EXPECT_EQ(scene->clickedPlays, 0);

    radio.clear();
    manager->DeselectAllUnits();
    // Calls the interaction itself, so its own handling of an empty selection is tested and not
    // the earlier check in SendSelectedSquads.
    EXPECT_FALSE(scene->Interaction().InteractBySquads(*scene));
    EXPECT_TRUE(radio.empty()) << "nobody selected, nobody speaks";
}

TEST_F(SceneInteractionTest, ABigFireOrdersOnlyTheUnitsCarryingWaterAndCountsTheClickAnyway) {
    Scene* scene = MakeScene("bigfire");
    // Put on the marker by hand, in place of the interaction its model would give it.
    scene->SceneInteraction = std::make_shared<BigfireSceneInteration>(nullptr);
    Unit* fire = Selected("tv_fire");
    Unit* police = Selected("tv_pol");
    // True means the click was handled, not that each selected unit got an order: the police unit
    // ends with no task.
    EXPECT_TRUE(SceneTag::Actions().SendSelectedSquads(*scene));
    RunFrames(1);
    ASSERT_EQ(Tasks(*fire).size(), 1u);
    EXPECT_NE(dynamic_cast<ExtinguishAnyGridFireTask*>(Tasks(*fire).front()), nullptr);
    EXPECT_TRUE(Tasks(*police).empty());

    manager->DeselectAllUnits();
    Selected("tv_med");
    EXPECT_TRUE(SceneTag::Actions().SendSelectedSquads(*scene)) << "no water carrier: still handled";
}

TEST_F(SceneInteractionTest, TheLastDefenceRedirectsToABoatDefenceSceneElseToItselfWithTheError) {
    class Zones : public ISceneEventZones {
    public:
        Scene* FirstBoatDefenceScene(Scene&) override { return target; }
        Scene* target = nullptr;
    } zones;
    // Points at a local object, so the static must not be used after this test body.
    EventZoneInteraction::eventZones = &zones;
    Scene* defend = MakeScene("defend");
    Scene* boat = MakeScene("boat");
    // The incident type id comes from the scene's live incident.
    auto instance = std::make_shared<IncidentInstance>();
    auto type = std::make_shared<IncidentType>();
    instance->Type = type;
    defend->incidentScene->incident = instance;
    struct Case {
        const char* typeId;
        Scene* zoneScene;
        Scene* expected;
        bool logsError;
    };
    Unit* unit = Selected("tv_pol");
    // The redirection needs both the matching type id and a boat scene. Without a boat scene, or
    // with another id although one exists, the unit is sent to defend and the error is logged.
    for (Case c : {Case{"c_op_last_defend", boat, boat, false}, Case{"c_op_last_defend", nullptr, defend, true},
                   Case{"c_other", boat, defend, true}}) {
        SCOPED_TRACE(std::string(c.typeId) + (c.zoneScene ? " with a boat scene" : " without"));
        zones.target = c.zoneScene;
        // The instance shares this type object, so changing the id here changes what the
        // interaction sees on the defend scene.
        type->id = c.typeId;
        // A fresh capture for each case keeps an error logged by one from counting in the next.
        engine::LogCapture log;
        EventZoneInteraction interaction;
        EXPECT_TRUE(interaction.InteractBySquads(*defend));
        RunFrames(1);
        auto* solve = dynamic_cast<SolveSceneTask*>(Tasks(*unit).back());
        ASSERT_NE(solve, nullptr);
        EXPECT_EQ(solve->scene, static_cast<IUnitScene*>(c.expected));
        // The text has to match the logged message letter for letter, so keep its spelling.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Shoud not hapend?"), c.logsError);
    }
}

TEST_F(SceneInteractionTest, DispatcherOrdersAreRefusedExceptByTheSolveInteraction) {
    Scene* scene = MakeScene("car");
    Dispatcher dispatcher;
    Unit* unit = units.Make("tv_pol");
    // The unit is not selected: dispatcher orders act on the list they are given.
    const std::vector<ISquadUnit*> sent{unit};
    std::vector<std::shared_ptr<ISceneInteraction>> refusing{std::make_shared<NoSolvableSceneInteraction>(),
                                                             std::make_shared<BigfireSceneInteration>(nullptr),
                                                             std::make_shared<EventZoneInteraction>()};
    for (const auto& interaction : refusing) {
        EXPECT_FALSE(interaction->InteractAsDispatcher(*scene, sent, dispatcher));
        EXPECT_FALSE(interaction->InteractAsDispatcherSendTogheter(*scene, sent, dispatcher));
    }
    RunFrames(1);
    EXPECT_TRUE(Tasks(*unit).empty());

    SolveSceneInteraction solve;
    // Sending together gives the waiting task, and the plain dispatcher order after it replaces
    // that with a solve task, so the list holds one entry both times.
    EXPECT_TRUE(solve.InteractAsDispatcherSendTogheter(*scene, sent, dispatcher));
    RunFrames(1);
    ASSERT_EQ(Tasks(*unit).size(), 1u);
    EXPECT_NE(dynamic_cast<GoToTheSceneAndWaitTask*>(Tasks(*unit).front()), nullptr);
    EXPECT_TRUE(solve.InteractAsDispatcher(*scene, sent, dispatcher));
    RunFrames(1);
    ASSERT_EQ(Tasks(*unit).size(), 1u) << "the solve order replaces the wait";
    EXPECT_NE(dynamic_cast<SolveSceneTask*>(Tasks(*unit).front()), nullptr);
}

TEST_F(SceneInteractionTest, AMarkerTakesItsInteractionFromItsModel) {
    // Compares addresses, not types: solvable markers share one object, so state stored in it
    // would be seen by all of them.
    EXPECT_EQ(&MakeScene("car")->Interaction(), Scene::DEFAULT_INTERACTION().get()) << "one shared solve interaction";
    EXPECT_NE(dynamic_cast<NoSolvableSceneInteraction*>(&MakeScene("hidden", false)->Interaction()), nullptr);
}

}  // namespace
