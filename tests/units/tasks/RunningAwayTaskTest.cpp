/*
 * Runs flights, hordes and on-site walks on fake movers and checks what they leave behind: road
 * tags, escapes, log messages, the current leg or the final position. Flights that avoid police
 * retag road nodes through marks shared by all flights, so the fixture clears these around each
 * test. Tests that need real paths build a small point graph and alternate one frame of the runner
 * with one tick of a synchronous pathfinder. The others do without a graph and supply police
 * nodes, road points or a site's path themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/PointGraph.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/scene/IUnitOnsite.h"
#include "units/movement/SeekPathTask.h"

using engine::Vector3;
using unitstest::FakeMover;

namespace {

// A police unit's road node with its graph node and one neighbour.
struct PoliceNode {
    // The two nodes start with different tags, 1 and 2, so a restore that swapped them or wrote
    // one value to both would be noticed. The connection and nav hold the addresses of members, so
    // the object has to stay where it was built: in a copy they would still point into the
    // original.
    explicit PoliceNode(Vector3 at) : graph(nullptr), neighbour(nullptr) {
        graph.position = engine::GraphNode::ToIntPosition(at);
        graph.connections.push_back({&neighbour, 1});
        graph.SetTag(1);
        neighbour.SetTag(2);
        nav = NavNode::Create(++ids, at, &graph, false);
    }
    CityPointNode graph;
    CityPointNode neighbour;
    std::shared_ptr<NavNode> nav;
    // Shared by all instances and raised before use, so nodes built in one run get different ids,
    // starting at 900001.
    static inline std::int64_t ids = 900000;
};

class FakeSeeker : public IHordeTargetSeeker {
public:
    engine::Transform* target = nullptr;
    // Separate from target, so a test can make the same target invalid without replacing it.
    bool valid = true;
    CityWanderingTask* wandering = nullptr;
    engine::Transform* GetTarget() override { return target; }
    bool IsTargetValid(engine::Transform* t) override { return valid && t == target; }
    void SetWanderingTask(CityWanderingTask* task) override { wandering = task; }
};

class RunningAwayTaskTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PoliceRoadMarks::Clear();
        // Reads the member at each call, so a test can change the police in the middle of a flight
        // by assigning the vector.
        RunningAwayTask::hooks.policeNodes = [this] { return police; };
        // Makes the corner predictable: the path error test puts its second road at this same
        // point.
        RunningAwayTask::hooks.randomCorner = [] { return Vector3{9, 0, 9}; };
        SeekPathTask::isWaterPoint = [](Vector3) { return false; };
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PoliceRoadMarks::Clear();
    }
    static FakeMover* Fugitive(Vector3 at, bool avoid) {
        FakeMover* m = unitstest::MakeMover(at);
        m->avoid = avoid;
        return m;
    }
    // Starts a flight and also returns it, so that a test can look into the task while the runner
    // works on it. Leaving out the destination leaves the choice to the flight.
    static std::shared_ptr<RunningAwayTask> Flee(FakeMover* m, bool canEscape, std::optional<Vector3> to = {}) {
        auto task = std::make_shared<RunningAwayTask>(m, to, false, canEscape);
        m->runner->EnqueueTask(task);
        return task;
    }
    // Steps the runner alone; a test with a pathfinder has to tick that as well, or its searches
    // get no turn.
    static void Frames(FakeMover* m, int n) {
        for (int i = 0; i < n; ++i) m->runner->CustomUpdate();
    }
    // Not owning: a node must outlive the flights that read it, which is why loops that build a
    // node per round assign this anew before they start a flight.
    std::vector<NavNode*> police;
    unitstest::ClockGuard clock;
    SeamSwap<decltype(SeekPathTask::isWaterPoint)> keptWater_{SeekPathTask::isWaterPoint};
    SeamSwap<RunningAwayTask::Hooks> runningAwayTaskHooks_{RunningAwayTask::hooks, RunningAwayTask::Hooks{}};
    SeamSwap<CityWanderingTask::Hooks> cityWanderingTaskHooks_{CityWanderingTask::hooks, CityWanderingTask::Hooks{}};
};

}  // namespace

TEST_F(RunningAwayTaskTest, PoliceWithinTheDetectionRadiusAreMarkedOnTheRoad) {
    struct Case {
        float distance;
        bool detected;
    };
    // The two distances lie on either side of the detection radius, which must therefore be
    // between 1.9 and 2.1.
    for (const Case c : {Case{1.9f, true}, Case{2.1f, false}}) {
        SCOPED_TRACE(c.distance);
        PoliceNode node({c.distance, 0, 0});
        police = {node.nav.get()};
        FakeMover* m = Fugitive({0, 0, 0}, true);
        auto flight = Flee(m, false);
        Frames(m, 4);
        // One entry for one police node, although its neighbour is retagged too.
        EXPECT_EQ(flight->previousTags.size(), c.detected ? 1u : 0u);
        EXPECT_EQ(node.graph.Tag(), c.detected ? RoadGraph::ROAD_WITH_POLICE : 1u);
        EXPECT_EQ(node.neighbour.Tag(), c.detected ? RoadGraph::ROAD_WITH_POLICE : 2u);
        // Stopping the flight is what gives the tags back. In the undetected round the same two
        // checks show that nothing was touched.
        m->runner->AbortAllTasks();
        EXPECT_EQ(node.graph.Tag(), 1u);
        EXPECT_EQ(node.neighbour.Tag(), 2u);
    }
}

TEST_F(RunningAwayTaskTest, AChaserStuckToTheFugitiveEndsTheAvoidance) {
    PoliceNode node({1, 0, 0});
    police = {node.nav.get()};
    FakeMover* m = Fugitive({0, 0, 0}, true);
    auto flight = Flee(m, false);
    Frames(m, 3);
    ASSERT_EQ(node.graph.Tag(), RoadGraph::ROAD_WITH_POLICE);
    // The tags must come back while the flight is still running, not just when it is stopped as in
    // the other tests.
    m->runner->isPoliceOnIncident(true);
    Frames(m, 3);
    EXPECT_EQ(node.graph.Tag(), 1u);
    EXPECT_EQ(node.neighbour.Tag(), 2u);
    EXPECT_TRUE(flight->previousTags.empty());
    // No more detection for this flight.
    PoliceNode closer({0.5f, 0, 0});
    police = {closer.nav.get()};
    Frames(m, 4);
    EXPECT_EQ(closer.graph.Tag(), 1u);
    m->runner->AbortAllTasks();
}

// Two fugitives near the same police unit: the road gets its own tags back
// only when the last of them stops, whichever stops first.
TEST_F(RunningAwayTaskTest, OverlappingFlightsLeaveNoPoliceMarkInEitherOrder) {
    for (bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "first ends first" : "second ends first");
        PoliceNode node({1, 0, 0});
        police = {node.nav.get()};
        FakeMover* a = Fugitive({0, 0, 0}, true);
        FakeMover* b = Fugitive({0.5f, 0, 0}, true);
        Flee(a, false);
        Frames(a, 3);
        // The second flight meets a node that already carries the police tag. If it took that for
        // the road's own tag and put it back at its end, the mark would stay for good; the final
        // checks for 1 and 2 would catch that.
        Flee(b, false);
        Frames(b, 3);
        Frames(a, 2);
        FakeMover* first = firstEndsFirst ? a : b;
        FakeMover* second = firstEndsFirst ? b : a;
        first->runner->AbortAllTasks();
        EXPECT_EQ(node.graph.Tag(), RoadGraph::ROAD_WITH_POLICE);
        second->runner->AbortAllTasks();
        EXPECT_EQ(node.graph.Tag(), 1u);
        EXPECT_EQ(node.neighbour.Tag(), 2u);
        // The tags could be right while the shared marks still held an entry for the node; a count
        // of zero rules that out.
        EXPECT_EQ(PoliceRoadMarks::MarkedCount(), 0u);
    }
}

TEST_F(RunningAwayTaskTest, TheHundredAndFirstPathErrorEndsTheFlight) {
    // Two roads that do not meet: every leg from one to the other fails.
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<engine::PointGraph>();
    // Taken before the move, which leaves graph empty; g then points to the graph that the
    // pathfinder owns.
    engine::PointGraph* g = graph.get();
    pf.AddGraph(std::move(graph));
    g->AddNode(engine::GraphNode::ToIntPosition({0, 0, 0}));
    g->AddNode(engine::GraphNode::ToIntPosition({9, 0, 9}));
    pf.Scan();
    // In place before the flight starts, so the very first warning is counted too.
    engine::LogCapture log;
    FakeMover* m = Fugitive({0, 0, 0}, false);
    auto flight = Flee(m, true);
    // The limit keeps a flight that never gives up from hanging the test; the check after the loop
    // fails instead.
    for (int i = 0; i < 2000 && m->runner->HasAnyTask(); ++i) {
        Frames(m, 1);
        pf.Tick();
    }
    EXPECT_FALSE(m->runner->HasAnyTask());
    std::size_t warnings = 0;
    // The comparison yields a bool, so a message with the text adds 1 and any other adds 0. Errors
    // 1 to 100 each warn and carry on; the 101st logs the error checked below and adds no warning.
    for (const std::string& w : log.Messages(engine::LogLevel::Warning))
        warnings += w.find("Using smaller path, because of astar error") != std::string::npos;
    EXPECT_EQ(warnings, 100u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find path for moving incident, incident will timeout"));
    EXPECT_TRUE(flight->useSmallerPaths);
    // The give-up ends the flight as its end: a fugitive that can escape escapes (and times out).
    EXPECT_EQ(m->escapes, 1);
}

TEST_F(RunningAwayTaskTest, AFugitiveThatReachesItsEndEscapes) {
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<engine::PointGraph>();
    engine::PointGraph* g = graph.get();
    pf.AddGraph(std::move(graph));
    std::vector<engine::GraphNode*> nodes;
    for (int i = 0; i < 5; ++i) nodes.push_back(g->AddNode(engine::GraphNode::ToIntPosition({float(i), 0, 0})));
    // Joins neighbours in both directions, 0 with 1 up to 3 with 4. Writing i + 1 < size() avoids
    // size() - 1, which would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        engine::PointGraph::Connect(*nodes[i], *nodes[i + 1], 1000);
        engine::PointGraph::Connect(*nodes[i + 1], *nodes[i], 1000);
    }
    pf.Scan();
    // Both rounds arrive at x = 4 over the same graph with a fresh mover; canEscape alone decides
    // whether the arrival counts as an escape.
    for (bool canEscape : {true, false}) {
        SCOPED_TRACE(canEscape);
        FakeMover* m = Fugitive({0, 0, 0}, false);
        m->perFrame = 0.5f;
        Flee(m, canEscape, Vector3{4, 0, 0});
        for (int i = 0; i < 100 && m->runner->HasAnyTask(); ++i) {
            Frames(m, 1);
            pf.Tick();
        }
        EXPECT_FALSE(m->runner->HasAnyTask());
        EXPECT_NEAR(m->gameObject()->transform()->position().x, 4, 1e-3f);
        EXPECT_EQ(m->escapes, canEscape ? 1 : 0);
    }
}

// Break is the point where the wandering compares its target with the seeker's. It is called three
// times: with nothing changed, with a new target, and with a target that has become invalid. No
// pathfinder is set up, so the test looks at which leg is current and not at movement.
TEST_F(RunningAwayTaskTest, AHordeRestartsItsWanderingWhenItsTargetChanges) {
    CityWanderingTask::hooks.randomRoadPoint = [] { return std::optional<Vector3>(Vector3{5, 0, 5}); };
    FakeSeeker seeker;
    FakeMover* horde = Fugitive({0, 0, 0}, false);
    auto wandering = std::make_shared<CityWanderingTask>(horde, std::nullopt, &seeker);
    EXPECT_EQ(seeker.wandering, wandering.get());
    horde->runner->EnqueueTask(wandering);
    Frames(horde, 2);
    ASSERT_TRUE(wandering->runningAway);
    EXPECT_EQ(wandering->targetTransform, nullptr);
    // Nothing changed: the leg goes on.
    auto leg = wandering->runningAway;
    wandering->Break();
    EXPECT_EQ(wandering->runningAway, leg);
    // A target appears: the wandering starts again, towards it.
    auto target = engine::GameObject::Create("target");
    target->transform()->SetPosition({3, 0, 1});
    seeker.target = target->transform();
    wandering->Break();
    // The restart keeps the same wandering task current; its new leg is looked at only after
    // another frame has run.
    EXPECT_EQ(horde->runner->CurrentTask(), wandering);
    Frames(horde, 1);
    EXPECT_EQ(wandering->targetTransform, target->transform());
    ASSERT_TRUE(wandering->runningAway);
    EXPECT_EQ(wandering->runningAway->target, (std::optional<Vector3>(Vector3{3, 0, 1})));
    // The target no longer valid: again.
    leg = wandering->runningAway;
    // The seeker still returns the same target, so its validity alone must bring about the new
    // leg.
    seeker.valid = false;
    wandering->Break();
    Frames(horde, 1);
    EXPECT_NE(wandering->runningAway, leg);
    horde->runner->AbortAllTasks();
}

TEST_F(RunningAwayTaskTest, AHordeWalksOnLegAfterLeg) {
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<engine::PointGraph>();
    engine::PointGraph* g = graph.get();
    pf.AddGraph(std::move(graph));
    std::vector<engine::GraphNode*> nodes;
    for (int i = 0; i < 3; ++i) nodes.push_back(g->AddNode(engine::GraphNode::ToIntPosition({float(i), 0, 0})));
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        engine::PointGraph::Connect(*nodes[i], *nodes[i + 1], 1000);
        engine::PointGraph::Connect(*nodes[i + 1], *nodes[i], 1000);
    }
    pf.Scan();
    // The city's random road points, in turn: the far end, then the start.
    std::vector<Vector3> points{{2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    std::size_t drawn = 0;
    // The index wraps around: draws 0, 1 and 2 give x = 2, 0 and 2, and draw 3 starts again at the
    // first point. Both locals are captured by reference, so the hook must not be called once they
    // are gone.
    CityWanderingTask::hooks.randomRoadPoint = [&] { return std::optional<Vector3>(points[drawn++ % points.size()]); };
    FakeMover* horde = Fugitive({0, 0, 0}, false);
    horde->perFrame = 0.5f;
    auto wandering = std::make_shared<CityWanderingTask>(horde, std::nullopt, nullptr);
    horde->runner->EnqueueTask(wandering);
    bool reachedFarEnd = false, cameBack = false;
    for (int i = 0; i < 200 && !cameBack; ++i) {
        Frames(horde, 1);
        pf.Tick();
        const float x = horde->gameObject()->transform()->position().x;
        // Stays true once x has passed 1.99. The way back counts only after that, because the
        // horde starts at x = 0 and would otherwise seem to have returned at once.
        reachedFarEnd = reachedFarEnd || x > 1.99f;
        cameBack = reachedFarEnd && x < 0.01f;
    }
    EXPECT_TRUE(reachedFarEnd);
    EXPECT_TRUE(cameBack) << "the second leg was never walked";
    // One draw for the way out and one for the way back.
    EXPECT_GE(drawn, 2u);
    EXPECT_EQ(horde->runner->CurrentTask(), wandering) << "the wandering goes on after its legs";
    horde->runner->AbortAllTasks();
    EXPECT_FALSE(horde->runner->HasAnyTask());
}

TEST_F(RunningAwayTaskTest, AHordesFirstLegGoesToTheRoadPointNearItsOffset) {
    std::vector<Vector3> askedNear;
    CityWanderingTask::hooks.closestRoadPoint = [&askedNear](Vector3 p) {
        askedNear.push_back(p);
        return std::optional<Vector3>(Vector3{2, 0, 2});
    };
    // Differs from the closest point above, so a first leg that took its target from the wrong
    // hook would show.
    CityWanderingTask::hooks.randomRoadPoint = [] { return std::optional<Vector3>(Vector3{5, 0, 5}); };
    FakeMover* horde = Fugitive({1, 0, 1}, false);
    auto wandering = std::make_shared<CityWanderingTask>(horde, Vector3{0.5f, 0, -0.5f}, nullptr);
    horde->runner->EnqueueTask(wandering);
    Frames(horde, 1);
    // The offset is added to the horde's position before the hook is asked: (1, 0, 1) + (0.5, 0,
    // -0.5) = (1.5, 0, 0.5). The leg then goes to the hook's answer, not to the point asked about.
    ASSERT_EQ(askedNear, std::vector<Vector3>{Vector3(1.5f, 0, 0.5f)});
    ASSERT_TRUE(wandering->runningAway2);
    EXPECT_EQ(wandering->runningAway2->target, (std::optional<Vector3>(Vector3{2, 0, 2})));
    // This is a stop on the way, so arriving there must not count as an escape.
    EXPECT_FALSE(wandering->runningAway2->canEscape);
    EXPECT_EQ(wandering->runningAway, nullptr) << "the random leg waits for the first";
    horde->runner->AbortAllTasks();
}

namespace {
// Gives a path with a fixed corner that begins at the walker's own position, the point the task is
// expected to drop.
struct WalkSite : IUnitOnsite {
    std::vector<Vector3> GetPathTo(Vector3 from, Vector3 to) override { return {from, {1, 0, 0}, to}; }
};
struct Walker : IOnsiteWalker {
    // Keeps the calls in order, so a repeated or missing change shows and not just the last state.
    std::vector<bool> states;
    void SetStatic(bool s) override { states.push_back(s); }
};
}  // namespace

TEST_F(RunningAwayTaskTest, AnOnsiteActorWalksTheSitesPathFromItsSecondPoint) {
    WalkSite site;
    Walker walker;
    FakeMover* actor = Fugitive({0, 0, 0}, false);
    // High values, so that the short walk fits into the 20 frames allowed below.
    actor->runner->maxSpeed = 10;
    actor->runner->acceleration = 1000;
    auto walk = std::make_shared<OnsiteFollowTask>(*actor->runner, Vector3{1, 0, 1}, &site, &walker, false);
    // The site returns (0, 0, 0), (1, 0, 0) and (1, 0, 1); the first is where the actor already
    // stands, so two points remain. The path is complete before the task is enqueued.
    EXPECT_EQ(walk->MyPath, (std::vector<Vector3>{{1, 0, 0}, {1, 0, 1}}));
    actor->runner->EnqueueTask(walk);
    // No frame has run yet, so enqueuing alone must have set the walker moving.
    EXPECT_EQ(walker.states, std::vector<bool>{false}) << "moving from its start";
    for (int i = 0; i < 20 && actor->runner->HasAnyTask(); ++i) Frames(actor, 1);
    EXPECT_FALSE(actor->runner->HasAnyTask());
    EXPECT_EQ(actor->gameObject()->transform()->position(), (Vector3{1, 0, 1}));
    EXPECT_EQ(walker.states, (std::vector<bool>{false, true})) << "static again at its end";
}
