/*
 * Exercises a chase from its first frame to its end: planning, catching, the final drive and
 * aborting, plus the follow task that does the road work underneath. A fugitive and a chaser are
 * built at chosen positions, the chase is queued on the chaser's executer, and frames are stepped
 * by hand so that each expectation falls on a known frame. The follow task is tested apart, by
 * stepping its routine directly. The chase depends on process-wide state (a frame counter, the
 * city quad size and a city width function), which the fixture sets before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/GraphNode.h"
#include "foundation/maths/MetricUnits.h"
#include "mapdata/roads/Navigation.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsFixture.h"
#include "units/tasks/ChaseTask.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/scene/SolveSceneTask.h"
#include "units/unit/UnitStates.h"

using engine::Vector3;
using unitstest::FakeMover;
using unitstest::FakeScene;

namespace {

// A drive that never ends by itself: the chase alone decides.
class EndlessDrive : public GenericTask {
public:
    // Yields without ever moving the unit, so distances set by a test hold until the chase itself
    // acts.
    TaskRoutine Execute() override {
        for (;;) co_yield NextFrame();
    }
    void Abort() override {}
};

// Swaps the real move task for the endless one, which keeps road search and driving out of the
// chase tests.
class ChasingUnit : public GroundFollower {
public:
    std::shared_ptr<ITask> GetMoveTask(IFollowable&) override { return std::make_shared<EndlessDrive>(); }
};

class ChaseTaskTest : public unitstest::UnitsTest {
protected:
    // The base set-up runs first, and the quad size is saved before it is overwritten, since
    // TearDown writes the saved value back into the shared configuration.
    void SetUp() override {
        UnitsTest::SetUp();
        // The counter is static, so frames counted by an earlier test would otherwise bring a
        // police catch forward in this one.
        ChaseTask::ResetCountAdvanced();
        savedQuad = DevSection<CityGeometryConfig>().quadSize;
        DevSection<CityGeometryConfig>().quadSize = 10;
        ChaseTask::cityWidthTiles = [] { return 8; };  // half the city: 8 x 10 / 2 = 40
    }
    void TearDown() override {
        UnitsTest::TearDown();
        ChaseTask::ResetCountAdvanced();
        DevSection<CityGeometryConfig>().quadSize = savedQuad;
    }
    // A fleeing scene's movement at `at` with its marker.
    FakeMover* Fugitive(Vector3 at, float maxSpeed = 50) {
        // Mover and scene point at each other through raw pointers and start at the same position;
        // a test that moves the target later has to move its parts itself.
        FakeMover* m = unitstest::MakeMover(at);
        m->runner->maxSpeed = maxSpeed;
        auto go = engine::GameObject::Create("scene");
        FakeScene* scene = go->AddComponent<FakeScene>();
        scene->position = at;
        scene->mover = m;
        scene->moving = true;
        m->scene = scene;
        return m;
    }
    ChasingUnit* Chaser(const std::string& vehicle, Vector3 at = {}, float maxSpeed = 60) {
        ChasingUnit* u = maker.Make<ChasingUnit>(vehicle, at);
        u->taskExecuter->maxSpeed = maxSpeed;
        return u;
    }
    // The executer and the caller share ownership, so a test can still read caught or aborted
    // after the executer has dropped the task.
    static std::shared_ptr<ChaseTask> Chase(Unit* unit, FakeMover* target, bool easy = false) {
        auto chase = std::make_shared<ChaseTask>(unit, target, easy);
        unit->taskExecuter->EnqueueTask(chase);
        return chase;
    }
    // Steps the chaser's executer only. The target's runner is not updated here, so a fugitive
    // stays where the test put it.
    static void Frames(Unit* unit, int n) {
        for (int i = 0; i < n; ++i) unit->taskExecuter->CustomUpdate();
    }

    int savedQuad = 0;
    // As a member it is constructed before SetUp runs, so it sees the width function that was in
    // place before the test's own one.
    SeamSwap<decltype(ChaseTask::cityWidthTiles)> keptWidth_{ChaseTask::cityWidthTiles};
};

}  // namespace

TEST_F(ChaseTaskTest, TheReplanPeriodIsLongerBeyondHalfTheCity) {
    struct Case {
        float distance;
        float period;
    };
    // The chaser stands at the origin, so x is the distance. Exactly 40, half of 8 x 10, already
    // takes the long period of 20; 39 takes 5.
    for (const Case c : {Case{45, 20}, Case{40, 20}, Case{39, 5}}) {
        SCOPED_TRACE(c.distance);
        FakeMover* target = Fugitive({c.distance, 0, 0});
        ChasingUnit* unit = Chaser("tv_med");
        auto chase = Chase(unit, target);
        Frames(unit, 1);
        EXPECT_EQ(chase->timeToChangeDirection, c.period);
        unit->taskExecuter->AbortAllTasks();
    }
}

TEST_F(ChaseTaskTest, InRangeTheUnitKeepsNineTenthsOfTheTargetsSpeedAndGetsItsOwnBackOutOfRange) {
    FakeMover* target = Fugitive({0.01f, 0, 0}, 50);
    ChasingUnit* unit = Chaser("tv_med", {}, 60);
    auto chase = Chase(unit, target);
    Frames(unit, 2);
    EXPECT_FALSE(chase->caught);
    // Nine tenths of the target's 50 is 45, below the unit's own 60.
    EXPECT_FLOAT_EQ(unit->taskExecuter->maxSpeed, 45);
    EXPECT_TRUE(dynamic_cast<FakeScene*>(target->scene)->countdownStopped);
    target->gameObject()->transform()->SetPosition({1, 0, 0});
    target->runner->SetAttachedToNode({1, 0, 0});
    Frames(unit, 1);
    EXPECT_FLOAT_EQ(unit->taskExecuter->maxSpeed, 60);
    // A target with no speed left never caps the unit.
    target->gameObject()->transform()->SetPosition({0.01f, 0, 0});
    // Nine tenths of zero would leave the unit unable to move, so back in range it must keep its
    // own 60.
    target->runner->maxSpeed = 0;
    Frames(unit, 1);
    EXPECT_FLOAT_EQ(unit->taskExecuter->maxSpeed, 60);
}

// Who catches at once in range: the easy-catch flag, or for police and army
// (or a scene the player reacted to) a duty's worth of advanced frames or a
// target without speed; a scripted scene only by the flag.
TEST_F(ChaseTaskTest, TheEasyCatchRules) {
    // Read from the configuration, so the table's "duty's worth" rows follow the setting instead
    // of a fixed number.
    const int max = DevSection<OptimizationConfig>().maxChaseTaskAdvanced;
    struct Case {
        const char* name;
        const char* vehicle;
        bool easy;
        bool scripted;
        bool reacted;
        int advanced;
        float targetMax;
        bool caught;
    };
    // The two rows with both max and -1 meet the count and the no-speed condition together and
    // still expect no catch: one fails for its service, the other because the scene is scripted.
    const std::vector<Case> cases = {
        {"medical, easy", "tv_med", true, false, false, 0, 50, true},
        {"medical, not easy", "tv_med", false, false, false, max, -1, false},
        {"medical, the player reacted, a duty's worth counted", "tv_med", false, false, true, max, 50, true},
        {"police, not easy, few counted", "tv_pol", false, false, false, 0, 50, false},
        {"police, a duty's worth counted", "tv_pol", false, false, false, max, 50, true},
        {"police, a target without speed", "tv_pol", false, false, false, 0, -1, true},
        {"police, scripted", "tv_pol", false, true, false, max, -1, false},
        {"police, scripted, easy", "tv_pol", true, true, false, 0, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, because the chases of earlier rows change the same static
        // counter.
        ChaseTask::countAdvanced = c.advanced;
        FakeMover* target = Fugitive({0.01f, 0, 0}, c.targetMax);
        auto* scene = dynamic_cast<FakeScene*>(target->scene);
        scene->isScripted = c.scripted;
        scene->reacted = c.reacted;
        ChasingUnit* unit = Chaser(c.vehicle);
        auto chase = Chase(unit, target, c.easy);
        Frames(unit, 1);
        EXPECT_EQ(chase->caught, c.caught);
        // A catch stops the target exactly once; without a catch it is never stopped.
        EXPECT_EQ(target->stops, c.caught ? 1 : 0);
        unit->taskExecuter->AbortAllTasks();
    }
}

TEST_F(ChaseTaskTest, TheAdvancedRuleCountsFramesAndSlowsATargetNearItsNode) {
    FakeMover* target = Fugitive({0.01f, 0, 0}, 50);
    ChasingUnit* unit = Chaser("tv_pol");
    auto chase = Chase(unit, target);
    Frames(unit, 3);
    EXPECT_FALSE(chase->caught);
    EXPECT_EQ(ChaseTask::countAdvanced, 3);
    // Each of the three frames in range takes KmH(10) off the target's top speed.
    EXPECT_NEAR(target->runner->maxSpeed, 50 - 3 * MetricUnits::KmH(10), 1e-4f);
    // A later catch gives back this chase's count of one.
    chase->easyCatch = true;
    // The flag is set in mid-chase and takes effect on the next frame. The shared count goes from
    // 3 to 2, not to zero, so counts from other chases would survive.
    Frames(unit, 1);
    EXPECT_TRUE(chase->caught);
    EXPECT_EQ(ChaseTask::countAdvanced, 2);
}

TEST_F(ChaseTaskTest, ACatchEndsInAStraightDriveToTheTarget) {
    FakeMover* target = Fugitive({0.02f, 0, 0.01f});
    ChasingUnit* unit = Chaser("tv_pol");
    unit->taskExecuter->maxSpeed = 1;
    auto chase = Chase(unit, target, true);
    Frames(unit, 1);
    ASSERT_TRUE(chase->caught);
    EXPECT_EQ(target->stops, 1);
    // Being caught does not empty the executer: the straight drive still has to run.
    EXPECT_TRUE(unit->taskExecuter->HasAnyTask());
    // The bound of 200 frames turns a drive that never arrives into a failed expectation instead
    // of a hang.
    for (int i = 0; i < 200 && unit->taskExecuter->HasAnyTask(); ++i) Frames(unit, 1);
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
    EXPECT_NEAR((unit->WorldPosition() - Vector3{0.02f, 0, 0.01f}).Magnitude(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(unit->taskExecuter->maxSpeed, 1);
}

// A fugitive that stops (by chance near its chaser, or by its script) stands
// off the road node its chaser drives to, just outside catch range: the
// chaser, of any service, drives up to it and the chase ends, so the squad
// works the scene instead of circling beside it for good.
TEST_F(ChaseTaskTest, AFugitiveThatStoppedOutOfRangeIsDrivenUpTo) {
    for (const char* vehicle : {"tv_pol", "tv_med"}) {
        SCOPED_TRACE(vehicle);
        // About 0.041 from the chaser at the origin, against about 0.022 in the test above, where
        // the catch succeeds at once.
        const Vector3 stand{0.04f, 0, 0.01f};
        FakeMover* target = Fugitive(stand);
        ChasingUnit* unit = Chaser(vehicle);
        auto chase = Chase(unit, target);
        Frames(unit, 3);
        ASSERT_FALSE(chase->caught) << "out of range while it flees";
        // Only the mover's flag changes, not the distance, so the catch on the next frame comes
        // from the stop alone.
        target->moving = false;
        Frames(unit, 1);
        EXPECT_TRUE(chase->caught);
        for (int i = 0; i < 200 && unit->taskExecuter->HasAnyTask(); ++i) Frames(unit, 1);
        EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
        EXPECT_NEAR((unit->WorldPosition() - stand).Magnitude(), 0, 1e-4f);
        unit->taskExecuter->AbortAllTasks();
    }
}

TEST_F(ChaseTaskTest, TheScenesEndAbortsTheChaseAndTheTargetsLossEndsIt) {
    FakeMover* target = Fugitive({5, 0, 0});
    ChasingUnit* unit = Chaser("tv_pol");
    auto chase = Chase(unit, target);
    Frames(unit, 1);
    target->SceneEnd.Invoke();
    // The scene's end marks the chase aborted at once, inside the event; the executer lets go of
    // it on the next frame.
    EXPECT_TRUE(chase->aborted);
    Frames(unit, 1);
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());

    FakeMover* second = Fugitive({5, 0, 0});
    auto again = Chase(unit, second);
    Frames(unit, 1);
    // No scene end is raised by the test here, so the chase has to notice the lost target in its
    // own frame.
    engine::Object::Destroy(second->gameObject());
    Frames(unit, 1);
    EXPECT_TRUE(again->aborted);
    EXPECT_FALSE(unit->taskExecuter->HasAnyTask());
}

// The follow task drives a road path to the target until the unit stands on a
// node the fugitive drove; then it rides the fugitive's own path, and once
// attached it sticks to the target.
TEST_F(ChaseTaskTest, TheFollowRidesTheFugitivesPathThenSticksToIt) {
    FakeMover* target = Fugitive({5, 0, 0});
    auto flight = std::make_shared<RunningAwayTask>(target, Vector3{9, 0, 0}, false, false);
    target->runner->EnqueueTask(flight);
    // Owns the nodes while the flight is handed raw pointers. Growing the vector moves the owners,
    // not the nodes, so those pointers stay valid.
    std::vector<std::unique_ptr<engine::GraphNode>> driven;
    for (float x : {1.0f, 2.0f, 3.0f}) {
        driven.push_back(std::make_unique<engine::GraphNode>(nullptr));
        driven.back()->position = engine::GraphNode::ToIntPosition({x, 0, 0});
        flight->OnNewNode(MaybeGraphNode(driven.back().get()));
    }
    auto* unit = maker.Make<GroundFollower>("tv_pol", {0, 0, 0});
    unit->taskExecuter->maxSpeed = 0.5f;
    unit->taskExecuter->acceleration = 100;
    CityFollowTask follow(unit, target->runner, nullptr, false);
    ASSERT_EQ(follow.runningAwayTask, flight.get());
    RoutineStepper routine(follow.Execute());
    // The first step creates the road move and the update task; before it there is nothing to
    // check.
    routine.Step();
    ASSERT_NE(dynamic_cast<RoadMoveTask*>(follow.move.get()), nullptr);
    ASSERT_NE(follow.updateTask, nullptr);
    // Not on the fugitive's path yet: a new road search instead.
    follow.UpdateTask();
    EXPECT_NE(dynamic_cast<RoadMoveTask*>(follow.move.get()), nullptr);
    // Puts the unit on the node at x = 2, index 1 of the driven path, so the ride starts at index
    // 1 and goes on to x = 3.
    follow.currentNode = driven[1].get();
    follow.UpdateTask();
    auto* riding = dynamic_cast<MoveOnRunnersPathTask*>(follow.move.get());
    ASSERT_NE(riding, nullptr);
    // Once riding, the periodic renewal of the road search is gone.
    EXPECT_EQ(follow.updateTask, nullptr);
    EXPECT_EQ(riding->current, 1);
    EXPECT_EQ(unit->Status.currentState->UnitStatus(), UnitStatusType::CHASING);
    // It drives the fugitive's nodes from there on, in order.
    std::vector<float> reached;
    for (int i = 0; i < 120; ++i) {
        routine.Step();
        const float x = unit->WorldPosition().x;
        // Records a position only when it changes, so frames spent standing add nothing.
        if (reached.empty() || reached.back() != x) reached.push_back(x);
    }
    // The ride ends at the last driven node, x = 3, and does not run on to the target at x = 5.
    EXPECT_NEAR(reached.back(), 3, 1e-4f);
    EXPECT_FALSE(std::count_if(reached.begin(), reached.end(), [](float x) { return x > 3.0001f; }));
    follow.AttachToTarget();
    EXPECT_NE(dynamic_cast<StickToTargetTask*>(follow.move.get()), nullptr);
    EXPECT_TRUE(target->runner->isPoliceOnIncident());
    target->runner->AbortAllTasks();
}
