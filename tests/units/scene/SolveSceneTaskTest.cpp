/*
 * Runs the order to solve a scene frame by frame, from the drive through the arrival to the end of
 * the site, with fake drives, scenes and sites. MakeScene ties each scene to the fixture's one
 * site, MakeUnit gives a unit whose moves are scripted, Solve queues the order and Frames steps
 * that unit's runner. The outcome is read from the squads that entered the site, the unit's
 * status, the radio messages and the scene's after-action lines. Related orders, such as waiting
 * for backup, sticking to a target and refilling water, run the same way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsFixture.h"
#include "units/tasks/ChaseTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/scene/SolveSceneTask.h"
#include "units/unit/UnitStates.h"

using engine::Vector3;
using unitstest::FakeMover;
using unitstest::FakeOnsite;
using unitstest::FakeScene;

namespace {

// A drive that lasts a number of frames, then puts the unit at its goal and
// reports the finish to the runner as a real move does.
class FakeMove : public GenericTask, public ITaskWithDestination {
public:
    FakeMove(Unit* unit, int frames, std::optional<Vector3> goal) : unit(unit), frames(frames), goal(goal) {}
    Unit* unit;
    int frames;
    std::optional<Vector3> goal;
    bool conditions = true;
    bool pathFailed = false;
    int aborts = 0;
    TaskRoutine Execute() override {
        // Each pass gives one frame away, and the arrival comes in the step after the last of
        // them. With 2 frames, the unit reaches its goal in the third step.
        for (int i = 0; i < frames; ++i) co_yield NextFrame();
        if (goal) unit->gameObject()->transform()->SetPosition(*goal);
        unit->taskExecuter->OnTaskFinish();
    }
    void Abort() override { ++aborts; }
    bool CheckExecutionConditions() override { return conditions; }
    Vector3 GetDestination() override { return goal.value_or(Vector3{}); }
    bool CanMove() override { return false; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return pathFailed; }
};

// A ground unit whose drives are fakes: a fixed number of frames to its goal.
class ScriptedUnit : public GroundFollower {
public:
    // These settings are copied into a move when it is ordered, so a test has to set them before
    // the drive starts.
    int moveFrames = 2;
    bool moveConditions = true;
    bool movePathFails = false;
    int moveOrders = 0;
    std::shared_ptr<FakeMove> lastMove;
    std::shared_ptr<ITask> GetMoveTask(Vector3 target, bool, bool) override {
        ++moveOrders;
        lastMove = std::make_shared<FakeMove>(this, moveFrames, target);
        lastMove->conditions = moveConditions;
        lastMove->pathFailed = movePathFails;
        return lastMove;
    }
    // Drives to the node the target holds at the moment of the order and does not follow it
    // afterwards. It goes through the overload above, so it counts in moveOrders too.
    std::shared_ptr<ITask> GetMoveTask(IFollowable& target) override { return GetMoveTask(target.AttachedToNode(), false, false); }
};

struct FakeDispatcher : IDistrictDispatcher {
    const void* Dispatcher() const override { return this; }
    std::int32_t OrderInList() const override { return 0; }
};

// A search scene that counts its searching steps and the units leaving it.
class SearchScene : public FakeScene {
public:
    int steps = 0, left = 0;
    bool IsSearch() const override { return true; }
    void SearchingLoop(Unit&) override { ++steps; }
    void LeftSearch(Unit&) override { ++left; }
};

class SolveSceneTaskTest : public unitstest::UnitsTest {
protected:
    // All scenes made here share the fixture's site, so site.entered adds up the entries of every
    // one of them. Setting a scene's own site pointer to null ends the site for that scene alone.
    FakeScene* MakeScene(Vector3 at = {1, 0, 0}) {
        auto go = engine::GameObject::Create("scene");
        auto* scene = go->AddComponent<FakeScene>();
        scene->position = at;
        scene->site = &site;
        return scene;
    }
    ScriptedUnit* MakeUnit(const std::string& vehicle = "tv_pol", Vector3 at = {}) {
        auto* unit = maker.Make<ScriptedUnit>(vehicle, at);
        // The changes of all units made in a test go into the one list, in the order they happen.
        unit->Status.OnStatusChanged.Subscribe([this](UnitStatusType s) { statuses.push_back(s); }).Release();
        return unit;
    }
    // Queues the order without running it; nothing moves until Frames is called. The unit needs a
    // squad, as its pointer is read here.
    static std::shared_ptr<SolveSceneTask> Solve(Unit* unit, IUnitScene* scene, bool moveFirst = true) {
        auto task = std::make_shared<SolveSceneTask>(unit, scene, unit->squad.get(), moveFirst);
        unit->taskExecuter->EnqueueTask(task);
        return task;
    }
    static void Frames(Unit* unit, int n) {
        for (int i = 0; i < n; ++i) unit->taskExecuter->CustomUpdate();
    }
    static UnitStatusType StatusOf(Unit* unit) { return unit->Status.currentState->UnitStatus(); }

    FakeOnsite site;
    FakeDispatcher dispatcher;
    std::vector<UnitStatusType> statuses;
};

}  // namespace

TEST_F(SolveSceneTaskTest, ARollingCallHoldsTheUnitAtTheSceneUntilTheFrameAfter) {
    FakeScene* scene = MakeScene();
    scene->rollingCall = true;
    ScriptedUnit* unit = MakeUnit();
    Solve(unit, scene);
    // The unit is listed as on its way as soon as the order is queued, before the first frame.
    EXPECT_EQ(scene->unitsOnWay(), std::vector<Unit*>{unit});
    Frames(unit, 3);  // two frames of driving, then the arrival
    // Arriving takes the unit off the list, but its status stays at going while the rolling call
    // lasts. The five frames below show that waiting longer does not let it in.
    EXPECT_TRUE(scene->unitsOnWay().empty());
    EXPECT_EQ(StatusOf(unit), UnitStatusType::GOING_TO_INCIDENT);
    Frames(unit, 5);
    EXPECT_TRUE(site.entered.empty());
    scene->rollingCall = false;
    Frames(unit, 1);
    EXPECT_EQ(site.entered.size(), 1u);
    EXPECT_EQ(StatusOf(unit), UnitStatusType::SOLVING_INCIDENT);
}

TEST_F(SolveSceneTaskTest, WithoutDrivingFirstTheSquadEntersInTheFirstStep) {
    FakeScene* scene = MakeScene();
    ScriptedUnit* unit = MakeUnit();
    Solve(unit, scene, false);
    Frames(unit, 1);
    EXPECT_EQ(unit->moveOrders, 0);
    EXPECT_EQ(site.entered.size(), 1u);
    // The whole history is searched, not just the present status, so even a brief change to going
    // would be noticed.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), UnitStatusType::GOING_TO_INCIDENT), 0);
    EXPECT_EQ(StatusOf(unit), UnitStatusType::SOLVING_INCIDENT);
}

// The order comes with the hand-over from the site the squad leaves, a step
// before the squad is taken off that site: it enters once it is off.
TEST_F(SolveSceneTaskTest, AnOrderGivenAsTheSquadLeavesItsSiteEntersOnceItIsOff) {
    FakeScene* scene = MakeScene();
    ScriptedUnit* unit = MakeUnit();
    ASSERT_TRUE(unit->squad);
    IOnsiteScene left;
    // The unit is still tied to its former site and marked as leaving it. Together these hold the
    // new order back.
    unit->atOnsite = OnsiteSceneRef(&left);
    unit->squad->isLeavingOnSite = true;
    Solve(unit, scene, false);
    Frames(unit, 3);
    EXPECT_TRUE(site.entered.empty()) << "still on the site it leaves";
    // Both marks are cleared between two frames, as when the squad is taken off, and the very next
    // frame has to let it enter.
    unit->atOnsite = nullptr;
    unit->squad->isLeavingOnSite = false;
    Frames(unit, 1);
    EXPECT_EQ(site.entered.size(), 1u);
    EXPECT_EQ(StatusOf(unit), UnitStatusType::SOLVING_INCIDENT);
}

// What each way of failing leaves behind: radio messages, after-action lines
// and whether the squad got on site.
TEST_F(SolveSceneTaskTest, EachFailureLeavesItsRadioMessageAndAfterActionLine) {
    using Arrange = std::function<void(FakeScene&, ScriptedUnit&, FakeMover*&)>;
    using Midway = std::function<void(FakeScene&, ScriptedUnit&)>;
    struct Case {
        const char* name;
        Arrange arrange;
        Midway midway;  // after the first frame
        std::vector<std::string> radio;
        std::vector<std::string> aar;
        bool entered;
    };
    auto nothing = [](FakeScene&, ScriptedUnit&) {};
    auto destroy = [](FakeScene& s, ScriptedUnit&) { engine::Object::Destroy(s.gameObject()); };
    // The scene counts as a moving one while its mover stands still, so the unit drives to it as
    // to a fixed place. The chase case further down leaves the mover running.
    auto stoppedMover = [](FakeScene& s, ScriptedUnit&, FakeMover*& m) {
        m = unitstest::MakeMover({3, 0, 0});
        m->moving = false;
        s.mover = m;
        s.moving = true;
    };
    // Compare neighbouring rows: a place out of reach brings the message unable, but none for a
    // unit under a dispatcher. A scene that vanishes brings cancelled when it was fixed and
    // nothing when it was a moving one. Drives that fail or are aborted leave just an after-action
    // line.
    const std::vector<Case> cases = {
        {"29 squads on site: one more enters", [](FakeScene&, ScriptedUnit&, FakeMover*&) {}, nothing, {}, {}, true},
        {"a location the unit cannot reach", [](FakeScene& s, ScriptedUnit&, FakeMover*&) { s.onWater = true; }, nothing,
         {"unable"}, {}, false},
        {"a location a dispatcher's unit cannot reach",
         [this](FakeScene& s, ScriptedUnit& u, FakeMover*&) {
             s.onWater = true;
             u.SetDispatcher(&dispatcher);
         },
         nothing, {}, {}, false},
        {"an interaction units cannot solve", [](FakeScene& s, ScriptedUnit&, FakeMover*&) { s.solvable = false; },
         nothing, {}, {}, false},
        {"the scene gone on the way to a fixed scene", [](FakeScene&, ScriptedUnit&, FakeMover*&) {}, destroy,
         {"cancelled"}, {}, false},
        {"the scene gone on the way to a stopped moving scene", stoppedMover, destroy, {}, {}, false},
        {"the scene gone during a chase",
         [](FakeScene& s, ScriptedUnit&, FakeMover*& m) {
             m = unitstest::MakeMover({3, 0, 0});
             s.mover = m;
             s.moving = true;
         },
         destroy, {}, {}, false},
        {"the move's conditions failing",
         [](FakeScene&, ScriptedUnit& u, FakeMover*&) { u.moveConditions = false; }, nothing, {},
         {"aar_squad_cancelled"}, false},
        {"a drive that found no path (a boat's as well)",
         [](FakeScene&, ScriptedUnit& u, FakeMover*&) { u.movePathFails = true; }, nothing, {},
         {"aar_squad_cancelled"}, false},
        {"30 squads on site", [](FakeScene&, ScriptedUnit&, FakeMover*&) {}, nothing, {"toomany"}, {}, false},
        {"the squad already on that site", [this](FakeScene&, ScriptedUnit&, FakeMover*&) { site.accepts = false; },
         nothing, {}, {}, false},
        {"aborted from outside before arrival", [](FakeScene&, ScriptedUnit&, FakeMover*&) {},
         [](FakeScene&, ScriptedUnit& u) { u.AbortAllTasks(); }, {}, {"aar_squad_cancelled"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site = FakeOnsite{};
        // The count comes from the case's name: a name that begins with 30 gets 30 squads, any
        // other 29. Renaming a case can therefore change what it tests. With 29 the squad still
        // enters as the thirtieth; with 30 it is turned away with toomany.
        site.squads = std::string(c.name).rfind("30", 0) == 0 ? 30 : 29;
        radio.clear();
        FakeScene* scene = MakeScene();
        // Fetched before the run, because some cases destroy the scene before its lines are
        // compared.
        auto aar = scene->aar;
        ScriptedUnit* unit = MakeUnit();
        FakeMover* mover = nullptr;
        c.arrange(*scene, *unit, mover);
        Solve(unit, scene);
        // One frame of a two-frame drive leaves the unit on the road, so midway strikes before the
        // arrival. The ten frames that follow are more than the rest of the drive needs.
        Frames(unit, 1);
        c.midway(*scene, *unit);
        Frames(unit, 10);
        EXPECT_EQ(radio, c.radio);
        EXPECT_EQ(*aar, c.aar);
        EXPECT_EQ(site.entered.size(), c.entered ? 1u : 0u);
        // Comes after the checks, so that whatever this abort adds does not count towards the
        // case.
        unit->taskExecuter->AbortAllTasks();
    }
}

TEST_F(SolveSceneTaskTest, TheEndOfTheSiteReportsResolved) {
    FakeScene* scene = MakeScene();
    ScriptedUnit* unit = MakeUnit();
    int finished = 0;
    auto sub = unit->taskExecuter->OnTaskFinished.Subscribe([&finished] { ++finished; });
    Solve(unit, scene);
    Frames(unit, 6);
    ASSERT_EQ(site.entered.size(), 1u);
    EXPECT_TRUE(radio.empty());
    // The drive reports a finish of its own, so the count is taken here. The end of the site may
    // then add exactly one more, for the whole order.
    const int driveFinishes = finished;
    scene->site = nullptr;
    Frames(unit, 2);
    EXPECT_EQ(radio, std::vector<std::string>{"resolved"});
    EXPECT_EQ(finished, driveFinishes + 1);
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
}

// After its scene a fire squad that is not full goes to refill, once even
// when two scenes end back to back; a full one and other services do not.
TEST_F(SolveSceneTaskTest, AFireSquadNotFullQueuesOneRefillAfterItsScenes) {
    struct Case {
        const char* name;
        const char* vehicle;
        float water;
        int scenes;
        std::size_t refills;
    };
    for (const Case& c : {Case{"full tanks", "tv_fire", 100, 1, 0}, Case{"one unit missing", "tv_fire", 99, 1, 1},
                          Case{"two scenes back to back", "tv_fire", 99, 2, 1}, Case{"a police squad", "tv_pol", 0, 1, 0}}) {
        SCOPED_TRACE(c.name);
        ScriptedUnit* unit = MakeUnit(c.vehicle);
        unit->squad->WaterAmount = c.water;
        std::vector<FakeScene*> scenes;
        for (int i = 0; i < c.scenes; ++i) scenes.push_back(MakeScene({1.0f + i, 0, 0}));
        // Something long after the orders keeps the refill waiting in the queue.
        auto first = Solve(unit, scenes.front());
        for (int i = 1; i < c.scenes; ++i) Solve(unit, scenes[static_cast<std::size_t>(i)]);
        // Six frames cover the three steps of a drive and the entry. Taking the site away then
        // ends that order, and one more frame lets it finish before the next scene has its turn.
        for (FakeScene* scene : scenes) {
            Frames(unit, 6);
            scene->site = nullptr;
            Frames(unit, 1);
        }
        // The refill may already be running or still wait in the queue, so both places are
        // counted. After two scenes the sum must still be 1.
        std::size_t refills = 0;
        if (dynamic_cast<RefillWaterTask*>(unit->CurrentTask().get())) ++refills;
        for (const auto& t : unit->taskExecuter->Queue()) refills += dynamic_cast<RefillWaterTask*>(t.get()) != nullptr;
        EXPECT_EQ(refills, c.refills);
        unit->taskExecuter->AbortAllTasks();
        // The site is not replaced between these cases, so its entries are cleared by hand.
        site.entered.clear();
    }
}

// Only the order of a scripted backup (or arrival, to a stopped moving scene)
// accepts a road path ending far away, and only on its own drive.
TEST_F(SolveSceneTaskTest, TheLastNodeExemptionStaysOnTheOrdersOwnDrive) {
    struct Case {
        const char* incident;
        bool movingScene;
        bool exempt;
    };
    for (const Case c : {Case{"c_op_backup", false, true}, Case{"c_op_arrival_unit", false, false},
                         Case{"c_op_arrival_unit", true, true}, Case{"c_op_backup", true, true},
                         Case{"i_other", false, false}}) {
        SCOPED_TRACE(std::string(c.incident) + (c.movingScene ? " moving" : " fixed"));
        FakeScene* scripted = MakeScene();
        scripted->incidentId = c.incident;
        if (c.movingScene) {
            FakeMover* m = unitstest::MakeMover({2, 0, 0});
            m->moving = false;
            scripted->mover = m;
            scripted->moving = true;
        }
        FakeScene* plain = MakeScene({5, 0, 0});
        // Plain GroundFollower units are used because the flag sits on a real RoadMoveTask, which
        // the scripted unit's fake drives are not.
        auto* first = maker.Make<GroundFollower>("tv_pol");
        auto* second = maker.Make<GroundFollower>("tv_pol");
        auto a = Solve(first, scripted);
        auto b = Solve(second, plain);
        // The first frame starts the drive, and each order's move is read after it. The scripted
        // order runs first, so an exemption that leaked beyond its own drive would show on the
        // plain one.
        Frames(first, 1);
        Frames(second, 1);
        auto* ownDrive = dynamic_cast<RoadMoveTask*>(a->move.get());
        auto* otherDrive = dynamic_cast<RoadMoveTask*>(b->move.get());
        ASSERT_TRUE(ownDrive && otherDrive);
        EXPECT_EQ(ownDrive->exemptFromLastNodeCheck, c.exempt);
        EXPECT_FALSE(otherDrive->exemptFromLastNodeCheck);
        first->taskExecuter->AbortAllTasks();
        second->taskExecuter->AbortAllTasks();
    }
}

TEST_F(SolveSceneTaskTest, PoliceSentToWaitGoInTogetherAfterOneBackupMessage) {
    FakeScene* scene = MakeScene({0, 0, 0});
    // The last unit has the longest drive, so its arrival means that all three are there. The test
    // relies on this when it watches units.back() alone.
    const std::vector<int> driveFrames = {1, 4, 8};
    std::vector<ScriptedUnit*> units;
    for (std::size_t i = 0; i < driveFrames.size(); ++i) {
        ScriptedUnit* u = MakeUnit("tv_pol", {static_cast<float>(i + 1), 0, 0});
        u->moveFrames = driveFrames[i];
        units.push_back(u);
    }
    for (ScriptedUnit* u : units)
        u->taskExecuter->EnqueueTask(std::make_shared<GoToTheSceneAndWaitTask>(scene, u, "Dispatcher Dan"));
    int lastArrival = -1;
    for (int frame = 0; frame < 30; ++frame) {
        for (ScriptedUnit* u : units) Frames(u, 1);
        // Noted before the check below, so the squads may enter in the very frame of the last
        // arrival, but not in an earlier one.
        if (lastArrival < 0 && (units.back()->WorldPosition() - scene->position).SqrMagnitude() < 1e-6f)
            lastArrival = frame;
        if (lastArrival < 0) {
            EXPECT_TRUE(site.entered.empty()) << "frame " << frame;
        }
    }
    ASSERT_GE(lastArrival, 0);
    // Three units wait, yet the message is sent once; the line for the order to solve is written
    // once for each of them.
    EXPECT_EQ(std::count(radio.begin(), radio.end(), "waiting_backup"), 1);
    EXPECT_EQ(site.entered.size(), 3u);
    EXPECT_EQ(std::count(scene->aar->begin(), scene->aar->end(), "aar_squad_order_solve"), 3);
}

TEST_F(SolveSceneTaskTest, TheStickClosesAQuarterOfTheGapEachFrameAndGoesOn) {
    FakeMover* target = unitstest::MakeMover({1, 0, 0});
    // The node differs from the target's position, so the test can tell that the unit takes over
    // the node at once while its position still closes in.
    target->runner->SetAttachedToNode({1, 0, 0.5f});
    ScriptedUnit* unit = MakeUnit("tv_pol", {0, 0, 0});
    auto stick = std::make_shared<StickToTargetTask>(unit, target->runner);
    // The target is marked when the task is built, before it is queued.
    EXPECT_TRUE(target->runner->isPoliceOnIncident());
    unit->taskExecuter->EnqueueTask(stick);
    float gap = 1;
    for (int i = 0; i < 4; ++i) {
        Frames(unit, 1);
        // The gap shrinks from 1 to 0.75, 0.5625, 0.421875 and about 0.316. It does not reach
        // zero, and the task is still the current one afterwards.
        gap *= 0.75f;
        EXPECT_NEAR(1 - unit->WorldPosition().x, gap, 1e-5f);
        EXPECT_EQ(unit->AttachedToNode(), (Vector3{1, 0, 0.5f}));
    }
    EXPECT_EQ(unit->taskExecuter->CurrentTask(), stick);
}

TEST_F(SolveSceneTaskTest, ASearchScenesUnitSearchesEachFrameOnSiteAndLeavesOnAbort) {
    auto go = engine::GameObject::Create("search");
    auto* scene = go->AddComponent<SearchScene>();
    scene->position = {1, 0, 0};
    scene->site = &site;
    ScriptedUnit* unit = MakeUnit();
    Solve(unit, scene);
    Frames(unit, 3);
    ASSERT_EQ(site.entered.size(), 1u);
    // The arrival frame may already have searched, so the four frames are counted from here, one
    // step for each.
    const int before = scene->steps;
    Frames(unit, 4);
    EXPECT_EQ(scene->steps, before + 4);
    unit->AbortAllTasks();
    EXPECT_EQ(scene->left, 1);
    EXPECT_TRUE(scene->aar->empty()) << "the squad had arrived";
}

TEST_F(SolveSceneTaskTest, SentToWaitAtAMovingSceneTheUnitGoesStraightToTheSolveOrder) {
    FakeScene* scene = MakeScene();
    FakeMover* mover = unitstest::MakeMover({3, 0, 0});
    scene->mover = mover;
    scene->moving = true;
    ScriptedUnit* unit = MakeUnit();
    unit->taskExecuter->EnqueueTask(std::make_shared<GoToTheSceneAndWaitTask>(scene, unit, std::string()));
    // The first frame just replaces the waiting order with a solve order; the second one starts
    // it, and only then can the chase be seen.
    Frames(unit, 1);
    EXPECT_EQ(unit->moveOrders, 0) << "no drive and no wait first";
    Frames(unit, 1);
    auto* solve = dynamic_cast<SolveSceneTask*>(unit->CurrentTask().get());
    ASSERT_NE(solve, nullptr);
    EXPECT_NE(solve->chase, nullptr) << "the solve order chases the moving scene";
    EXPECT_TRUE(radio.empty());
    unit->AbortAllTasks();
}
