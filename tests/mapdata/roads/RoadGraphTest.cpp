/*
 * Turns small hand-made route lists into road graphs and checks what comes out: connections,
 * costs, graph slots, walks, path searches and area queries. Most tests go through Scanned, which
 * hands the routes to a graph and scans it at once; a linked route then yields a forward and a
 * reverse connection, stored in route order, between nodes found by id. Node, name and navigation
 * tables are static and outlive a graph, so the fixture empties them after each test. The tests of
 * costs, network splitting and names also call the static functions directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "foundation/testing/ScriptedRandomSource.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/roads/RoadGraph.h"
#include "mapdata/SearchGridParent.h"

using ::testing::ElementsAre;
using engine::Vector3;

namespace {

// The length is given apart from the points and need not match them. No name, district or one-way
// flag is set here; tests that need one set it on the returned route before the scan.
std::shared_ptr<OsmRoute> Route(std::int64_t id, std::int64_t source, std::int64_t target,
                                std::vector<Vector3> points, std::int16_t roadClass = 10, float lengthM = 100) {
    auto r = std::make_shared<OsmRoute>();
    r->id = id;
    r->source = source;
    r->target = target;
    r->worldCoordinates = std::move(points);
    r->roadClass = roadClass;
    r->lengthM = lengthM;
    return r;
}

// A facility with one scanned road graph over the given routes.
struct Scanned {
    explicit Scanned(RouteList routes) : pf(engine::Pathfinder::Mode::Synchronous) {
        auto g = std::make_unique<RoadGraph>();
        // The raw pointer has to be taken before the move, which leaves g empty. From AddGraph on,
        // pf owns the graph, so the pointer is good only while pf keeps it. The routes go in first
        // because Scan builds from them.
        graph = g.get();
        graph->routes = std::move(routes);
        pf.AddGraph(std::move(g));
        pf.Scan();
    }
    NavNode* Node(std::int64_t id) const {
        for (auto& n : graph->navNodes)
            if (n->id == id) return n.get();
        // Null tells a test that the scan made no node for this id; the node found stays owned by
        // the graph.
        return nullptr;
    }
    engine::Pathfinder pf;
    RoadGraph* graph;
};

class RoadGraphTest : public ::testing::Test {
protected:
    // Runs after the test body, so a Scanned declared there is already destroyed when the tables
    // are emptied. Without this, nodes and street names of one test would still be there in the
    // next.
    void TearDown() override {
        NavNode::CleanStatic();
        Navigation::CleanStatic();
        NavConnection::CleanStatic2();
    }
    // Capturing starts with the fixture, so messages logged while a Scanned is being built are
    // caught too.
    engine::LogCapture log;
};

}  // namespace

TEST_F(RoadGraphTest, WhichRoutesAreLinked) {
    struct Case {
        std::int16_t roadClass;
        bool district;
        bool linked;
    } cases[] = {{-50, false, false}, {-50, true, true}, {43, false, false}, {43, true, true},
                 {42, false, true},   {-1, false, true}, {0, false, true}};
    for (const Case& c : cases) {
        auto r = Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}}, c.roadClass);
        if (c.district) r->districtId = 7;
        // 42 and 43 lie on either side of a limit: from 42 no district is needed, at 43 it is.
        // Class -50 needs one as well, while -1 does not.
        EXPECT_EQ(Navigation::IsLinked(*r), c.linked) << "class " << c.roadClass << " district " << c.district;
    }
    // A route without points has no ends to link.
    EXPECT_FALSE(Navigation::IsLinked(*Route(1, 1, 2, {}, 10)));
    Scanned s({Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}}, 43), Route(2, 2, 3, {{1, 0, 0}, {2, 0, 0}}, 42),
               nullptr, Route(3, 3, 4, {}, 5)});
    // Only route 2 survives: class 43 has no district, the null entry is skipped and the last
    // route has no points. It gives one connection each way and the nodes 2 and 3; ids 1 and 4 get
    // no node.
    EXPECT_EQ(s.graph->navConnections.size(), 2u);
    EXPECT_EQ(s.graph->navNodes.size(), 2u);
}

// A graph given a stream of its own (the menu's demo city) numbers its houses
// from it and never draws from the game's shared stream; without one, the
// shared stream numbers them.
TEST_F(RoadGraphTest, HouseNumbersComeFromTheGraphsOwnStreamWhenItHasOne) {
    auto named = [] {
        auto r = Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}});
        r->name = "Rue Grimaldi";
        return RouteList{r};
    };
    ScriptedRandomSource shared;
    ScopedSharedRandom installed(shared);
    ScriptedRandomSource own;
    // One number for each direction of the single route, drawn forward first: 7 for
    // navConnections[0] and 12 for its reverse.
    own.PushInts({7, 12});
    {
        engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
        auto g = std::make_unique<RoadGraph>();
        RoadGraph* graph = g.get();
        graph->routes = named();
        // Set before the scan, since the scan is where the numbers are drawn. The graph gets a
        // plain pointer, so the source must live at least until the scan is over.
        graph->addressRandom = &own;
        pf.AddGraph(std::move(g));
        pf.Scan();
        ASSERT_EQ(graph->navConnections.size(), 2u);
        EXPECT_EQ(graph->navConnections[0]->GetAddress(), "Rue Grimaldi 7");
        EXPECT_EQ(graph->navConnections[1]->GetAddress(), "Rue Grimaldi 12");
    }
    // The addresses alone would not show a stray draw; an untouched shared stream and a used-up
    // own one do.
    EXPECT_EQ(shared.DrawCount(), 0);
    EXPECT_TRUE(own.Exhausted());

    shared.PushInts({3, 4});
    Scanned s(named());
    ASSERT_EQ(s.graph->navConnections.size(), 2u);
    EXPECT_EQ(s.graph->navConnections[0]->GetAddress(), "Rue Grimaldi 3");
    EXPECT_EQ(shared.DrawCount(), 2);
}

TEST_F(RoadGraphTest, EdgeCosts) {
    // The id does not matter to the price; only position and the off-road flag differ between
    // these nodes.
    auto node = [](Vector3 p, bool offroad) { return NavNode::Create(0, p, nullptr, offroad); };
    struct Case {
        const char* name;
        std::int16_t roadClass;
        bool oneWay;
        float lengthM;
        Vector3 end;
        bool offroadEnd;
        // Costs are whole numbers with the fraction cut off: 1.1667 x 1000 gives 1166. Against a
        // one-way road the price is 1500 times higher, about 1750000, instead of the connection
        // being left out. A negative class takes factor 3 and ignores the one-way flag, hence 3000
        // both ways.
        std::uint32_t forward, reverse;
    } cases[] = {
        // class factor 1 + 10/30, detour 1 + 32000/1/32000 = 2: 1.3333 x 1000 x 2
        {"class 10, 32 km over 1 unit", 10, false, 32000, {1, 0, 0}, false, 2666, 2666},
        {"one-way class 5", 5, true, 1, {1, 0, 0}, false, 1166, 1750000},
        {"one-way negative class runs both ways", -1, true, 1, {1, 0, 0}, false, 3000, 3000},
        // h = 0: the least distance 0.015 and detour 2
        {"coinciding ends", 0, false, 5, {0, 0, 0}, false, 30, 30},
        {"an off-road end: detour 4", 0, false, 1, {1, 0, 0}, true, 4000, 4000},
        {"class 30 and above: factor 3", 35, false, 0, {2, 0, 0}, false, 6000, 6000},
    };
    for (const Case& c : cases) {
        auto r = Route(1, 1, 2, {{0, 0, 0}, c.end}, c.roadClass, c.lengthM);
        r->isOneWay = c.oneWay;
        auto a = node({0, 0, 0}, false);
        auto b = node(c.end, c.offroadEnd);
        auto [f, rev] = Navigation::RouteCosts(*r, *a, *b);
        EXPECT_EQ(f, c.forward) << c.name;
        // The reverse price gets a margin of 0.1 percent plus 1, because the detour term shows at
        // this size: 1 + 1/32000 adds about 55 to 1750000.
        EXPECT_NEAR(static_cast<double>(rev), static_cast<double>(c.reverse), 1.0 + c.reverse * 1e-3) << c.name;
    }
    // Direction is read back from the price, with 100000 itself already counting as one-way. A
    // change to the cost formula therefore has to keep the penalty above this limit.
    EXPECT_FALSE(Navigation::IsOneWay(99999.0));
    EXPECT_TRUE(Navigation::IsOneWay(100000.0));
}

TEST_F(RoadGraphTest, ConnectionRecords) {
    Scanned s({Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}}, 10, 0), Route(2, 2, 3, {{1, 0, 0}, {2, 0, 0}}, 10, 450)});
    const auto& cs = s.graph->navConnections;
    ASSERT_EQ(cs.size(), 4u);
    // A route length of 0 is stored as 3, so the connection never carries a zero length here.
    // Length also sets the number of congestion entries: one for this road, three for the one of
    // 450.
    EXPECT_EQ(cs[0]->lengthM, 3.0f);
    EXPECT_EQ(cs[0]->congestion.size(), 1u);
    EXPECT_EQ(cs[2]->congestion.size(), 3u);
    EXPECT_EQ(cs[0]->lanes(), 1);
    EXPECT_EQ(cs[0]->GetAddress(), "") << "an unnamed route";
    EXPECT_EQ(cs[0]->hashName, NavConnection::kOwnName);
    EXPECT_FALSE(cs[0]->isReverse);
    EXPECT_TRUE(cs[1]->isReverse);
    // Both directions of a route carry the route's id, so an id alone does not tell them apart;
    // isReverse does. With two connections to a route, cs[2] is the second route's forward one.
    EXPECT_EQ(cs[0]->id, cs[1]->id);
    EXPECT_EQ(cs[0]->GetPoint(), (Vector3{1, 0, 0}));
    EXPECT_EQ(Navigation::GetReverseRoad(*cs[0]), cs[1].get());
    NavNode* n2 = s.Node(2);
    EXPECT_EQ(n2->FindConnectionTo(s.Node(3)), cs[2].get());
    // Asking a node for the road to itself answers with its first egress. In the next check
    // Node(99) is null, and a null target gives null back.
    EXPECT_EQ(n2->FindConnectionTo(n2), n2->egress.front().get());
    EXPECT_EQ(n2->FindConnectionTo(s.Node(99)), nullptr);

    // Equal addresses share one entry and both answer it.
    NavConnection::CleanStatic2();
    // The table has just been emptied, so the count of 2 below covers these three connections
    // alone.
    NavConnection a(1, false, nullptr, nullptr, nullptr, 1, false, 10, std::nullopt, "Rue Grimaldi 5", 1);
    NavConnection b(2, false, nullptr, nullptr, nullptr, 1, false, 10, std::nullopt, "Rue Grimaldi 5", 1);
    NavConnection c(3, false, nullptr, nullptr, nullptr, 1, false, 10, std::nullopt, "Quai Antoine 1", 1);
    EXPECT_EQ(NavConnection::NameCount(), 2u);
    // The address is not kept in the connection's own name field; GetAddress and GetName get it
    // through the shared table.
    EXPECT_TRUE(a.name.empty());
    EXPECT_EQ(a.GetAddress(), "Rue Grimaldi 5");
    EXPECT_EQ(b.GetName(), "Rue Grimaldi 5");
    EXPECT_EQ(c.GetAddress(), "Quai Antoine 1");
}

// Every load of the city draws its addresses' house numbers anew: the shared
// table holds the streets, so it does not grow with the loads.
TEST_F(RoadGraphTest, AddressesShareTheirStreetWhateverTheirHouseNumber) {
    NavConnection::CleanStatic2();
    std::vector<std::unique_ptr<NavConnection>> loads;
    for (int number = 1; number < 300; ++number)
        loads.push_back(std::make_unique<NavConnection>(1, false, nullptr, nullptr, nullptr, 1, false, 10, std::nullopt,
                                                        "Rue Grimaldi " + std::to_string(number), 1));
    // The 299 addresses differ only in the number, which each connection keeps for itself, so one
    // street entry serves them all.
    EXPECT_EQ(NavConnection::NameCount(), 1u);
    EXPECT_EQ(loads.front()->GetAddress(), "Rue Grimaldi 1");
    EXPECT_EQ(loads.back()->GetAddress(), "Rue Grimaldi 299");

    // What does not end in a house number is kept whole, and reads back as given.
    for (const char* address : {"Rue Grimaldi", "Rue Grimaldi 0", "Rue Grimaldi 05", "Route 66A", "Quai 12345",
                                "Rue Grimaldi ", "42", " 7", "Rue  8"}) {
        // The connection goes at the end of each pass but its table entry stays, which the count
        // below relies on. "Rue Grimaldi 05" cannot be split, as the number 5 would read back
        // without its zero. "Rue  8" is split at the last space, leaving "Rue " with a trailing
        // space as a street of its own.
        NavConnection c(2, false, nullptr, nullptr, nullptr, 1, false, 10, std::nullopt, address, 1);
        EXPECT_EQ(c.GetAddress(), address);
    }
    EXPECT_EQ(NavConnection::NameCount(), 9u) << "the street, the seven kept whole and \"Rue \"";
}

TEST_F(RoadGraphTest, FollowingARoadWalksItsPointsInDirectionOrder) {
    std::vector<Vector3> pts{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    Scanned s({Route(1, 1, 2, pts)});
    auto walk = [](const NavConnection* c) {
        std::vector<Vector3> out;
        for (CityPointNode* n : Navigation::FollowConnection(c)) out.push_back(n->WorldPosition());
        return out;
    };
    const auto& cs = s.graph->navConnections;
    EXPECT_THAT(walk(cs[0].get()), ElementsAre(pts[0], pts[1], pts[2], pts[3]));
    // The reverse connection passes the same points from the far end, both road nodes included.
    EXPECT_THAT(walk(cs[1].get()), ElementsAre(pts[3], pts[2], pts[1], pts[0]));
    // Cuts every 1.5 units along the line, on the line, across its bends.
    std::vector<float> cut;
    // The line is 4 + 2 = 6 long. The cut at 4.5 falls past the bend, at (4, 0, 0.5), so the
    // remainder of the first leg must carry over. The start is not returned, but the end is, as 6
    // is a multiple of 1.5.
    for (Vector3 p : Navigation::SplitRoad(std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}}, 1.5f))
        cut.push_back(p.x + p.z);  // distance along this line
    EXPECT_THAT(cut, ElementsAre(::testing::FloatNear(1.5f, 1e-5f), ::testing::FloatNear(3.0f, 1e-5f),
                                 ::testing::FloatNear(4.5f, 1e-5f), ::testing::FloatNear(6.0f, 1e-5f)));
    int none = 0;
    // p == p is true for a point, so the sum counts whatever is returned. A zero step also has to
    // end the loop, since it would never move along the line.
    for (Vector3 p : Navigation::SplitRoad(cs[0].get(), 0)) none += p == p;
    for (Vector3 p : Navigation::SplitRoad(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}}, 0.0f)) none += p == p;
    EXPECT_EQ(none, 0) << "a count of 0 and a length of 0 cut nothing";
}

TEST_F(RoadGraphTest, WalkOfALongChainStopsAfter501InteriorPoints) {
    std::vector<Vector3> pts;
    for (int i = 0; i < 602; ++i) pts.push_back({static_cast<float>(i), 0, 0});
    Scanned s({Route(1, 1, 2, pts)});
    std::vector<CityPointNode*> seen;
    for (CityPointNode* n : Navigation::FollowConnection(s.graph->navConnections[0].get())) seen.push_back(n);
    // 602 points leave 600 interior ones. The walk returns the start node and 501 of them, 502 in
    // all, and then stops without reaching node 2.
    ASSERT_EQ(seen.size(), 502u);
    EXPECT_EQ(seen.front(), s.Node(1)->graphNode);
    EXPECT_EQ(seen.back()->navNode, nullptr) << "no end node after the cut";
}

TEST_F(RoadGraphTest, ScanLaysOutSlotsAsTheWalksNeedThem) {
    // Node 1 has three roads: straight to 2, through one point to 3, through
    // three points to 4.
    Scanned s({Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}}), Route(2, 1, 3, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}),
               Route(3, 1, 4, {{0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, {-3, 0, 0}, {-4, 0, 0}})});
    // Slots follow the order of egress, so slot i starts along egress[i]. Without interior points
    // the slot leads straight to the far road node; otherwise it leads to the road's first point.
    NavNode* n1 = s.Node(1);
    const auto& slots = n1->graphNode->connections;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].node, s.Node(2)->graphNode);
    EXPECT_EQ(slots[0].cost, n1->egress[0]->cost);
    EXPECT_EQ(slots[1].node, n1->egress[1]->firstInteriorNode);
    EXPECT_EQ(slots[2].node, n1->egress[2]->firstInteriorNode);
    // One interior point: its two slots hold the two road nodes.
    const CityPointNode* single = n1->egress[1]->firstInteriorNode;
    // A lone point is both first and last of its chain, so the order of its two slots is left
    // open.
    EXPECT_THAT((std::vector<const engine::GraphNode*>{single->connections[0].node, single->connections[1].node}),
                ::testing::UnorderedElementsAre(n1->graphNode, s.Node(3)->graphNode));
    // Three interior points: the first's slot 1 and the last's slot 0 reach the ends.
    const auto& chain = *n1->egress[2]->interiorNodes;
    // Slot 1 leads back towards the source and slot 0 on towards the target; walks along a chain
    // depend on this.
    EXPECT_EQ(chain.front()->connections[1].node, n1->graphNode);
    EXPECT_EQ(chain.back()->connections[0].node, s.Node(4)->graphNode);
    // Interior slots are free because the whole price of a road is charged on the slot that leaves
    // its road node. Charging here too would count the road twice.
    for (const auto* p : chain) {
        EXPECT_EQ(p->connections[0].cost, 0u);
        EXPECT_EQ(p->connections[1].cost, 0u);
    }
    // Road node points are truncated, interior points rounded.
    EXPECT_EQ(n1->egress[2]->to->graphNode->position, (engine::Vector3Int{-4000, 0, 0}));
    EXPECT_TRUE(log.Contains("Done creating Road Graph!"));
    EXPECT_TRUE(log.Contains("Create quad tree for RoadGraphNode"));
}

TEST_F(RoadGraphTest, OneWayPriceAppliesOnlyWhenEnteringFromARoadNode) {
    // A one-way road 1 -> 2 with points, and a long two-way detour.
    auto oneWay = Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 5, 300);
    oneWay->isOneWay = true;
    Scanned s({oneWay, Route(2, 2, 3, {{3, 0, 0}, {3, 0, 3}}), Route(3, 3, 1, {{3, 0, 3}, {0, 0, 3}, {0, 0, 0}})});
    // StartPath only hands the request over; the Tick after it is needed before the result may be
    // read.
    auto request = [&](Vector3 from, Vector3 to) {
        auto p = engine::Path::Create(from, to);
        s.pf.StartPath(p);
        s.pf.Tick();
        return p;
    };
    // Going back along the one-way road costs about 3 x 1166.67 x 1500, over 5 million, while each
    // detour road costs under ten thousand. The four path nodes are node 2, node 3, the point at
    // (0, 0, 3) and node 1.
    auto against = request({3, 0, 0}, {0, 0, 0});
    ASSERT_FALSE(against->error) << against->errorLog;
    EXPECT_FALSE(Navigation::IsOneWay(*s.graph->navConnections[0]));
    EXPECT_TRUE(Navigation::IsOneWay(*s.graph->navConnections[1]));
    EXPECT_EQ(against->path.size(), 4u) << "takes the detour round by node 3";
    EXPECT_EQ(against->path[1], s.Node(3)->graphNode);
    // From an interior point of the one-way road either end is free.
    auto inside = request({2, 0, 0}, {0, 0, 0});
    ASSERT_FALSE(inside->error) << inside->errorLog;
    // The search starts past the priced slot, so it runs back through (1, 0, 0) to node 1 for
    // nothing, though that is against the one-way direction.
    EXPECT_EQ(inside->cost, 0u);
    EXPECT_EQ(inside->path.size(), 3u);
}

TEST_F(RoadGraphTest, NearestNodeAndAreaQueries) {
    Scanned s({Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), Route(2, 2, 3, {{2, 0, 0}, {2, 0, 5}})});
    // A constraint that rejects every node shows that GetNearestForce does not consult it: a node
    // still comes back, also as constrainedNode.
    struct RefuseAll : engine::NNConstraint {
        bool Suitable(const engine::GraphNode&) const override { return false; }
    } refuse;
    engine::NNInfo info = s.graph->GetNearestForce({1.2f, 0, 0.1f}, refuse);
    ASSERT_NE(info.node, nullptr);
    EXPECT_EQ(info.node->WorldPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(info.constrainedNode, info.node);
    // The clamped position is the node's own, not the point asked about.
    EXPECT_EQ(info.constClampedPosition, (Vector3{1, 0, 0}));

    // From (2, 0, 0) the other nodes lie at distances 1, 2 and 5, so only (1, 0, 0) falls between
    // 0.5 and 1.5.
    EXPECT_EQ(s.graph->GetNerestRoadBetweanDistance({2, 0, 0}, 3, 0.5f, 1.5f)->WorldPosition(), (Vector3{1, 0, 0}));
    // When nothing lies in the wanted band, some node found near the position is returned instead,
    // so the result may be outside the band. Only a search that finds no node at all gives null,
    // as in the next call.
    EXPECT_NE(s.graph->GetNerestRoadBetweanDistance({2, 0, 0}, 3, 10, 20), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GetNerestRoadBetweanDistance returning first"));
    EXPECT_EQ(s.graph->GetNerestRoadBetweanDistance({50, 0, 50}, 1, 0, 1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GetNerestRoadBetweanDistance returning null"));

    auto near = [&] {
        std::vector<Vector3> out;
        for (CityPointNode* n : s.graph->GetPointNodesForCubeTile({2, 0, 0}, 2.5f)) out.push_back(n->WorldPosition());
        // Sorted because the tree and the full scan need not return nodes in the same order.
        std::sort(out.begin(), out.end(), [](Vector3 a, Vector3 b) { return a.x < b.x; });
        return out;
    };
    // 2.5 is the full side of the tile, so it reaches 1.25 either way: the node at x = 0, 2 away,
    // is left out.
    EXPECT_THAT(near(), ElementsAre(Vector3{1, 0, 0}, Vector3{2, 0, 0}));
    s.graph->quadTree.reset();  // the full scan answers the same
    EXPECT_THAT(near(), ElementsAre(Vector3{1, 0, 0}, Vector3{2, 0, 0}));

    // Off-road ends are tagged once the city builder asks.
    Scanned off({Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}}, -1)});
    off.graph->SetOffroadsTag();
    EXPECT_EQ(off.Node(1)->graphNode->Tag(), RoadGraph::OFFROAD);
    EXPECT_EQ(s.Node(1)->graphNode->Tag(), RoadGraph::ROAD);
}

TEST_F(RoadGraphTest, LargestNetworkByLengthComesFirst) {
    // Two networks: 10 km over nodes 1-3 and 12 km over nodes 10-12.
    RouteList routes{Route(1, 1, 2, {}, 10, 5000), Route(2, 10, 11, {}, 10, 6000),
                     Route(3, 2, 3, {}, 10, 5000), Route(4, 11, 12, {}, 10, 6000)};
    UnionSet set;
    // Length decides, not list order or number of routes: both networks have two routes, and the
    // shorter one is listed first. Routes keep their input order within each result. They have no
    // points, so here they are joined by node ids alone.
    auto [largest, rest] = Navigation::FindMaxConnectedSubgraph(routes, set);
    EXPECT_THAT(largest, ElementsAre(routes[1], routes[3]));
    EXPECT_THAT(rest, ElementsAre(routes[0], routes[2]));
    // The set holds as many entries as there are routes, four, and not the six node ids.
    EXPECT_EQ(set.nodes.size(), 4u);
}

TEST_F(RoadGraphTest, BackboneSplitGroupsTheRoadsHangingOffIt) {
    // A backbone 1-2-3 (classes below the threshold) with two side networks:
    // 2-4-5 and 3-6.
    Scanned s({Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}}, 5), Route(2, 2, 3, {{1, 0, 0}, {2, 0, 0}}, 5),
               Route(3, 2, 4, {{1, 0, 0}, {1, 0, 1}}, 30), Route(4, 4, 5, {{1, 0, 1}, {1, 0, 2}}, 30),
               Route(5, 3, 6, {{2, 0, 0}, {2, 0, 1}}, 30)});
    std::vector<NavConnection*> forward;
    for (auto& c : s.graph->navConnections)
        if (!c->isReverse) forward.push_back(c.get());
    SplitResult split = Navigation::SplitRoutingByClass(forward, 20);
    EXPECT_THAT(split.backbone, ElementsAre(forward[0], forward[1]));
    // Groups form through shared nodes off the backbone: 2-4 and 4-5 meet at node 4. 3-6 stays
    // apart, since a link that runs only through the backbone does not join groups.
    EXPECT_THAT(split.division, ElementsAre(ElementsAre(forward[2], forward[3]), ElementsAre(forward[4])));
}

TEST_F(RoadGraphTest, CleanUpsBreakTheLinks) {
    auto s = std::make_unique<Scanned>(RouteList{Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})});
    NavNode* n1 = s->Node(1);
    // The graph still owns n1 here, so the node can be inspected after the tables are emptied and
    // its links are cut.
    NavNode::CleanStatic();
    EXPECT_TRUE(log.Contains("GraphNodes set to null by CleanStatic function"));
    EXPECT_EQ(n1->graphNode, nullptr);
    EXPECT_TRUE(n1->egress.empty());
    EXPECT_TRUE(NavNode::AllNavNodes().empty());
    s.reset();  // the graph goes after the clean-up: nothing dangles
    Scanned again({Route(1, 1, 2, {{0, 0, 0}, {1, 0, 0}})});
    again.pf.ClearGraphs();  // the facility's release before the static clean-up
    NavNode::CleanStatic();
    Navigation::CleanStatic();
    EXPECT_TRUE(Navigation::navnodes.empty());
}

TEST(SearchGridParent, OnlyTheSearchAreasLayerSwitchesTheColliders) {
    // The flag is static, so it is set first instead of trusting what earlier code left in it.
    SearchGridParent::AllColliderNeedToBeEnable = false;
    SearchGridParent::HandleLayerChange(3, true);
    EXPECT_FALSE(SearchGridParent::AllColliderNeedToBeEnable);
    SearchGridParent::HandleLayerChange(SearchGridParent::SEARCH_AREAS, true);
    EXPECT_TRUE(SearchGridParent::AllColliderNeedToBeEnable);
}
