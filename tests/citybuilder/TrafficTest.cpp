/*
 * Checks how congestion slows units, how a roadblock jam is laid out over incoming roads, how it
 * fills and drains tick by tick, and how the result is drawn. The networks are small and built by
 * hand: StartCongestion walks upstream from the blocked road and returns a JamTree, and repeated
 * CustomUpdate calls then raise or lower the congestion cells of its roads. The controller takes
 * its clock and its redraw through two hooks, so the tests steer time themselves. Networks share
 * static state for capacity and nodes, and tests that change the shared configuration put it back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/world/TrafficConfig.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "citybuilder/traffic/TrafficCongestionUpdater.h"
#include "citybuilder/traffic/TrafficDisplay.h"
#include "citybuilder/traffic/TrafficScaler.h"
#include "citybuilder/traffic/TrafficSegment.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/maths/MetricUnits.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"

namespace {

// A small road network: nodes by name, roads by id; a road leads from one
// node into another and is listed in its end node's incoming roads.
class Roads {
public:
    // The capacity function is installed before the first road is made. It is static and shared by
    // all living networks: the first one destroyed clears it for the others, so make the roads a
    // test needs before that.
    Roads() { NavConnection::SetRoadCapacityLimit(&TrafficCongestionUpdater::RoadCapacityLimit); }
    ~Roads() {
        NavNode::CleanStatic();
        NavConnection::SetRoadCapacityLimit({});
    }

    // Creates a node on its first mention. Later calls return the same node and ignore offroad, so
    // an off-road node must be named with true before a road uses it. The map entry exists before
    // size() is read, so the first node gets id 1.
    NavNode* Node(const std::string& name, bool offroad = false) {
        auto& node = nodes[name];
        if (!node) node = NavNode::Create(static_cast<int64_t>(nodes.size()), {}, nullptr, offroad);
        return node.get();
    }
    // Lists the road at both ends, so a jam can go from a road to the incoming roads of its start
    // node. If an id is used twice, as for two directions of one way, the roads map keeps the
    // later road and the caller must hold the earlier one.
    std::shared_ptr<NavConnection> Road(int64_t id, const std::string& from, const std::string& to, float lengthM,
                                        bool isReverse = false) {
        NavNode* a = Node(from);
        NavNode* b = Node(to);
        auto road = std::make_shared<NavConnection>(id, isReverse, a, b, nullptr, 0, false, lengthM, std::nullopt,
                                                    "", 1);
        a->egress.push_back(road);
        b->ingress.push_back(road);
        roads[id] = road;
        return road;
    }
    // A straight chain n0 <- n1 <- ... of count roads, road i from n(i+1) to n(i).
    std::shared_ptr<NavConnection> Chain(int count, float lengthM) {
        // Chain(3, 100) leads from n3 over n2 and n1 to n0 and returns the last leg, road 1. A jam
        // on it spreads to road 2 and then to road 3.
        for (int i = 0; i < count; ++i) Road(i + 1, "n" + std::to_string(i + 1), "n" + std::to_string(i), lengthM);
        return roads[1];
    }

    std::map<std::string, std::shared_ptr<NavNode>> nodes;
    std::map<int64_t, std::shared_ptr<NavConnection>> roads;
};

float Sum(const NavConnection& road) { return TrafficCongestionUpdater::CongestionSum(road); }

std::vector<int64_t> Ids(const JamTree& jam) {
    std::vector<int64_t> ids;
    for (const JamNode& n : jam.nodes) ids.push_back(n.road->id);
    return ids;
}

}  // namespace

TEST(TrafficCongestion, CapacityCellsAndSlowDownThreshold) {
    Roads net;
    struct Case {
        float lengthM;
        std::size_t cells;
        float capacity, cellCapacity, slowAt;
    };
    // Capacity is 0.075 per metre: 450 m give 33.75, or 11.25 for each of three cells. slowAt is
    // 0.375 of the capacity, and that load reads as a ratio of 0.75.
    const Case cases[] = {{100, 1, 7.5f, 7.5f, 2.8125f}, {450, 3, 33.75f, 11.25f, 12.65625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengthM);
        auto road = net.Road(static_cast<int64_t>(c.lengthM), "a", "b", c.lengthM);
        EXPECT_EQ(road->congestion.size(), c.cells);
        EXPECT_NEAR(TrafficCongestionUpdater::RoadCapacityLimit(*road), c.capacity, 1e-3);
        EXPECT_NEAR(road->roadCapacity, c.capacity, 1e-3);
        EXPECT_NEAR(TrafficCongestionUpdater::SegmentCapacityLimit(*road), c.cellCapacity, 1e-3);

        // Exactly at the ratio 0.75 the limit applies; just below it does not.
        const float fast = MetricUnits::KmH(100);
        for (float& cell : road->congestion) cell = c.slowAt / static_cast<float>(c.cells);
        EXPECT_NEAR(TrafficCongestionUpdater::GetConnectionCongestion(*road), 0.75f, 1e-5);
        EXPECT_LT(TrafficCongestionUpdater::ClampSpeedWithTraffic(*road, fast, false), fast);
        for (float& cell : road->congestion) cell = (c.slowAt - 0.01f) / static_cast<float>(c.cells);
        EXPECT_EQ(TrafficCongestionUpdater::ClampSpeedWithTraffic(*road, fast, false), fast);
    }
}

TEST(TrafficCongestion, SpeedLimitsOnACongestedRoad) {
    Roads net;
    auto road = net.Road(1, "a", "b", 100);
    // This fills the 100 m road to its capacity; the last argument then decides between the limits
    // of 20 and 30 km/h.
    road->congestion[0] = 7.5f;
    const float fast = MetricUnits::KmH(90);
    EXPECT_FLOAT_EQ(TrafficCongestionUpdater::ClampSpeedWithTraffic(*road, fast, false), MetricUnits::KmH(20));
    EXPECT_FLOAT_EQ(TrafficCongestionUpdater::ClampSpeedWithTraffic(*road, fast, true), MetricUnits::KmH(30));
    // A unit slower than the limit keeps its own speed.
    const float slow = MetricUnits::KmH(10);
    EXPECT_FLOAT_EQ(TrafficCongestionUpdater::ClampSpeedWithTraffic(*road, slow, true), slow);

    // A road without capacity never slows anyone, and says so.
    engine::LogCapture log;
    // The cell still holds 7.5, so the ratio would divide by zero. The answer is 0 instead, which
    // leaves the speed alone.
    road->roadCapacity = 0;
    EXPECT_EQ(TrafficCongestionUpdater::GetConnectionCongestion(*road), 0);
    EXPECT_EQ(TrafficCongestionUpdater::ClampSpeedWithTraffic(*road, fast, false), fast);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "this is errorshoud return 0 or nan"));
}

TEST(RoadblockJams, LengthIsClampedToTheConfiguredBounds) {
    // A reference to the shared configuration, put back by hand on the last line. The checks in
    // between are EXPECT and not ASSERT, because an early return would leave changed bounds for
    // later tests.
    TrafficConfig& traffic = DevSection<TrafficConfig>();
    const TrafficConfig saved = traffic;
    struct Case {
        int minLength, maxLength, requested;
        std::size_t roads;  // 100 m roads in a chain: the expansion stops at the length
    };
    const Case cases[] = {
        {300, 2500, 50, 3},      // 300 m: roads end at 100, 200, 300
        {300, 2500, 10000, 25},  // 2500 m
        {300, 2500, 1000, 10},
        {600, 400, 50, 6},       // crossed bounds: the minimum wins
        {600, 400, 5000, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        // Forty roads make 4000 m, more than the longest jam of 2500 m, so the bounds and not the
        // network end the expansion.
        Roads net;
        auto root = net.Chain(40, 100);
        traffic.roadBlockMinLength = c.minLength;
        traffic.roadBlockMaxLength = c.maxLength;
        RoadblockJamController jams;
        auto jam = jams.StartCongestion(root, false, c.requested);
        EXPECT_EQ(jam->nodes.size(), c.roads);
        // size counts levels, which in a chain equals the number of roads. jamLength is the
        // distance from the blocked road's end to the far end of a road: 3 x 100 = 300 in the
        // first case.
        EXPECT_FLOAT_EQ(jam->size, static_cast<float>(c.roads));
        EXPECT_FLOAT_EQ(jam->nodes.back().jamLength, 100.0f * static_cast<float>(c.roads));
    }
    traffic = saved;
}

TEST(RoadblockJams, SpreadsUpstreamOverEligibleRoadsAtTheirShallowestLevel) {
    Roads net;
    auto root = net.Road(1, "a", "b", 100);
    net.Road(2, "c", "a", 100);                 // level 1
    net.Road(3, "c", "a", 100);                 // level 1, a parallel road from the same node
    net.Road(4, "b", "a", 100, true);           // the opposite direction of the blocked road
    net.Node("off", true);
    net.Road(5, "off", "a", 100);               // touches an off-road node
    net.Road(6, "d", "a", 100)->ignoreForTraffic = true;  // no traffic display
    net.Road(7, "e", "c", 100);                 // level 2: reachable through roads 2 and 3
    net.Road(8, "f", "e", 100);                 // level 3
    net.Road(9, "c", "e", 100);                 // the opposite direction of road 7

    RoadblockJamController jams;
    auto jam = jams.StartCongestion(root, true, 2000);
    // The order is level by level: 1, then 2 and 3, then 7, then 8. Five roads on four levels give
    // size 4, and road 7 appears once although it can be reached twice.
    EXPECT_EQ(Ids(*jam), (std::vector<int64_t>{1, 2, 3, 7, 8}));
    EXPECT_FLOAT_EQ(jam->size, 4);
    EXPECT_TRUE(jam->isFlood);
    const JamNode* viaTwo = jam->Find(net.roads[7].get());
    ASSERT_NE(viaTwo, nullptr);
    EXPECT_EQ(viaTwo->depth, 2);
    EXPECT_EQ(viaTwo->parentRoad, net.roads[2]);  // the first parent that reached it
    EXPECT_FLOAT_EQ(viaTwo->jamLength, 300);
    EXPECT_EQ(jam->Find(root.get())->parentRoad, nullptr);

    // A blocked road with no incoming roads, or as long as the jam, stays alone.
    Roads lone;
    auto dead = lone.Road(1, "x", "y", 100);
    // This has to run before road 2 exists: road 2 leads into x and would give road 1 an incoming
    // road.
    EXPECT_EQ(jams.StartCongestion(dead, false, 300)->nodes.size(), 1u);
    // Road 3 leads into the start of this road, but 3000 m already exceed the 2500 m asked for, so
    // it is not taken in.
    auto longRoad = lone.Road(2, "p", "x", 3000);
    lone.Road(3, "q", "p", 100);
    auto alone = jams.StartCongestion(longRoad, false, 2500);
    EXPECT_EQ(alone->nodes.size(), 1u);
    EXPECT_FLOAT_EQ(alone->size, 1);
}

// A controller ticked frame by frame on a running game clock.
class JamTicks : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook reads timeStep at each call, so a test can stop the clock later by setting it
        // to 0.
        jams.gameTimeDelta = [this] { return timeStep; };
        jams.refreshDisplay = [this](const JamTree&) { ++refreshes; };
    }
    void Tick(int n) {
        for (int i = 0; i < n; ++i) jams.CustomUpdate();
    }
    // Ticks until the predicate holds; answers whether it did within the limit.
    template <class P>
    bool TickUntil(P pred, int limit = 200000) {
        // The predicate is asked before each tick, so a state that already holds costs no tick.
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            jams.CustomUpdate();
        }
        return pred();
    }

    // Members are destroyed in reverse order, so the controller goes before this network.
    Roads net;
    RoadblockJamController jams;
    float timeStep = 1.0f / 60.0f;
    int refreshes = 0;
};

TEST_F(JamTicks, FirstPassOnTick101AndParentsFillBeforeChildren) {
    auto root = net.Chain(3, 100);
    auto jam = jams.StartCongestion(root, false, 300);
    ASSERT_EQ(jam->nodes.size(), 3u);
    Tick(100);
    EXPECT_EQ(Sum(*root), 0);
    EXPECT_EQ(refreshes, 0);
    Tick(1);
    // One step adds 0.15 x frame step x 100 to the blocked road, then the jam is redrawn once.
    EXPECT_NEAR(Sum(*root), 0.15f * timeStep * 100.0f, 1e-5);
    EXPECT_EQ(refreshes, 1);

    NavConnection& parent = *net.roads[2];
    NavConnection& child = *net.roads[3];
    bool childBeforeParentFull = false;
    // The predicate also watches the order after each tick, since a child that filled too early
    // would no longer show at the end.
    ASSERT_TRUE(TickUntil([&] {
        if (Sum(child) > 0 && Sum(parent) < parent.roadCapacity - 1e-4f) childBeforeParentFull = true;
        return jams.ongoingJams.empty();
    }));
    EXPECT_FALSE(childBeforeParentFull);
    // The jammer ends once every parent is full; the deepest road keeps what it reached.
    EXPECT_NEAR(Sum(*root), root->roadCapacity, 1e-4);
    EXPECT_NEAR(Sum(parent), parent.roadCapacity, 1e-4);
    EXPECT_GT(Sum(child), 0);
}

TEST_F(JamTicks, PausedClockHoldsCongestion) {
    auto root = net.Chain(2, 100);
    jams.StartCongestion(root, false, 300);
    // The jam stays in the list, but each step adds a multiple of zero. 2000 ticks reach far
    // beyond the first pass on tick 101.
    timeStep = 0;
    Tick(2000);
    EXPECT_EQ(Sum(*root), 0);
    EXPECT_EQ(jams.ongoingJams.size(), 1u);
}

TEST_F(JamTicks, DrainStopsAtTheLevelBeforeTheJam) {
    auto root = net.Chain(2, 450);
    // An earlier jam left 5 cars on the blocked road.
    for (float& c : root->congestion) c = 5.0f / 3.0f;
    // The level on a road when the jam starts is the one that draining returns to, so the 5 cars
    // have to be there by now. 900 m cover both roads of 450 m.
    auto jam = jams.StartCongestion(root, false, 900);
    ASSERT_TRUE(TickUntil([&] { return jams.ongoingJams.empty(); }));
    ASSERT_NEAR(Sum(*root), root->roadCapacity, 1e-3);

    jams.ClearCongestion(jam, 0);
    jams.ClearCongestion(jam, 0);  // already draining: nothing more
    EXPECT_EQ(jams.unjamsInProgress.size(), 1u);
    ASSERT_TRUE(TickUntil([&] { return jams.unjamsInProgress.empty(); }));
    // The blocked road falls from 33.75 back to 5; the second road was empty before the jam and
    // returns to 0.
    EXPECT_NEAR(Sum(*root), 5.0f, 1e-3);
    EXPECT_NEAR(Sum(*net.roads[2]), 0, 1e-4);
}

TEST_F(JamTicks, ClearingAtOnceResetsOnlyGrowingJams) {
    auto growingRoot = net.Chain(3, 100);
    Roads other;
    auto finishedRoad = other.Road(10, "x", "y", 100);  // alone: finished after its first step
    auto growing = jams.StartCongestion(growingRoot, false, 300);
    auto finished = jams.StartCongestion(finishedRoad, false, 300);
    // A jam of one road has no child to fill, so it leaves ongoingJams early and the three-road
    // jam remains alone.
    ASSERT_TRUE(TickUntil([&] { return jams.ongoingJams.size() == 1; }));
    ASSERT_EQ(jams.ongoingJams.front().jam, growing);
    // Wait until there is something to reset, or the zeros below would prove nothing.
    ASSERT_TRUE(TickUntil([&] { return Sum(*growingRoot) > 1; }));
    const float finishedLevel = Sum(*finishedRoad);
    ASSERT_GT(finishedLevel, 0);

    jams.ClearAllCongestionImmediately();
    EXPECT_TRUE(jams.ongoingJams.empty());
    for (const JamNode& n : growing->nodes) EXPECT_EQ(Sum(*n.road), 0);
    // A finished jam is no longer in ongoingJams, so its road keeps exactly the level noted above.
    EXPECT_EQ(Sum(*finishedRoad), finishedLevel);
    (void)finished;
}

TEST_F(JamTicks, ClearAllMovesGrowingJamsToDraining) {
    auto a = net.Chain(3, 100);
    jams.StartCongestion(a, false, 300);
    Roads other;
    jams.StartCongestion(other.Chain(2, 100), false, 300);
    // No tick has run yet, so jams that have not begun to fill are moved to draining as well.
    jams.ClearAllCongestion();
    EXPECT_TRUE(jams.ongoingJams.empty());
    EXPECT_EQ(jams.unjamsInProgress.size(), 2u);
}

TEST_F(JamTicks, ManyJamsMakeTheNextPassStartOnTheNextTick) {
    // Roads declares a destructor, so a vector of plain objects would copy and destroy networks as
    // it grows, and each destruction would clear the shared static state. Pointers avoid that.
    std::vector<std::unique_ptr<Roads>> cities;
    for (int i = 0; i < 20; ++i) {
        cities.push_back(std::make_unique<Roads>());
        jams.StartCongestion(cities.back()->Chain(3, 100), false, 300);
    }
    timeStep = 0;  // every jam keeps growing
    Tick(101);
    ASSERT_TRUE(jams.WorkRunning());
    ASSERT_TRUE(TickUntil([&] { return !jams.WorkRunning(); }));
    // updateCounter has reached 100 by the end of the long pass, so the next pass starts without a
    // further wait.
    EXPECT_GE(jams.updateCounter, 100);
    Tick(1);
    EXPECT_TRUE(jams.WorkRunning());
}

class TrafficDisplayTest : public engine::testing::EngineFixture {};

TEST_F(TrafficDisplayTest, PairsConnectionsWithScalersAndDrawsOneSegmentPerCell) {
    Roads net;
    auto forward = net.Road(7, "a", "b", 450);
    auto reverse = net.Road(7, "b", "a", 450, true);
    auto missing = net.Road(8, "a", "c", 100);
    auto route = std::make_shared<OsmRoute>();
    route->id = 7;
    route->worldCoordinates = {{0, 0, 0}, {1, 0, 0}};
    auto parent = engine::GameObject::Create("highways");
    TrafficDisplay::ScalerMap forwardScalers{{7, std::make_shared<TrafficScaler>(parent->transform(), route, false, 0)}};
    TrafficDisplay::ScalerMap reverseScalers;  // the reverse direction has no display

    TrafficDisplay display;
    // Init works in steps; the pairing is complete once Step answers false.
    engine::Routine init = display.Init({forward, reverse, missing}, forwardScalers, reverseScalers);
    while (init.Step()) {
    }
    TrafficScaler* scaler = display.ScalerOf(*forward);
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->TrafficConnection, forward.get());
    EXPECT_EQ(display.ScalerOf(*reverse), nullptr);
    EXPECT_TRUE(display.trafficScalers2.count(7));  // filed, but empty
    // Roads without a scaler are marked with the flag that also keeps a road out of a jam's
    // expansion.
    EXPECT_TRUE(reverse->ignoreForTraffic);
    EXPECT_TRUE(missing->ignoreForTraffic);
    EXPECT_FALSE(forward->ignoreForTraffic);

    // Nothing is drawn until asked; then one segment per congestion cell, made once.
    EXPECT_EQ(scaler->SegmentCount(), 0u);
    // Three different values, one for each cell of the 450 m road, show which cell a segment took.
    forward->congestion = {1, 2, 3};
    JamTree jam;
    jam.Add(JamNode{forward, nullptr, 450, 0, 0, 0});
    jam.Add(JamNode{reverse, forward, 900, 1, 0, 0});
    display.UpdateDisplay(jam, false);
    ASSERT_EQ(scaler->SegmentCount(), 3u);
    TrafficSegment* first = scaler->Segment(0);
    EXPECT_EQ(scaler->Segment(2)->CongestionForward, 3);
    EXPECT_EQ(scaler->Segment(2)->index, 2);
    EXPECT_EQ(scaler->Segment(2)->count, 3);
    EXPECT_NEAR(first->roadCapacityLimit, 11.25f, 1e-3);
    forward->congestion = {4, 5, 6};
    display.UpdateDisplay(std::vector<NavConnection*>{forward.get()});
    // The same pointer with a new value: the second update refills the segments instead of making
    // new ones.
    EXPECT_EQ(scaler->Segment(0), first);
    EXPECT_EQ(first->CongestionForward, 4);
}

TEST_F(TrafficDisplayTest, DisplayModeNoneShowsSegmentsInDebugMode) {
    Roads net;
    auto road = net.Road(1, "a", "b", 100);
    auto route = std::make_shared<OsmRoute>();
    route->worldCoordinates = {{0, 0, 0}, {1, 0, 0}};
    TrafficScaler scaler(nullptr, route, false, 0);
    scaler.TrafficConnection = road.get();
    TrafficConfig& traffic = DevSection<TrafficConfig>();
    const WayCongestionDisplayMode saved = traffic.DisplayMode;
    traffic.DisplayMode = WayCongestionDisplayMode::NONE;
    scaler.UpdateDisplay(false);
    EXPECT_EQ(TrafficSegment::mode, WayCongestionDisplayMode::DEBUG);
    traffic.DisplayMode = saved;
    // A second update still leaves one segment, for the single cell of a 100 m road.
    scaler.UpdateDisplay(false);
    EXPECT_EQ(scaler.SegmentCount(), 1u);
}
