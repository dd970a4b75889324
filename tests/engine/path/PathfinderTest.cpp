#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/path/FunnelModifier.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/path/PathSmoothing.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/RadiusModifier.h"
#include "engine/path/Seeker.h"
#include "RoadFixture.h"

using namespace engine;
using namespace pathtest;
using ::testing::ElementsAre;

namespace {

// Graph 0: six points, two ways from s to t: the short one through c, the
// long one through d and e. Graph 1: a square of two triangles beside it.
struct World {
    explicit World(Pathfinder::Mode mode) : pf(mode) {
        auto road = std::make_unique<PointGraph>();
        roads = road.get();
        pf.AddGraph(std::move(road));
        s = roads->AddNode(P(0, 0));
        t = roads->AddNode(P(30, 0));
        Road shortWay = AddRoad(*roads, *s, *t, {P(10, 0), P(20, 0)}, 300, 300);
        Road longWay = AddRoad(*roads, *s, *t, {P(10, 10), P(20, 10)}, 450, 450);
        c = shortWay.interior[1];
        d = longWay.interior[0];
        auto mesh = std::make_unique<NavMeshGraph>();
        water = mesh.get();
        water->SetMesh({{100, 0, 0}, {110, 0, 0}, {110, 0, 10}, {100, 0, 10}}, {0, 1, 2, 0, 2, 3});
        pf.AddGraph(std::move(mesh));
        pf.Scan();
    }
    Pathfinder pf;
    PointGraph* roads;
    NavMeshGraph* water;
    GraphNode *s, *t, *c, *d;
};

class PathfinderTest : public engine::testing::EngineFixture {
protected:
    Seeker* MakeSeeker() {
        auto go = GameObject::Create("agent");
        return go->AddComponent<Seeker>();
    }
};

std::vector<GraphNode*> Nodes(const std::shared_ptr<Path>& p) { return p ? p->path : std::vector<GraphNode*>{}; }

}  // namespace

TEST_F(PathfinderTest, PenaltyOnATagSteersAroundTheTaggedPointAndSeesTagChanges) {
    World w(Pathfinder::Mode::Synchronous);
    Seeker* seeker = MakeSeeker();
    std::vector<std::shared_ptr<Path>> answers;
    auto collect = [&](const std::shared_ptr<Path>& p) { answers.push_back(p); };

    w.c->SetTag(3);
    seeker->StartPath({0, 0, 0}, {30, 0, 0}, collect, 1);
    w.pf.Tick();
    seeker->tagPenalties[3] = 1000;
    seeker->StartPath({0, 0, 0}, {30, 0, 0}, collect, 1);
    w.pf.Tick();
    // The tag goes between two requests; the next search sees it.
    w.c->SetTag(0);
    seeker->StartPath({0, 0, 0}, {30, 0, 0}, collect, 1);
    w.pf.Tick();

    ASSERT_EQ(answers.size(), 3u);
    for (auto& p : answers) ASSERT_FALSE(p->error) << p->errorLog;
    EXPECT_THAT(Nodes(answers[0]), ::testing::Contains(w.c));
    EXPECT_EQ(answers[0]->cost, 300u);
    EXPECT_THAT(Nodes(answers[1]), ::testing::Not(::testing::Contains(w.c)));
    EXPECT_THAT(Nodes(answers[1]), ::testing::Contains(w.d));
    EXPECT_EQ(answers[1]->cost, 450u);
    EXPECT_THAT(Nodes(answers[2]), ::testing::Contains(w.c));
    // Node and point lists run from the start node to the end node.
    EXPECT_EQ(answers[2]->path.size(), 4u);
    EXPECT_EQ(answers[2]->vectorPath.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(answers[2]->vectorPath.back(), (Vector3{30, 0, 0}));
    EXPECT_EQ(answers[2]->originalEndPoint, (Vector3{30, 0, 0}));
}

TEST_F(PathfinderTest, WaterRequestIsSmoothedUnlessModifiersAreBlocked) {
    World w(Pathfinder::Mode::Synchronous);
    Seeker* seeker = MakeSeeker();
    FunnelModifier funnel;
    seeker->RegisterModifier(&funnel);
    seeker->RegisterModifier(&funnel);  // once is enough
    EXPECT_EQ(seeker->ModifierCount(), 1);
    std::vector<std::shared_ptr<Path>> answers;
    auto collect = [&](const std::shared_ptr<Path>& p) { answers.push_back(p); };
    const Vector3 from{109, 0, 1}, to{101, 0, 9};
    seeker->StartPath(from, to, collect, 2);
    w.pf.Tick();
    seeker->StartPath(from, to, collect, 2);
    seeker->blockModifires = true;  // read when the answer is handed over
    w.pf.Tick();

    ASSERT_EQ(answers.size(), 2u);
    ASSERT_FALSE(answers[0]->error) << answers[0]->errorLog;
    EXPECT_EQ(answers[0]->path.size(), 2u);
    EXPECT_THAT(answers[0]->vectorPath, ElementsAre(from, to));
    ASSERT_EQ(answers[1]->vectorPath.size(), 2u);
    EXPECT_EQ(answers[1]->vectorPath[0], answers[1]->path[0]->WorldPosition());
    EXPECT_EQ(answers[1]->vectorPath[1], answers[1]->path[1]->WorldPosition());
}

TEST(FunnelModifier, BendsAroundTheInnerCornerOfACorridor) {
    Pathfinder pf(Pathfinder::Mode::Synchronous);
    auto mesh = std::make_unique<NavMeshGraph>();
    NavMeshGraph* g = mesh.get();
    // An L of three squares: [0,10]x[0,10], [10,20]x[0,10], [10,20]x[10,20].
    g->SetMesh({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {0, 0, 10}, {10, 0, 10}, {20, 0, 10}, {10, 0, 20}, {20, 0, 20}},
               {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 4, 5, 7, 4, 7, 6});
    pf.AddGraph(std::move(mesh));
    pf.Scan();
    auto p = Path::Create({1, 0, 5}, {15, 0, 19});
    pf.StartPath(p);
    pf.Tick();
    ASSERT_FALSE(p->error) << p->errorLog;
    FunnelModifier().Apply(*p);
    EXPECT_THAT(p->vectorPath, ElementsAre(Vector3{1, 0, 5}, Vector3{10, 0, 10}, Vector3{15, 0, 19}));
}

// A seeker with the smoothing on its object: the funnel's corner at the
// inner corner of an L of water becomes an arc at the radius around it, on
// the water's side; the land (the missing square of the L) stays untouched.
TEST_F(PathfinderTest, TheSmoothedPathRoundsTheCornerWithinItsRadiusAndKeepsOffTheLand) {
    Pathfinder pf(Pathfinder::Mode::Synchronous);
    auto mesh = std::make_unique<NavMeshGraph>();
    mesh->SetMesh({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {0, 0, 10}, {10, 0, 10}, {20, 0, 10}, {10, 0, 20}, {20, 0, 20}},
                  {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4, 4, 5, 7, 4, 7, 6});
    pf.AddGraph(std::move(mesh));
    pf.Scan();
    Seeker* seeker = MakeSeeker();
    ASSERT_NE(PathSmoothing::Ensure(*seeker->gameObject(), 0.05f, 1), nullptr);
    PathSmoothing::Ensure(*seeker->gameObject(), 0.05f, 1);  // once is enough
    EXPECT_EQ(seeker->ModifierCount(), 2);
    std::shared_ptr<Path> answer;
    const Vector3 from{1, 0, 5}, to{15, 0, 19}, corner{10, 0, 10};
    seeker->StartPath(from, to, [&](const std::shared_ptr<Path>& p) { answer = p; });
    pf.Tick();
    ASSERT_TRUE(answer && !answer->error);
    const std::vector<Vector3>& line = answer->vectorPath;
    ASSERT_EQ(line.size(), 5u) << "the arc's two ends and one point between replace the corner";
    EXPECT_EQ(line.front(), from);
    EXPECT_EQ(line.back(), to);
    auto onLand = [](Vector3 p) { return p.x < 10 - 1e-4f && p.z > 10 + 1e-4f; };
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        EXPECT_NEAR((line[i] - corner).Magnitude(), 0.05f, 1e-5f) << i;
    }
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            EXPECT_FALSE(onLand(line[i] + (line[i + 1] - line[i]) * t)) << i << " at " << t;
    // The smoothing going takes itself off the seeker's list.
    Object::Destroy(seeker->gameObject()->GetComponent<PathSmoothing>());
    RunFrames(1);
    EXPECT_EQ(seeker->ModifierCount(), 0);
}

// Each corner becomes an arc at the radius around it on the turn's outer
// side, from the incoming leg's offset to the outgoing one's, with `detail`
// points between; a straight run and a two-point path stay as they are.
TEST(RadiusModifier, RoundsEachCornerOnTheOuterSideOfItsTurn) {
    const float r = 0.05f;
    const Vector3 corner{1, 0, 0};
    struct Case {
        const char* name;
        Vector3 next, entry, exit;
        int detail;
    };
    for (const Case& c : {Case{"turning toward +z", {1, 0, 1}, {1, 0, -0.05f}, {1.05f, 0, 0}, 1},
                          Case{"turning toward -z", {1, 0, -1}, {1, 0, 0.05f}, {1.05f, 0, 0}, 3}}) {
        SCOPED_TRACE(c.name);
        auto line = RadiusModifier::Round({{0, 0, 0}, corner, c.next}, r, c.detail);
        ASSERT_EQ(line.size(), static_cast<std::size_t>(4 + c.detail));
        EXPECT_NEAR((line[1] - c.entry).Magnitude(), 0, 1e-5f);
        EXPECT_NEAR((line[line.size() - 2] - c.exit).Magnitude(), 0, 1e-5f);
        for (std::size_t i = 1; i + 1 < line.size(); ++i) {
            EXPECT_NEAR((line[i] - corner).Magnitude(), r, 1e-5f) << i;
            EXPECT_GE(line[i].x, 1 - 1e-5f) << "beyond the corner, never cutting it: " << i;
        }
    }
    const std::vector<Vector3> straight{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(RadiusModifier::Round(straight, r, 1), straight);
    const std::vector<Vector3> two{{0, 0, 0}, {1, 0, 1}};
    EXPECT_EQ(RadiusModifier::Round(two, r, 1), two);
}

TEST_F(PathfinderTest, NearestQueriesKeepToTheGraphsAsked) {
    World w(Pathfinder::Mode::Synchronous);
    const Vector3 q{95, 0, 5};  // nearer the water than the roads
    NNConstraint roadsOnly;
    roadsOnly.graphMask = 1;
    NNConstraint waterOnly;
    waterOnly.graphMask = 2;
    NNResult road = w.pf.GetNearest(q, roadsOnly);
    NNResult water = w.pf.GetNearest(q, waterOnly);
    NNResult any = w.pf.GetNearest(q);
    ASSERT_TRUE(road && water && any);
    EXPECT_EQ(road.node, w.t);
    EXPECT_EQ(road.position, (Vector3{30, 0, 0}));
    EXPECT_EQ(water.node->GraphIndex(), 1);
    EXPECT_EQ(water.position, (Vector3{100, 0, 5}));  // the mesh's edge
    EXPECT_EQ(any.node, water.node);
    // Beyond the maximum distance a limited query finds nothing.
    w.pf.maxNearestNodeDistance = 4;
    EXPECT_FALSE(w.pf.GetNearest(q, waterOnly));
    NNConstraint unlimited = waterOnly;
    unlimited.constrainDistance = false;
    EXPECT_TRUE(w.pf.GetNearest(q, unlimited));
}

// Answers come once, in a later tick, never inside the starting call; a
// request started by a callback waits for the next tick.
TEST_F(PathfinderTest, CallbacksRunOnceInALaterTick) {
    for (auto mode : {Pathfinder::Mode::Synchronous, Pathfinder::Mode::Threaded}) {
        SCOPED_TRACE(mode == Pathfinder::Mode::Threaded ? "threaded" : "synchronous");
        World w(mode);
        std::vector<std::string> calls;
        auto second = Path::Create({0, 0, 0}, {30, 0, 0}, [&](const std::shared_ptr<Path>&) { calls.push_back("second"); });
        auto first = Path::Create({0, 0, 0}, {30, 0, 0}, [&](const std::shared_ptr<Path>&) {
            calls.push_back("first");
            w.pf.StartPath(second);
        });
        w.pf.StartPath(first);
        w.pf.StartPath(first);  // a second start is refused
        w.pf.WaitForSearches();
        EXPECT_TRUE(calls.empty());
        w.pf.Tick();
        EXPECT_THAT(calls, ElementsAre("first"));
        w.pf.WaitForSearches();
        w.pf.Tick();
        w.pf.Tick();
        EXPECT_THAT(calls, ElementsAre("first", "second"));
        EXPECT_TRUE(first->IsDone());
        EXPECT_FALSE(first->error);
    }
}

TEST_F(PathfinderTest, PushToFrontIsAnsweredFirst) {
    World w(Pathfinder::Mode::Synchronous);
    std::vector<std::string> calls;
    auto make = [&](std::string name) {
        return Path::Create({0, 0, 0}, {30, 0, 0}, [&calls, name](const std::shared_ptr<Path>&) { calls.push_back(name); });
    };
    w.pf.StartPath(make("a"));
    w.pf.StartPath(make("b"));
    w.pf.StartPath(make("urgent"), true);
    w.pf.Tick();
    EXPECT_THAT(calls, ElementsAre("urgent", "a", "b"));
}

TEST_F(PathfinderTest, FrameDrivenFacilityAnswersInTheNextFrame) {
    World w(Pathfinder::Mode::Synchronous);
    w.pf.AttachToFrames();
    Seeker* seeker = MakeSeeker();
    int calls = 0;
    seeker->StartPath({0, 0, 0}, {30, 0, 0}, [&](const std::shared_ptr<Path>&) { ++calls; }, 1);
    EXPECT_FALSE(seeker->IsDone());
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seeker->IsDone());
    RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(PathfinderTest, FailuresAreAnsweredWithAnErrorText) {
    World w(Pathfinder::Mode::Synchronous);
    w.pf.maxNearestNodeDistance = 5;
    struct Case {
        const char* name;
        Vector3 from, to;
        std::uint32_t mask;
        const char* text;
    } cases[] = {
        {"far from every node", {500, 0, 500}, {0, 0, 0}, 1, "start point"},
        {"end on another graph", {0, 0, 0}, {105, 0, 5}, 3, "different graphs"},
        {"start cut off", {0, 0, 0}, {30, 0, 1}, 1, "no open path"},
    };
    // Both roads out of s are closed at their first point.
    for (const Connection& c : w.s->connections) c.node->SetWalkable(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Path::Create(c.from, c.to);
        int calls = 0;
        p->callback = [&](const std::shared_ptr<Path>&) { ++calls; };
        p->graphMask = c.mask;
        w.pf.StartPath(p);
        w.pf.Tick();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(p->error);
        EXPECT_THAT(p->errorLog, ::testing::HasSubstr(c.text));
    }
}

TEST(PathfinderScan, NavMeshScanPausesBetweenStepsAndIsSearchableAfterwards) {
    Pathfinder pf(Pathfinder::Mode::Synchronous);
    auto mesh = std::make_unique<NavMeshGraph>();
    NavMeshGraph* g = mesh.get();
    g->SetMesh({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, {0, 1, 2, 0, 2, 3, 0, 9, 1});
    pf.AddGraph(std::move(mesh));
    ScanSequence scan = pf.ScanAsync(g);
    ASSERT_TRUE(scan.Next());
    EXPECT_EQ(scan.Current().progress, 0.5f);
    EXPECT_EQ(g->CountNodes(), 2u);  // the triangle with a bad index is left out
    EXPECT_EQ(g->Index(), nullptr);
    ASSERT_TRUE(scan.Next());
    EXPECT_EQ(scan.Current().description, "done");
    EXPECT_FALSE(scan.Next());
    ASSERT_NE(g->Index(), nullptr);
    auto p = Path::Create({9, 0, 1}, {1, 0, 9});
    pf.StartPath(p);
    pf.Tick();
    EXPECT_FALSE(p->error) << p->errorLog;
    EXPECT_EQ(p->path.size(), 2u);
}

// Many requests on the worker while the main thread writes tags: each is
// answered exactly once and every answer is a path over open points. The long
// way is closed, so a tagged short way must still be taken, never the closed
// one.
TEST_F(PathfinderTest, ThreadedRequestsWhileTagsChange) {
    World w(Pathfinder::Mode::Threaded);
    w.d->SetWalkable(false);
    std::vector<int> calls(200, 0);
    std::vector<std::shared_ptr<Path>> paths;
    for (int i = 0; i < 200; ++i) {
        auto p = Path::Create({0, 0, 0}, {30, 0, 0}, [&calls, i](const std::shared_ptr<Path>&) { ++calls[static_cast<std::size_t>(i)]; });
        p->tagPenalties[3] = 1000;
        w.pf.StartPath(p, i % 7 == 0);
        paths.push_back(p);
        w.c->SetTag(i % 2 ? 3 : 0);
        if (i % 10 == 0) w.pf.Tick();
    }
    w.pf.WaitForSearches();
    w.pf.Tick();
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(calls[static_cast<std::size_t>(i)], 1) << i;
        const std::vector<GraphNode*> nodes = Nodes(paths[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(paths[static_cast<std::size_t>(i)]->error);
        EXPECT_EQ(nodes.size(), 4u);
        EXPECT_NE(std::find(nodes.begin(), nodes.end(), w.c), nodes.end()) << i << ": not the short way";
        EXPECT_EQ(std::find(nodes.begin(), nodes.end(), w.d), nodes.end()) << i << ": through the closed point";
    }
}
