/*
 * Steps patrol tasks by hand through a unit's task executer, with road moves replaced by scripted
 * legs, so that a test decides how a leg ends and can count how many were asked for. MakeUnit
 * builds the scene around a unit: executer, seeker, squad, home and district, in an order the unit
 * relies on. LegUnit hands out legs that are over at once, for tests of targets and failures.
 * DrivingUnit hands out legs that last several steps and report their end to the runner, for tests
 * that act while a leg is under way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/Seeker.h"
#include "foundation/maths/Polygon.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/tasks/PatrolTask.h"
#include "units/unit/Followers.h"
#include "units/unit/UnitStates.h"

using engine::Vector3;

namespace {

// A leg that ends at once, failed or not, recording where it was sent.
class Leg : public GenericTask, public ITaskWithDestination {
public:
    Leg(Vector3 to, bool failed) : to(to), failed(failed) {}
    Vector3 to;
    // Fixed at creation and returned by PathFailed, so the outcome of a leg is known before it has
    // run.
    bool failed;
    // The lone co_return makes this a coroutine; without it the function would have no TaskRoutine
    // to return.
    TaskRoutine Execute() override { co_return; }
    void Abort() override {}
    Vector3 GetDestination() override { return to; }
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return false; }
    bool PathFailed() const override { return failed; }
};

// Keeps the target of each requested move in order, so a test can read how many legs there were
// and where they led.
class LegUnit : public GroundFollower {
public:
    int failingLegs = 0;  // the first ones fail, the rest arrive
    std::vector<Vector3> legs;
    std::shared_ptr<ITask> GetMoveTask(Vector3 target, bool, bool) override {
        legs.push_back(target);
        // The target is already pushed, so size() is this leg's number counted from 1: with
        // failingLegs = 3, legs 1 to 3 fail and the 4th arrives, as 4 <= 3 is false.
        return std::make_shared<Leg>(target, static_cast<int>(legs.size()) <= failingLegs);
    }
};

// A leg that drives for a number of steps and then reports its arrival to
// the runner, as a road move does; an abort reports the abort.
class DrivingLeg : public GenericTask, public ITaskWithDestination {
public:
    DrivingLeg(TaskExecuter& runner, int steps) : runner(runner), steps(steps) {}
    TaskExecuter& runner;
    int steps;
    int driven = 0;
    bool aborted = false;
    TaskRoutine Execute() override {
        // The flag is read again on each resume, so an aborted leg drives no further step. Left
        // alone with steps = 5, it yields five times before it reports.
        while (driven < steps && !aborted) {
            ++driven;
            co_yield NextFrame();
        }
        // An aborted leg has already told the runner through OnTaskAbort; a finish on top would
        // give one leg two ends.
        if (!aborted) runner.OnTaskFinish();
    }
    void Abort() override {
        // Set before the runner is told, so whatever OnTaskAbort sets off already finds the leg
        // aborted.
        aborted = true;
        runner.OnTaskAbort();
    }
    Vector3 GetDestination() override { return {}; }
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return false; }
    bool PathFailed() const override { return false; }
};

// Shares ownership of its legs, so driven and aborted can still be read after the patrol has let
// go of them.
class DrivingUnit : public GroundFollower {
public:
    std::vector<std::shared_ptr<DrivingLeg>> legs;
    std::shared_ptr<ITask> GetMoveTask(Vector3, bool, bool) override {
        legs.push_back(std::make_shared<DrivingLeg>(*taskExecuter, 5));
        return legs.back();
    }
};

// An order that runs until aborted.
class Order : public GenericTask {
public:
    // Tells an order that really runs from one that is merely the current task.
    int steps = 0;
    TaskRoutine Execute() override {
        for (;;) {
            ++steps;
            co_yield NextFrame();
        }
    }
    void Abort() override {}
};

class PatrolTaskTest : public engine::testing::EngineFixture {
protected:
    // Runs once for the suite, so the type enters the shared content a single time; MakeUnit's
    // vehicles refer to it by its id.
    static void SetUpTestSuite() {
        auto v = std::make_shared<VehicleType>();
        v->Id = "p_car";
        v->Terrain = "road";
        v->Type = ManagementObject::ObjectType::POLICE;
        GameContent::instance().allTypeVehicle.push_back(v);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Unit::hooks.inManagement = [] { return false; };
        Unit::hooks.inDuty = [] { return true; };
        clock.clock.dt = 10;  // every pause ends in one step
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    // Builds a unit standing at one point whose squad belongs at another; a test that wants a
    // strayed unit makes the two differ. The returned pointer gives the caller no ownership.
    template <class U = LegUnit>
    U* MakeUnit(Vector3 at, Vector3 home, bool patrolling = false) {
        auto go = engine::GameObject::Create("unit");
        go->transform()->SetPosition(at);
        auto* unit = go->AddComponent<U>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        // Numbered by the squads made so far, p0, p1 and so on, so two units in one test do not
        // share a name.
        auto squad = std::make_shared<Squad>("p" + std::to_string(squads.size()), false);
        squad->vehicle = std::make_shared<VehicleInstance>("p_car");
        squad->members.push_back(std::make_shared<TeamMember>());
        squad->DispatcherAssignedToPlace(home);
        // Stored before AssignSquad below, so the unit receives a squad whose toggle is already
        // set.
        squad->isPatrollingOn = patrolling;
        unit->Init();
        district = engine::GameObject::Create("d")->AddComponent<District>();
        auto bounds = std::make_shared<DistrictBounds>();
        bounds->id = 1;
        district->DistrictBounds = bounds;
        district->SelectionArea = Polygon::PolygonWithPoints({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
        // In its district before its squad comes: a stored patrol starts there.
        unit->AssignToDistrict(district);
        unit->AssignSquad(squad);
        squad->unit = unit;
        squads.push_back(squad);
        return unit;
    }
    std::shared_ptr<NavConnection> RoadTo(Vector3 end) {
        // The id is the size before the push and the connection's id the size after it, 0 and 1
        // for the first road. The connection gets a bare pointer, so the vector keeps the node
        // alive; its growth moves the shared pointers, not the nodes.
        nodes.push_back(NavNode::Create(static_cast<std::int64_t>(nodes.size()), end, nullptr, false));
        return std::make_shared<NavConnection>(static_cast<std::int64_t>(nodes.size()), false, nullptr,
                                               nodes.back().get(), std::make_shared<std::vector<CityPointNode*>>(), 0,
                                               false, 10, std::nullopt, "", 1);
    }
    District* district = nullptr;
    std::vector<std::shared_ptr<NavNode>> nodes;
    std::vector<std::shared_ptr<Squad>> squads;
    unitstest::ClockGuard clock;
    SeamSwap<Unit::Hooks> unitHooks_{Unit::hooks, Unit::Hooks{}};
};

TEST_F(PatrolTaskTest, AUnitThatStrayedFromItsPlaceDrivesBackFirst) {
    // At 1.2 from home the unit is outside the limit of 1 (1.44 > 1), so home itself is the
    // answer.
    LegUnit* unit = MakeUnit({1.2f, 0, 0}, {0, 0, 0});
    PatrolTask patrol(unit, 0.9f, 0.6f, true, 2, 5);
    EXPECT_EQ(patrol.maxDistance, 1.0f);
    EXPECT_EQ(patrol.FindNextTarget(), (Vector3{0, 0, 0}));
    // 0.9 away (0.81 < 1) it patrols around instead.
    unit->transform()->SetPosition({0.9f, 0, 0});
    // With a single road there is a single possible target, so chance cannot change the result.
    patrol.connections = {RoadTo({2, 0, 0})};
    patrol._initializedConnections = true;
    EXPECT_EQ(patrol.FindNextTarget(), (Vector3{2, 0, 0}));
}

// The pick is random, so 200 draws collect the targets that come up. With a minimum of 0.6 only
// 0.7 and 0.8 qualify among four roads; when just 0.3 and 0.5 are offered, both stay eligible
// rather than leaving no target.
TEST_F(PatrolTaskTest, TheTargetIsAtLeastTheMinimumRangeAwayWhenOneQualifies) {
    std::set<float> chosen, anyChosen;
    for (int i = 0; i < 200; ++i) {
        std::vector<std::shared_ptr<NavConnection>> roads = {RoadTo({0.3f, 0, 0}), RoadTo({0.5f, 0, 0}),
                                                             RoadTo({0.7f, 0, 0}), RoadTo({0.8f, 0, 0})};
        std::vector<std::shared_ptr<NavConnection>> near = {roads[0], roads[1]};
        chosen.insert(PickPatrolTarget(roads, {}, 0.6f).x);
        anyChosen.insert(PickPatrolTarget(near, {}, 0.6f).x);
    }
    EXPECT_EQ(chosen, (std::set<float>{0.7f, 0.8f}));
    EXPECT_EQ(anyChosen, (std::set<float>{0.3f, 0.5f}));
}

TEST_F(PatrolTaskTest, TheFourthFailedLegSwitchesPatrollingOffAndThreeDoNot) {
    for (int failures : {3, 4}) {
        SCOPED_TRACE(failures);
        LegUnit* unit = MakeUnit({3, 0, 0}, {0, 0, 0});  // strayed: every leg heads home
        unit->failingLegs = failures;
        unit->squad->isPatrollingOn = true;
        auto patrol = std::make_shared<PatrolTask>(unit, 0.9f, 0.6f, true, 2, 5);
        unit->taskExecuter->EnqueueTask(patrol);
        // Each leg and its pause take a couple of steps; run well past the failures.
        for (int step = 0; step < 60; ++step) unit->taskExecuter->CustomUpdate();
        // Three failures must leave a patrol that goes on to a sixth leg at least; with four it is
        // enough that the fourth was asked for.
        EXPECT_GT(unit->legs.size(), failures == 3 ? 5u : 3u);
        const bool stillPatrolling = failures == 3;
        EXPECT_EQ(unit->squad->isPatrollingOn, stillPatrolling);
        EXPECT_EQ(unit->CurrentTask() == patrol, stillPatrolling);
        unit->taskExecuter->AbortAllTasks();
    }
}

// The legs run inside the patrol: between and during legs the patrol is the
// current task, so what replaces or stops a patrol reaches it mid-leg.
TEST_F(PatrolTaskTest, AnOrderQueuedMidLegReplacesThePatrol) {
    auto* unit = MakeUnit<DrivingUnit>({0, 0, 0}, {0, 0, 0}, true);
    unit->TryEnqueueTask(std::make_shared<PatrolTask>(unit, 0.9f, 0.6f, true, 2, 5));
    // Three steps start the first leg but cannot end it, as it needs five.
    for (int step = 0; step < 3; ++step) unit->taskExecuter->CustomUpdate();
    ASSERT_EQ(unit->legs.size(), 1u);
    ASSERT_GT(unit->legs[0]->driven, 0);
    EXPECT_NE(dynamic_cast<PatrolTask*>(unit->CurrentTask().get()), nullptr);
    // Queued behind the patrol (Shift), as the player's queued order is.
    auto order = std::make_shared<Order>();
    unit->TryEnqueueTask(order);
    // No step runs between the enqueue and this check, so the enqueue itself must abort the leg.
    EXPECT_TRUE(unit->legs[0]->aborted);
    EXPECT_EQ(unit->CurrentTask(), order);
    for (int step = 0; step < 3; ++step) unit->taskExecuter->CustomUpdate();
    EXPECT_GT(order->steps, 0);
    EXPECT_EQ(unit->legs.size(), 1u);
    unit->taskExecuter->AbortAllTasks();
}

TEST_F(PatrolTaskTest, TheToggleSwitchedOffMidLegStopsThePatrol) {
    auto* unit = MakeUnit<DrivingUnit>({0, 0, 0}, {0, 0, 0});
    unit->SetPatrolling(true);
    ASSERT_NE(dynamic_cast<PatrolTask*>(unit->CurrentTask().get()), nullptr);
    for (int step = 0; step < 3; ++step) unit->taskExecuter->CustomUpdate();
    ASSERT_EQ(unit->legs.size(), 1u);
    unit->SetPatrolling(false);
    EXPECT_TRUE(unit->legs[0]->aborted);
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
    EXPECT_EQ(unit->Status.currentState->UnitStatus(), UnitStatusType::IDLE);
    // Enough steps for a five-step leg and its pause, so a patrol that had survived would show up
    // as a second leg.
    for (int step = 0; step < 10; ++step) unit->taskExecuter->CustomUpdate();
    EXPECT_EQ(unit->legs.size(), 1u);
}

TEST_F(PatrolTaskTest, TheStatusStaysPatrollingWhenALegEnds) {
    auto* unit = MakeUnit<DrivingUnit>({0, 0, 0}, {0, 0, 0}, true);
    std::vector<UnitStatusType> seen;
    // Collects each change, because a short idle between two legs would be missed by reading the
    // status at the end.
    auto watch = unit->Status.OnStatusChanged.Subscribe([&](UnitStatusType s) { seen.push_back(s); });
    unit->TryEnqueueTask(std::make_shared<PatrolTask>(unit, 0.9f, 0.6f, true, 2, 5));
    // A third leg means that two have ended; the limit of 30 stops the loop if the patrol stalls.
    for (int step = 0; step < 30 && unit->legs.size() < 3; ++step) unit->taskExecuter->CustomUpdate();
    ASSERT_GE(unit->legs.size(), 3u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), UnitStatusType::IDLE), 0);
    EXPECT_EQ(unit->Status.currentState->UnitStatus(), UnitStatusType::PATROLLING);
    unit->taskExecuter->AbortAllTasks();
}

// The squad's stored toggle is the unit's from the start: out of orders it
// patrols again, and each order it is given later ends in a patrol too.
TEST_F(PatrolTaskTest, AnAutoPatrollingSquadPatrolsAgainAfterEveryOrder) {
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        auto* unit = MakeUnit<DrivingUnit>({0, 0, 0}, {0, 0, 0}, stored);
        for (int round = 0; round < 2; ++round) {
            unit->TryEnqueueTask(std::make_shared<CallFunctionTask>([] {}));
            for (int step = 0; step < 3; ++step) unit->taskExecuter->CustomUpdate();
            EXPECT_EQ(dynamic_cast<PatrolTask*>(unit->CurrentTask().get()) != nullptr, stored);
            // Ends this round's patrol, so one seen in the next round is a new one.
            unit->AbortAllTasks();
        }
    }
}

}  // namespace
