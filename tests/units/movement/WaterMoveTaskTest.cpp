/*
 * Runs water move orders on a small in-memory pathfinder and checks where boats end up, when their
 * tanks fill and when a new path is searched for. The fixture builds the graphs, replaces the
 * static hooks that the movement tasks consult, and counts the searches passing through the
 * seeker's entry point. Most tests create a unit with Boat, give it an order and step it with
 * Frame until its task queue is empty or a frame limit is hit. The teleport cases instead call the
 * task's check directly on hand-made node and point lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/FireParametersConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/path/NavGraph.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/PointGraph.h"
#include "engine/path/Seeker.h"
#include "mapdata/roads/Navigation.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/movement/SeekPathTask.h"
#include "units/movement/WaterMoveTask.h"

using engine::Vector3;

namespace {

// A road graph (index 0) with one node and a water graph (index 1): a
// channel of nodes one apart along x, and an island node off it.
class WaterMoveTaskTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        unitstest::RegisterVehicles();
        Unit::hooks.inManagement = [] { return false; };
        // Reads the fixture's flag at each call, so a test can change management after SetUp and
        // the tasks see the new value.
        WaterMoveTask::hooks.inManagement = [this] { return management; };
        WaterMoveTask::hooks.inWaterDistrict = [](Vector3) { return true; };
        SeekPathTask::isWaterPoint = [](Vector3) { return true; };
        // The road graph must be added first: the order of the AddGraph calls is what puts water
        // at index 1.
        auto road = std::make_unique<engine::PointGraph>();
        road->AddNode(engine::GraphNode::ToIntPosition({0, 0, -5}));
        pf.AddGraph(std::move(road));
        auto water = std::make_unique<engine::PointGraph>();
        // The raw pointer is taken before ownership moves to the pathfinder, because nodes and
        // connections are still added to the graph afterwards.
        engine::PointGraph* w = water.get();
        pf.AddGraph(std::move(water));
        for (int i = 0; i <= 20; ++i) channel.push_back(w->AddNode(engine::GraphNode::ToIntPosition({float(i), 0, 0})));
        // Each pair is connected in both directions, since one Connect call covers a single
        // direction. The 21 nodes, at x 0 to 20, give 20 pairs.
        for (std::size_t i = 0; i + 1 < channel.size(); ++i) {
            engine::PointGraph::Connect(*channel[i], *channel[i + 1], 1000);
            engine::PointGraph::Connect(*channel[i + 1], *channel[i], 1000);
        }
        // Left without connections on purpose: the island can be the nearest water node to a
        // point, yet no path along the channel leads to it.
        island = w->AddNode(engine::GraphNode::ToIntPosition({3, 0, 2}));
        pf.Scan();
        // Counts the request and hands it straight to this fixture's pathfinder; the third
        // argument is ignored, so no path cache takes part and repeated searches are counted too.
        engine::Seeker::RequestEntry() = [this](std::shared_ptr<engine::Path> p, bool front, bool) {
            ++requests;
            pf.StartPath(p, front);
        };
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    // The unit is updated before the pathfinder ticks, so a search requested in the update is
    // handled within the same frame and its result is there for the next update.
    void Frame(Unit* u) {
        u->taskExecuter->CustomUpdate();
        pf.Tick();
    }
    WaterFollower* Boat(const std::string& vehicle, Vector3 at, float water) {
        auto* boat = maker.Make<WaterFollower>(vehicle, at);
        boat->waterRoadUnit = vehicle == "tv_amphib";
        boat->taskExecuter->maxSpeed = 1;
        boat->taskExecuter->acceleration = 100;
        boat->squad->WaterAmount = water;
        return boat;
    }
    // Declared first and therefore destroyed last: the node pointers below point into its graphs.
    engine::Pathfinder pf{engine::Pathfinder::Mode::Synchronous};
    std::vector<engine::GraphNode*> channel;
    engine::GraphNode* island = nullptr;
    bool management = false;
    int requests = 0;
    SeamSwap<decltype(SeekPathTask::isWaterPoint)> keptWater_{SeekPathTask::isWaterPoint};
    // RequestEntry returns a reference, so the reference is stripped to let the member hold a
    // value.
    SeamSwap<std::remove_reference_t<decltype(engine::Seeker::RequestEntry())>> keptEntry_{engine::Seeker::RequestEntry()};
    unitstest::UnitMaker maker;
    unitstest::ClockGuard clock;
    SeamSwap<Unit::Hooks> unitHooks_{Unit::hooks, Unit::Hooks{}};
    SeamSwap<WaterMoveTask::Hooks> waterMoveTaskHooks_{WaterMoveTask::hooks, WaterMoveTask::Hooks{}};
};

}  // namespace

TEST_F(WaterMoveTaskTest, ABoatFillsItsTankOnlyWhileMovingOnWaterDistricts) {
    const float perStep = DevSection<FireParametersConfig>().waterRefillAmount * clock.clock.dt;
    struct Case {
        const char* name;
        bool onWater;
        float startWater;
        bool gains;
    };
    for (const Case c : {Case{"on water, tank low", true, 0, true}, Case{"off the water districts", false, 0, false},
                         Case{"tank full", true, 100, false}}) {
        SCOPED_TRACE(c.name);
        // Captures the case by value, because the hook outlives this loop iteration.
        WaterMoveTask::hooks.inWaterDistrict = [c](Vector3) { return c.onWater; };
        WaterFollower* boat = Boat("tv_boat", {0, 0, 0}, c.startWater);
        boat->EnqueueMoveTask({6, 0, 0}, false);
        float water = c.startWater;
        bool moved = false;
        int gains = 0;
        for (int i = 0; i < 200 && boat->taskExecuter->HasAnyTask(); ++i) {
            const float before = boat->WorldPosition().x;
            Frame(boat);
            const float now = boat->squad->WaterAmount;
            // The frame in which x first changes must leave the water untouched. After it, a
            // change has to equal one step's refill, the configured amount times the clock's step.
            if (!moved && boat->WorldPosition().x != before) {
                moved = true;
                EXPECT_EQ(now, water) << "water added on the first move step";
            } else if (now != water) {
                EXPECT_NEAR(now - water, perStep, 1e-6f);
                ++gains;
            }
            water = now;
        }
        EXPECT_TRUE(moved);
        // Arrival is checked so that a trip cut short by the frame limit can't pass as one without
        // gains.
        EXPECT_NEAR(boat->WorldPosition().x, 6, 1e-3f);
        EXPECT_EQ(gains > 0, c.gains);
    }
}

TEST_F(WaterMoveTaskTest, TheManagementTeleportPutsABoatOnTheTargetsNearestWaterPoint) {
    WaterMoveTask::hooks.nearestWaterNode = [this](Vector3 p) -> std::pair<engine::GraphNode*, Vector3> {
        engine::NNConstraint c;
        // With water at index 1 the mask is 2, which excludes the road node. Distance is left
        // unconstrained so that a far target still gets a node.
        c.graphMask = 1u << WaterMoveTask::WATER_INDEX;
        c.constrainDistance = false;
        const engine::NNResult r = pf.GetNearest(p, c);
        return {r.node, r.position};
    };
    struct Case {
        const char* name;
        bool management;
        const char* vehicle;
        bool lastNodeIsNearest;
        bool teleported;
        bool amphibiousLog;
    };
    const std::vector<Case> cases = {
        {"a boat in management", true, "tv_boat", false, true, false},
        {"a boat whose path ends at the nearest node", true, "tv_boat", true, false, false},
        {"a boat in a duty", false, "tv_boat", false, false, false},
        {"an amphibious unit whose search did not fail", true, "tv_amphib", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        management = c.management;
        WaterFollower* boat = Boat(c.vehicle, {0, 0, 0}, 0);
        WaterMoveTask task(*boat, {3, 0, 2.1f}, boat->waterRoadUnit, false, false, false);
        // For the target (3, 0, 2.1) the island is 0.1 away and channel[3] is 2.1 away, so the
        // island is the nearest node. The points are the same in every case; only the last node
        // differs.
        std::vector<engine::GraphNode*> nodes = {channel[0], channel[1], c.lastNodeIsNearest ? island : channel[3]};
        std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
        task.CheckManagementTeleport(nodes, points);
        const Vector3 q = island->WorldPosition();
        // A teleport overwrites all three path points with the island's position as well as moving
        // the boat.
        EXPECT_EQ(points == std::vector<Vector3>(3, q), c.teleported);
        EXPECT_EQ(boat->WorldPosition() == q, c.teleported);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "amfibiacase"), c.amphibiousLog);
    }
    // A whole order in management: the home becomes where the boat ends.
    management = true;
    WaterFollower* boat = Boat("tv_boat", {0, 0, 0}, 0);
    boat->EnqueueMoveTask({5, 0, 0}, false);
    for (int i = 0; i < 200 && boat->taskExecuter->HasAnyTask(); ++i) Frame(boat);
    EXPECT_NEAR((boat->squad->AssignedToPlace() - boat->WorldPosition()).Magnitude(), 0, 1e-4f);
}

TEST_F(WaterMoveTaskTest, AFirstSearchThatFailsRecordsNoPlace) {
    // Management is on because a completed order there does move the home, as the previous test
    // shows; an unchanged home is thus down to the failure.
    management = true;
    WaterFollower* boat = Boat("tv_boat", {0, 0, 0}, 0);
    const Vector3 home = boat->squad->AssignedToPlace();
    // Nowhere near any water node of the channel.
    auto task = std::make_shared<WaterMoveTask>(*boat, Vector3{3, 0, 40}, false, false, false, true);
    boat->TryEnqueueTask(task);
    for (int i = 0; i < 50 && boat->taskExecuter->HasAnyTask(); ++i) Frame(boat);
    EXPECT_FALSE(boat->taskExecuter->HasAnyTask());
    // Either way of ending is accepted: a failed path, or conditions that no longer hold. The
    // test's own shared pointer keeps the task readable after it has left the queue.
    EXPECT_TRUE(task->PathFailed() || !task->CheckExecutionConditions());
    EXPECT_EQ(boat->squad->AssignedToPlace(), home);
}

// Following a moving object: a new search only when the target moved by more
// than about 0.32, or by more than the boat's own distance to where the
// target was last checked.
TEST_F(WaterMoveTaskTest, AFollowedTargetIsReplannedPastTheThreshold) {
    struct Case {
        const char* name;
        Vector3 shift;
        bool replans;
    };
    // The two shifts lie on either side of the 0.32 threshold. The boat starts 18 units away and
    // is slowed to 0.2, so its own distance stays far larger than both.
    for (const Case c : {Case{"0.3 away, the boat far: no new search", {0.3f, 0, 0}, false},
                         Case{"0.35 away: a new search", {0.35f, 0, 0}, true}}) {
        SCOPED_TRACE(c.name);
        auto go = engine::GameObject::Create("drifter");
        go->transform()->SetPosition({18, 0, 0});
        TaskExecuter* followed = go->AddComponent<TaskExecuter>();
        WaterFollower* boat = Boat("tv_boat", {0, 0, 0}, 0);
        boat->taskExecuter->maxSpeed = 0.2f;
        boat->EnequeueChaseTask(*followed);
        // These frames let the chase make its first search, so that the count taken next already
        // includes it.
        for (int i = 0; i < 4; ++i) Frame(boat);
        const int before = requests;
        go->transform()->SetPosition(Vector3{18, 0, 0} + c.shift);
        for (int i = 0; i < 3; ++i) Frame(boat);
        EXPECT_EQ(requests > before, c.replans);
        boat->taskExecuter->AbortAllTasks();
    }
}
