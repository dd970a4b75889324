/*
 * Checks how units plan and drive their routes: merging paths, the cap on targets in a frame, node
 * path helpers, closed nodes, the last-node check, re-planning, and trips with land and water
 * legs. The driving tests build a graph in a synchronous pathfinder and alternate the runner's
 * update with the pathfinder's tick. The search tests replace the seeker's request hook instead,
 * so an answer arrives inside the request and no graph is needed. These hooks are static, so the
 * fixture wraps them in SeamSwap members built before SetUp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/PointGraph.h"
#include "engine/path/Seeker.h"
#include "foundation/collections/IenumerableExtensions.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/Navigation.h"
#include "model/squads/Squad.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/movement/BaseMoveTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/movement/SeekPathTask.h"
#include "units/tasks/GenericTask.h"
#include "units/unit/Followers.h"

using engine::Vector3;

namespace {

engine::Vector3Int P(float x, float z) { return engine::GraphNode::ToIntPosition({x, 0, z}); }

// Stands in for a road unit: it keeps the road and node it is given and reports a fixed speed, so
// a test can read back what a move wrote. It starts without a runner, which the fixture has to set
// before a move asks for it.
class FakeMover : public engine::Component, public IRoadMover {
public:
    TaskExecuter* runner = nullptr;
    NavConnection* road = nullptr;
    NavNode* node = nullptr;
    float perFrame = 0.5f;
    TaskExecuter* GetTaskExecuter() override { return runner; }
    float EffectiveSpeed() override { return perFrame; }
    NavConnection* currentRoad() const override { return road; }
    void currentRoad(NavConnection* r) override { road = r; }
    NavNode* currentNode() const override { return node; }
    void currentNode(NavNode* n) override { node = n; }
};

class MovementTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto go = engine::GameObject::Create("agent");
        agent = go.Get();
        mover = agent->AddComponent<FakeMover>();
        runner = agent->AddComponent<TaskExecuter>();
        seeker = agent->AddComponent<engine::Seeker>();
        mover->runner = runner;
        SeekPathTask::isWaterPoint = [](Vector3) { return false; };
    }
    void TearDown() override {
        // Runs before the base teardown, while the agent and its runner still exist.
        runner->AbortAllTasks();
        EngineFixture::TearDown();
    }
    // A straight road of nodes 1 apart from (1, 0) to (count, 0).
    std::vector<engine::GraphNode*> Road(engine::PointGraph& g, int count) {
        std::vector<engine::GraphNode*> nodes;
        for (int i = 1; i <= count; ++i) nodes.push_back(g.AddNode(P(static_cast<float>(i), 0)));
        // Connect joins in one direction, so a two-way road takes two calls. Comparing i + 1 with
        // the size also keeps an empty road from wrapping the unsigned size() - 1.
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            engine::PointGraph::Connect(*nodes[i], *nodes[i + 1], 1000);
            engine::PointGraph::Connect(*nodes[i + 1], *nodes[i], 1000);
        }
        return nodes;
    }
    SeamSwap<decltype(SeekPathTask::isWaterPoint)> keptWater_{SeekPathTask::isWaterPoint};
    SeamSwap<std::remove_reference_t<decltype(engine::Seeker::RequestEntry())>> keptEntry_{engine::Seeker::RequestEntry()};
    engine::GameObject* agent = nullptr;
    FakeMover* mover = nullptr;
    TaskExecuter* runner = nullptr;
    engine::Seeker* seeker = nullptr;
    unitstest::ClockGuard clock;
    // A test starts from default-made hooks, whatever ran before it.
    SeamSwap<RoadMoveTask::Hooks> roadMoveTaskHooks_{RoadMoveTask::hooks, RoadMoveTask::Hooks{}};
};

std::vector<Vector3> Pts(std::initializer_list<float> xs) {
    std::vector<Vector3> out;
    for (float x : xs) out.push_back({x, 0, 0});
    return out;
}

}  // namespace

TEST_F(MovementTest, MergePathsDrivesBackToTheFirstSharedPoint) {
    struct Case {
        const char* name;
        std::vector<Vector3> oldPath;
        int current;
        std::vector<Vector3> newPath;
        std::vector<Vector3> merged;
    };
    // In the first case the unit is heading for 3 and follows its old path back: 3 is not in the
    // new route but 2 is, so the result is 3, then 2 and what comes after it, and 9 is skipped.
    // The last case shares point 2 as well, yet takes the new route whole, because index 3 is past
    // the end of the old path.
    const std::vector<Case> cases = {
        {"back to the shared point, then the new route", Pts({1, 2, 3, 4}), 2, Pts({9, 2, 8}), Pts({3, 2, 8})},
        {"the current target is shared", Pts({1, 2, 3, 4}), 2, Pts({3, 7}), Pts({3, 7})},
        {"no shared point: the new route from its start", Pts({1, 2, 3}), 1, Pts({7, 8}), Pts({7, 8})},
        {"a new route of one element replaces the path", Pts({1, 2, 3}), 1, Pts({2}), Pts({2})},
        {"current at the old count replaces the path", Pts({1, 2, 3}), 3, Pts({9, 2}), Pts({9, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathMoveTask<Vector3> task(*runner, c.oldPath, [](const Vector3& p) { return p; }, [] { return 0.0f; }, false,
                                   nullptr);
        task.SetCurrentIndex(c.current);
        EXPECT_EQ(task.MergePaths(c.oldPath, c.newPath), c.merged);
        // The index counted in the old path, so it has to start again at 0 for the merged one.
        EXPECT_EQ(task.current, 0);
    }
}

TEST_F(MovementTest, AFrameStopsAfterAThousandTargetsWithItsLogLine) {
    engine::LogCapture log;
    std::vector<Vector3> points;
    // The points run from 5 to 34.98 in steps of 0.02, and a speed of 1000 is far more than that
    // length needs. The cap on targets is therefore what ends the first frame, with about 500
    // points left for the second.
    for (int i = 0; i < 1500; ++i) points.push_back({5.0f + 0.02f * static_cast<float>(i), 0, 0});
    agent->transform()->SetPosition({5, 0, 0});
    auto task = std::make_shared<PathMoveTask<Vector3>>(*runner, points, [](const Vector3& p) { return p; },
                                                        [] { return 1000.0f; }, false, nullptr);
    bool finished = false;
    auto sub = runner->OnTaskFinished.Subscribe([&finished] { finished = true; });
    runner->EnqueueTask(task);
    runner->CustomUpdate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "waiting frame preventym crash?"));
    EXPECT_FALSE(finished);
    EXPECT_LT(agent->transform()->position().x, points.back().x);
    runner->CustomUpdate();
    EXPECT_TRUE(finished);
    EXPECT_NEAR(agent->transform()->position().x, points.back().x, 1e-4f);
}

TEST_F(MovementTest, PathHelpersTurnBackCutAndAddTheExactTarget) {
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<engine::PointGraph>();
    auto* g = graph.get();
    pf.AddGraph(std::move(graph));
    std::vector<engine::GraphNode*> nodes = Road(*g, 8);

    // Turn back: the second node is the node the agent came from.
    runner->SetAttachedToNode(nodes[1]->WorldPosition());
    // The node at 2 is now the one come from and the agent is at 1.5. The path 1, 2, 3 would drive
    // on to 1 and then back through 2; dropping its first node turns the agent round at once.
    runner->SetAttachedToNode({1.5f, 0, 0});
    EXPECT_EQ(MapMoveTask::CheckForTurnBack({nodes[0], nodes[1], nodes[2]}, *runner),
              (std::vector<engine::GraphNode*>{nodes[1], nodes[2]}));
    EXPECT_EQ(MapMoveTask::CheckForTurnBack({nodes[0], nodes[2]}, *runner).size(), 2u);

    // Long exact paths stop at the first node within 0.25 of the target.
    EXPECT_EQ(MapMoveTask::ConvertToMaybeGraphNode(nodes, true, {3.1f, 0, 0}).size(), 3u);
    // The nodes lie at 1 to 8, so node 3, 0.1 away from the target, closes the exact path, while
    // without the exact flag the full eight stay.
    EXPECT_EQ(MapMoveTask::ConvertToMaybeGraphNode(nodes, false, {3.1f, 0, 0}).size(), 8u);

    struct Case {
        float offset;
        std::size_t elements;
    };
    // The last node is at x = 2 and the target lies beside it. At 0.3 the target is added as an
    // element without a graph node; at 0 it is the node itself, and at 0.6 it is too far off to be
    // added.
    for (const Case c : {Case{0.3f, 3}, Case{0.6f, 2}, Case{0.0f, 2}}) {
        SCOPED_TRACE(c.offset);
        auto elements = MapMoveTask::ConvertToMaybeGraphNode({nodes[0], nodes[1]}, true, {});
        MapMoveTask::AddTargetNode(elements, {2.0f, 0, c.offset});
        EXPECT_EQ(elements.size(), c.elements);
        if (c.elements == 3) {
            EXPECT_FALSE(elements.back().hasGraphNode);
        }
    }
}

TEST_F(MovementTest, AMapMoveDrivesTheGraphAndReportsArrival) {
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<engine::PointGraph>();
    auto* g = graph.get();
    pf.AddGraph(std::move(graph));
    std::vector<engine::GraphNode*> nodes = Road(*g, 6);
    pf.Scan();
    agent->transform()->SetPosition({1, 0, 0});
    runner->SetAttachedToNode({1, 0, 0});
    int finished = 0;
    auto sub = runner->OnTaskFinished.Subscribe([&finished] { ++finished; });
    auto move = std::make_shared<RoadMoveTask>(*mover, false, 0, false, nullptr, true, false, Vector3{6, 0, 0}, false);
    runner->EnqueueTask(move);
    // Both calls are needed in a pass: the update moves the runner, and the tick lets the
    // pathfinder deal with its requests. The limit keeps a drive that never arrives from hanging
    // the test.
    for (int i = 0; i < 40 && runner->HasAnyTask(); ++i) {
        runner->CustomUpdate();
        pf.Tick();
    }
    EXPECT_FALSE(runner->HasAnyTask());
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(agent->transform()->position().x, 6.0f, 1e-4f);
    EXPECT_FALSE(move->PathFailed());
    EXPECT_EQ(move->GetDestination(), (Vector3{6, 0, 0}));
}

namespace {
// A road of the city's own points, which the fire and floods close.
class CityRoad : public engine::PointGraph {
public:
    // The graph takes ownership of the node and the caller gets a plain pointer, which must be
    // read before the move because the unique_ptr is empty after it.
    CityPointNode* Add(Vector3 at) {
        auto node = std::make_unique<CityPointNode>(active);
        node->position = engine::GraphNode::ToIntPosition(at);
        CityPointNode* own = node.get();
        ownedNodes_.push_back(std::move(node));
        return own;
    }
};
}  // namespace

// A node closed after the path was planned (the fire spreads over the road):
// a stoppable drive drops every task of its runner there; one that ends short
// of closed nodes (the area-fire order's) ends alone at the node before it, as
// an arrival, and the runner goes on with its next task.
TEST_F(MovementTest, AClosedNodeAheadDropsTheRunnersTasksOrEndsTheDriveShortOfIt) {
    for (bool endsShort : {false, true}) {
        SCOPED_TRACE(endsShort);
        engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
        auto graph = std::make_unique<CityRoad>();
        CityRoad* road = graph.get();
        pf.AddGraph(std::move(graph));
        std::vector<CityPointNode*> nodes;
        for (int i = 1; i <= 6; ++i) nodes.push_back(road->Add({static_cast<float>(i), 0, 0}));
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            engine::PointGraph::Connect(*nodes[i], *nodes[i + 1], 1000);
            engine::PointGraph::Connect(*nodes[i + 1], *nodes[i], 1000);
        }
        pf.Scan();
        agent->transform()->SetPosition({1, 0, 0});
        runner->SetAttachedToNode({1, 0, 0});
        auto move = std::make_shared<RoadMoveTask>(*mover, false, 0, false, nullptr, true, false, Vector3{6, 0, 0}, false);
        move->endsShortOfClosedNode = endsShort;
        auto next = std::make_shared<WaitTask>(1000);
        runner->EnqueueTask(move);
        runner->EnqueueTask(next);
        // Move stays null until the path is planned. Closing the node earlier would let the
        // planner see it, and this test is about a node that closes under a drive already planned.
        for (int i = 0; i < 20 && !move->Move; ++i) {
            runner->CustomUpdate();
            pf.Tick();
        }
        ASSERT_TRUE(move->Move) << "the path was never planned";
        nodes[3]->SetWalkable(false);  // the point at x = 4
        for (int i = 0; i < 40 && runner->CurrentTask() == move; ++i) {
            runner->CustomUpdate();
            pf.Tick();
        }
        const float x = agent->transform()->position().x;
        if (endsShort) {
            EXPECT_NEAR(x, 3.0f, 1e-4f) << "the drive stops at the point before the closed one";
            EXPECT_EQ(runner->CurrentTask(), next);
            EXPECT_FALSE(move->PathFailed());
        } else {
            EXPECT_LT(x, 4.0f) << "the closed point is never reached";
            EXPECT_FALSE(runner->HasAnyTask());
        }
        // The runner is shared by both passes while the pathfinder belongs to one, so its tasks
        // must be gone before the graph is destroyed.
        runner->AbortAllTasks();
    }
}

TEST_F(MovementTest, TheLastNodeCheckAndItsPerMoveExemption) {
    engine::LogCapture log;
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<engine::PointGraph>();
    auto* g = graph.get();
    pf.AddGraph(std::move(graph));
    std::vector<engine::GraphNode*> nodes = Road(*g, 2);  // the last node at (2, 0)
    int unable = 0;
    RoadMoveTask::hooks.tellUnable = [&unable](IRoadMover&) { ++unable; };
    auto move = [&](Vector3 target) {
        return RoadMoveTask(*mover, false, 0, false, nullptr, true, false, target, false);
    };
    // The last node is at (2, 0), so the target's z is its distance from it: 3 passes, while 3.1
    // fails and calls tellUnable once.
    EXPECT_TRUE(move({2, 0, 3}).CheckLastNodeIsCloseToTarget(nodes));  // exactly 3 off
    EXPECT_FALSE(move({2, 0, 3.1f}).CheckLastNodeIsCloseToTarget(nodes));
    EXPECT_EQ(unable, 1);
    EXPECT_FALSE(move({2, 0, 0}).CheckLastNodeIsCloseToTarget({}));  // an empty path

    RoadMoveTask exempt = move({2, 0, 9});
    exempt.exemptFromLastNodeCheck = true;
    // The target is 9 away, which the check would refuse; the exemption lets it through and leaves
    // a log line.
    EXPECT_TRUE(exempt.CheckLastNodeIsCloseToTarget(nodes));
    EXPECT_TRUE(log.Contains("very bad fix ticket c_op_backup"));
    // The exemption is the move's own: another unit's move still checks.
    EXPECT_FALSE(move({2, 0, 9}).CheckLastNodeIsCloseToTarget(nodes));

    RoadMoveTask unchecked = move({2, 0, 9});
    unchecked.checkLastNodeDistance = false;
    EXPECT_TRUE(unchecked.CheckLastNodeIsCloseToTarget(nodes));
}

TEST_F(MovementTest, InManagementAUnitIsPutOnTheNodeNearestItsTarget) {
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<engine::PointGraph>();
    auto* g = graph.get();
    pf.AddGraph(std::move(graph));
    std::vector<engine::GraphNode*> nodes = Road(*g, 5);
    RoadMoveTask::hooks.inManagement = [] { return true; };
    RoadMoveTask::hooks.nearestRoadNode = [&](Vector3) { return nodes[4]; };
    RoadMoveTask move(*mover, false, 0, false, nullptr, true, false, {5, 0, 0.1f}, false);

    std::vector<engine::GraphNode*> ends = {nodes[0], nodes[4]};
    move.CheckManagementTeleport(ends);  // already ends at the nearest node
    EXPECT_EQ(ends.size(), 2u);

    // This path ends at x = 2 and not at the nearest node, so the unit is moved at once: the agent
    // and its attachment go to x = 5, the current node is cleared, and the path becomes three
    // copies of the node there.
    std::vector<engine::GraphNode*> path = {nodes[0], nodes[1]};
    mover->node = reinterpret_cast<NavNode*>(0x1);  // any node, to see it cleared
    move.CheckManagementTeleport(path);
    EXPECT_EQ(path, (std::vector<engine::GraphNode*>(3, nodes[4])));
    EXPECT_EQ(runner->AttachedToNode(), nodes[4]->WorldPosition());
    EXPECT_EQ(agent->transform()->position(), nodes[4]->WorldPosition());
    EXPECT_EQ(mover->node, nullptr);
}

TEST_F(MovementTest, RePlansAreThrottledAndAPlanWithoutResultLeavesThePendingList) {
    float now = 10;
    SeamSwap nowSwap(UpdatePathTask::now, [&now] { return now; });
    agent->transform()->SetPosition({0, 0, 0});
    auto movement = std::make_shared<MapMoveTask>(*runner, Vector3{10, 0, 0}, false, 0, false, nullptr, false);
    UpdatePathTask update(*movement, nullptr);
    // The agent stands at the origin, so a target's x is its distance. 9 comes 0.1 s after 10 and
    // is dropped; 12 is farther and is taken at once; 11 is nearer, but comes 0.31 s after 12 and
    // so is past the limit.
    update.SearchForNewPath({10, 0, 0}, nullptr);
    EXPECT_EQ(update.targetLast, (Vector3{10, 0, 0}));
    now += 0.1f;
    update.SearchForNewPath({9, 0, 0}, nullptr);  // closer, within 0.3 s: dropped
    EXPECT_EQ(update.targetLast, (Vector3{10, 0, 0}));
    now += 0.1f;
    update.SearchForNewPath({12, 0, 0}, nullptr);  // farther: always taken
    EXPECT_EQ(update.targetLast, (Vector3{12, 0, 0}));
    now += 0.31f;
    update.SearchForNewPath({11, 0, 0}, nullptr);  // closer, but after 0.3 s
    EXPECT_EQ(update.targetLast, (Vector3{11, 0, 0}));
    EXPECT_TRUE(update.seekTasks.empty());  // the movement is not driving yet

    // A driving movement whose search finds nothing: the search leaves the list.
    movement->Move = std::make_shared<GraphMoveTask>(*runner, std::vector<MaybeGraphNode>{}, nullptr, false, nullptr);
    engine::Seeker::RequestEntry() = [](std::shared_ptr<engine::Path> p, bool, bool) {
        p->FailWithError("no path");
        p->callback(p);
    };
    now += 1;
    update.SearchForNewPath({20, 0, 0}, nullptr);
    ASSERT_EQ(update.seekTasks.size(), 1u);
    // The search leaves the list while it is being run, so this copy of the shared pointer keeps
    // it alive until the loop is done.
    std::shared_ptr<UpdatePathTask::UpdatePathSeekTask> search = update.seekTasks.front();
    for (const auto& v : IenumerableExtensions::Flatten(search->Execute())) (void)v;
    EXPECT_TRUE(update.seekTasks.empty());
}

// Requests answered at once by a script: each answer ends at the given point.
struct ScriptedEntry {
    struct Request {
        Vector3 from;
        std::uint32_t mask;
    };
    std::vector<Request> requests;
    std::function<std::vector<Vector3>(const Request&)> answer;
    // The hook keeps a pointer to this object, which must therefore stay alive as long as requests
    // may arrive.
    void Install() {
        engine::Seeker::RequestEntry() = [this](std::shared_ptr<engine::Path> p, bool, bool) {
            // Recorded before answering, so the answer can depend on where the leg starts and on
            // its mask, and a test can compare the legs in the order they were asked for.
            requests.push_back({p->originalStartPoint, p->graphMask});
            p->vectorPath = answer(requests.back());
            // A found path also gets an entry in its node list; the made-up address fills that
            // place and must not be followed. An empty answer leaves both lists empty, which the
            // tests treat as no path.
            if (!p->vectorPath.empty()) p->path.push_back(reinterpret_cast<engine::GraphNode*>(0x1));
            p->state = engine::PathState::Returned;
            p->callback(p);
        };
    }
};

TEST_F(MovementTest, LegsBetweenLandAndWater) {
    const Vector3 land{0, 0, 0}, water{100, 0, 0}, shore{50, 0, 0};
    // Water begins at x = 60, so the shore at 50 is land here. In the masks below, 1 is the road
    // and 2 the water.
    SeekPathTask::isWaterPoint = [](Vector3 p) { return p.x >= 60; };
    struct Case {
        const char* name;
        Vector3 from, to;
        bool waterRoad;
        std::function<std::vector<Vector3>(const ScriptedEntry::Request&)> answer;
        std::vector<std::uint32_t> masks;
        bool failed;
    };
    // In the third case the water leg stops at 110, 10 short of the target, so a road leg goes
    // from 110 to 112 and a second water leg from there to 120. In the last case the empty water
    // leg gives the road leg no starting point, so the search fails after one request.
    const std::vector<Case> cases = {
        {"land to land: one road request", land, shore, false,
         [&](const auto&) { return std::vector<Vector3>{land, shore}; }, {1}, false},
        {"water-road unit from water ashore: water, then road from the water leg's end", water, land, true,
         [&](const auto& r) {
             return r.mask == 2 ? std::vector<Vector3>{water, {60, 0, 0}} : std::vector<Vector3>{{60, 0, 0}, land};
         },
         {2, 1}, false},
        {"a water leg ending far from a water target: road, then water", water, {120, 0, 0}, true,
         [&](const auto& r) {
             if (r.mask == 2 && r.from.x == water.x) return std::vector<Vector3>{water, {110, 0, 0}};
             if (r.mask == 1) return std::vector<Vector3>{{110, 0, 0}, {112, 0, 0}};
             return std::vector<Vector3>{{112, 0, 0}, {120, 0, 0}};
         },
         {2, 1, 2}, false},
        {"a leg whose previous leg has no points fails the search", water, land, true,
         [&](const auto&) { return std::vector<Vector3>{}; }, {2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEntry entry;
        entry.answer = c.answer;
        entry.Install();
        auto seek = std::make_shared<SeekPathTask>(seeker, c.from, c.to, 0, c.waterRoad, false);
        int frames = 0;
        for (const auto& v : IenumerableExtensions::Flatten(seek->Execute())) {
            (void)v;
            ++frames;
        }
        // Answers given inside the request (as the cache gives them) cost no frame.
        EXPECT_EQ(frames, 0);
        std::vector<std::uint32_t> masks;
        for (const auto& r : entry.requests) masks.push_back(r.mask);
        EXPECT_EQ(masks, c.masks);
        EXPECT_EQ(seek->PathFailed2(), c.failed);
        if (!c.failed) {
            EXPECT_TRUE(seek->Result());
        }
        if (c.masks.size() > 1 && seek->Result()) {
            // Result is the first leg, not the last: in the third case it ends at 110, where the
            // road request starts, while the last leg ends at 120.
            EXPECT_EQ(entry.requests[1].from, seek->Result()->vectorPath.back());
        }
    }
}

// The line a leaving squad's unit gets: every leg of its trip joined in order,
// from where the unit is attached to the road; a flyer's is straight.
TEST_F(MovementTest, AUnitsMovePathJoinsEveryLegAndAFlyersIsStraight) {
    // Here the shore at 60 still counts as water, unlike in the test above.
    SeekPathTask::isWaterPoint = [](Vector3 p) { return p.x >= 60; };
    const Vector3 water{100, 0, 0}, shore{60, 0, 0}, land{0, 0, 0};
    struct Case {
        const char* name;
        bool boat;
        std::function<std::vector<Vector3>(const ScriptedEntry::Request&)> answer;
        std::vector<Vector3> expected;
        std::vector<std::uint32_t> masks;
    };
    // The boat's expected line holds the point at 60 twice, as the end of the water leg and the
    // start of the road leg, since the legs are joined without removing the shared point.
    const std::vector<Case> cases = {
        {"a car: its one road leg", false, [&](const auto&) { return std::vector<Vector3>{water, shore}; },
         {water, shore}, {1}},
        {"a boat going ashore: the water leg, then the road leg", true,
         [&](const auto& r) {
             return r.mask == 2 ? std::vector<Vector3>{water, shore} : std::vector<Vector3>{shore, land};
         },
         {water, shore, shore, land}, {2, 1}},
        {"no path: nothing to draw", false, [&](const auto&) { return std::vector<Vector3>{}; }, {}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEntry entry;
        entry.answer = c.answer;
        entry.Install();
        auto go = engine::GameObject::Create("unit");
        Unit* unit = nullptr;
        if (c.boat) {
            auto* boat = go->AddComponent<WaterFollower>();
            boat->waterRoadUnit = true;
            unit = boat;
        } else {
            unit = go->AddComponent<GroundFollower>();
        }
        auto* unitRunner = go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        unit->taskExecuter = unitRunner;
        // The object itself is never placed, yet the first request must begin at x = 100, so the
        // start comes from this attachment and not from the transform.
        unitRunner->SetAttachedToNode(water);
        auto holder = std::make_shared<Unit::MovePath>();
        engine::RoutineRunnerForTests routines;
        routines.Start(unit->GetMovePath(land, holder));
        routines.RunToEnd();
        // This holds for the empty path too: a unit without a route still gives an answer, and it
        // is the list inside that is empty.
        EXPECT_TRUE(holder->HasValue());
        EXPECT_EQ(holder->responseObject, c.expected);
        std::vector<std::uint32_t> masks;
        for (const auto& r : entry.requests) masks.push_back(r.mask);
        EXPECT_EQ(masks, c.masks);
        ASSERT_FALSE(entry.requests.empty());
        EXPECT_EQ(entry.requests.front().from, water);
        engine::Object::Destroy(go.Get());
    }

    auto go = engine::GameObject::Create("flyer");
    go->transform()->SetPosition({1, 2, 3});
    auto* flyer = go->AddComponent<AirFollower>();
    auto holder = std::make_shared<Unit::MovePath>();
    engine::RoutineRunnerForTests routines;
    // The flyer has no seeker or runner attached, as its line needs no road search. The line is
    // ready after Start alone and keeps the flyer's height of 2 at both ends, not the target's 0.
    routines.Start(flyer->GetMovePath({7, 0, 9}, holder));
    EXPECT_EQ(holder->responseObject, (std::vector<Vector3>{{1, 2, 3}, {7, 2, 9}}));
}
