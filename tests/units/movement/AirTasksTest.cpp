/*
 * Checks flights and air units by running their tasks frame by frame. A frame updates the runner
 * first and then moves the duty clock on, so a flight's first step still sees time 0; the step
 * counts of the timed flights depend on that order. Other tests cover the untimed landing, the
 * route line, a single step of the air follower, and what an air unit keeps after its order ends
 * or is aborted. The management hook and the line switch are shared settings, which the fixture
 * records before a test changes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "model/duty/TimeController.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsFixture.h"
#include "units/movement/AirTasks.h"
#include "units/movement/BaseMoveTask.h"

using engine::Vector3;

namespace {

class AirTasksTest : public unitstest::UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        TimeController::SetTimeSinceDutyStart(0);
        BaseMoveTask::inManagement = [] { return false; };
        // One test overwrites this shared switch, so its value is kept here and put back in
        // TearDown.
        savedDrawLines = DevSection<OptimizationConfig>().drawLines2;
    }
    void TearDown() override {
        UnitsTest::TearDown();
        DevSection<OptimizationConfig>().drawLines2 = savedDrawLines;
        TimeController::SetTimeSinceDutyStart(0);
    }
    // A frame of the runner and of the duty clock.
    void Frame(TaskExecuter* runner) {
        runner->CustomUpdate();
        TimeController::AddTimeSinceDutyStart(clock.clock.dt);
    }
    TaskExecuter* Agent(Vector3 at) {
        auto go = engine::GameObject::Create("plane");
        go->transform()->SetPosition(at);
        return go->AddComponent<TaskExecuter>();
    }
    // Members are built before SetUp runs, so this sees the hook as it stood before the stub was
    // assigned.
    SeamSwap<decltype(BaseMoveTask::inManagement)> keptManagement_{BaseMoveTask::inManagement};
    bool savedDrawLines = true;
};

}  // namespace

// A timed flight: how it ends and what it logs.
TEST_F(AirTasksTest, ATimedFlightLandsWhenItsTimeIsUp) {
    struct Case {
        const char* name;
        Vector3 start;
        float time;
        int stepsToFinish;  // steps until the finish is reported
        bool earlyLog;      // "we finishMove and lerpTimeLast < 1"
    };
    // In the first case the target is 0.005 away, so the flight finishes in its first step while
    // the time fraction is still 0, and that is what brings the error line.
    const std::vector<Case> cases = {
        {"already at the destination", {1.005f, 0, 0}, 1, 1, true},
        // dt 0.1: fractions 0, 0.1, ... 1 reached at the 11th step, finished at the 12th.
        {"one second", {0, 0, 0}, 1, 12, false},
        // Within reach of the target at 0.9 (0.005 left): it flies on to its time.
        {"a short flight comes within reach before its time", {0.95f, 0, 0}, 1, 12, false},
        {"no time at all lands at once", {0, 0, 0}, 0, 1, false},
        {"a negative time lands at once", {0, 0, 0}, -2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // Each flight on a fresh clock: the fractions reach 1 in the same step.
        TimeController::SetTimeSinceDutyStart(0);
        TaskExecuter* runner = Agent(c.start);
        int finished = 0;
        auto sub = runner->OnTaskFinished.Subscribe([&finished] { ++finished; });
        runner->EnqueueTask(std::make_shared<AirFlyTask>(runner, Vector3{1, 0, 0}, 1.0f, false, c.time));
        int steps = 0;
        // The limit of 50 steps turns a flight that never finishes into a failed count instead of
        // a hang. The NaN check matters for the zero duration, where elapsed time over total time
        // would be 0 / 0.
        while (!finished && steps < 50) {
            Frame(runner);
            ++steps;
            const Vector3 p = runner->followTransform()->position();
            ASSERT_FALSE(std::isnan(p.x));
        }
        EXPECT_EQ(steps, c.stepsToFinish);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "we finishMove and lerpTimeLast < 1"), c.earlyLog);
        EXPECT_NEAR(runner->followTransform()->position().x, 1, 0.01f);
    }
}

// Arrival and finish are separate steps: the third frame puts the runner on the target with
// finished still 0, and the fourth reports the finish.
TEST_F(AirTasksTest, AnUntimedFlightLandsExactlyThenFinishes) {
    TaskExecuter* runner = Agent({0, 0, 0});
    int finished = 0;
    auto sub = runner->OnTaskFinished.Subscribe([&finished] { ++finished; });
    // 1 unit a second at dt 0.1: 0.1, 0.2, then the remaining 0.05 exactly.
    runner->EnqueueTask(std::make_shared<AirFlyTask>(runner, Vector3{0.25f, 0, 0}, 1.0f, false));
    for (float expected : {0.1f, 0.2f, 0.25f}) {
        Frame(runner);
        EXPECT_NEAR(runner->followTransform()->position().x, expected, 1e-6f);
        EXPECT_EQ(finished, 0);
    }
    EXPECT_EQ(runner->followTransform()->position(), (Vector3{0.25f, 0, 0}));
    Frame(runner);
    EXPECT_EQ(finished, 1);
}

TEST_F(AirTasksTest, TheFlightsRouteLineFollowsTheDeveloperSwitch) {
    for (bool lines : {true, false}) {
        SCOPED_TRACE(lines);
        DevSection<OptimizationConfig>().drawLines2 = lines;
        TaskExecuter* runner = Agent({0, 0, 0});
        // The test's own pointer keeps the task readable after the runner has let go of it, which
        // the last check on pathLines needs.
        auto fly = std::make_shared<AirFlyTask>(runner, Vector3{1, 0, 0}, 1.0f, true);
        runner->EnqueueTask(fly);
        Frame(runner);
        EXPECT_EQ(fly->pathLines.size(), lines ? 1u : 0u);
        EXPECT_EQ(fly->path.size(), 2u);
        for (int i = 0; i < 30 && runner->HasAnyTask(); ++i) Frame(runner);
        EXPECT_FALSE(runner->HasAnyTask());
        EXPECT_TRUE(fly->pathLines.empty());
    }
}

// One step of the air follower: inertia carried, the own step scaled down
// inside the deceleration distance (to half at the target).
TEST_F(AirTasksTest, TheAirStepSoftensInsideTheDecelerationDistance) {
    struct Case {
        const char* name;
        Vector3 P, T, L;
        float s;
        Vector3 expected;
    };
    // By these figures INERTIA_FACTOR is 0.85, so 0.2 carries over as 0.17 and an own step of 1
    // keeps 0.15.
    const float own = 1.0f * (1 - AirFollowTask::INERTIA_FACTOR);  // 0.15 at s = 1
    // The fourth row gives 0.1 * 0.15 * 0.75 = 0.01125, well short of the 0.05 left. In the last
    // row the own step would be 1.5 before softening with 0.01 left to go, so it is cut to 0.01.
    const std::vector<Case> cases = {
        {"far, at rest: the own step only", {0, 0, 0}, {10, 0, 0}, {}, 1, {own, 0, 0}},
        {"far, moving: the carry is added", {0, 0, 0}, {10, 0, 0}, {0.2f, 0, 0}, 1, {own + 0.17f, 0, 0}},
        {"at the target: half of a step that cannot overshoot", {0, 0, 0}, {0, 0, 0}, {}, 1, {0, 0, 0}},
        {"0.05 away at rest: scaled by 0.75", {0, 0, 0}, {0.05f, 0, 0}, {}, 0.1f, {0.1f * 0.15f * 0.75f, 0, 0}},
        {"the own step never passes the target", {0, 0, 0}, {0.01f, 0, 0}, {}, 10, {0.01f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 got = AirFollowTask::Step(c.P, c.T, c.L, c.s);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

TEST_F(AirTasksTest, AnAirUnitOrderedInManagementMakesTheDestinationItsHome) {
    for (bool management : {false, true}) {
        SCOPED_TRACE(management);
        // The flag is captured by value, so the hook does not depend on a loop variable that ends
        // with the pass.
        BaseMoveTask::inManagement = [management] { return management; };
        auto* heli = maker.Make<AirFollower>("tv_heli", {0, 1, 0});
        heli->altitude = 1;
        heli->taskExecuter->maxSpeed = 20;
        heli->taskExecuter->acceleration = 100;
        const Vector3 home = heli->squad->AssignedToPlace();
        int finished = 0;
        auto sub = heli->taskExecuter->OnTaskFinished.Subscribe([&finished] { ++finished; });
        // The order names height 0 and the unit is still expected at 1 on arrival, so an air unit
        // does not fly to the height it is ordered to.
        heli->EnqueueMoveTask({2, 0, 1}, true);
        for (int i = 0; i < 500 && !finished; ++i) Frame(heli->taskExecuter);
        ASSERT_EQ(finished, 1);
        const Vector3 p = heli->WorldPosition();
        EXPECT_NEAR(p.x, 2, 0.01f);
        EXPECT_NEAR(p.z, 1, 0.01f);
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_EQ(heli->lastMovement, Vector3{});
        EXPECT_NEAR((heli->squad->DispatcherAssignedToPlace() - p).Magnitude(), 0, 1e-5f);
        if (management) {
            EXPECT_NEAR(heli->squad->AssignedToPlace().x, 2, 0.01f);
            EXPECT_NEAR(heli->squad->AssignedToPlace().z, 1, 0.01f);
        } else {
            EXPECT_EQ(heli->squad->AssignedToPlace(), home);
        }
    }
}

TEST_F(AirTasksTest, TheFollowersInertiaCarriesOverToTheNextOrder) {
    auto* heli = maker.Make<AirFollower>("tv_heli", {0, 1, 0});
    heli->taskExecuter->maxSpeed = 20;
    heli->taskExecuter->acceleration = 100;
    heli->EnqueueMoveTask({5, 0, 0}, false);
    for (int i = 0; i < 5; ++i) Frame(heli->taskExecuter);
    const Vector3 carried = heli->lastMovement;
    // A follower at rest would make the checks below pass for nothing, so the order must have
    // built up some movement first.
    ASSERT_GT(carried.x, 0);
    heli->taskExecuter->AbortAllTasks();
    EXPECT_EQ(heli->lastMovement, carried);  // an abort leaves it
    // A new task takes over the follower's last movement in its constructor. This target lies the
    // other way, so the carried movement at first works against the new course.
    AirFollowTask next(heli, {-5, 1, 0}, false);
    EXPECT_EQ(next.lastMovement, carried);
    EXPECT_FALSE(heli->endAirLineActive);
}
