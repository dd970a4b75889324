/*
 * Checks a point graph's index search against a plain Dijkstra over the same nodes, then checks
 * that node changes made between two searches show in the next answer. Each test hands a graph to
 * a synchronous Pathfinder, fills it with AddRoad through a kept reference, and calls Scan before
 * asking Index() to search. The found flag and the cost must match Reference, and ExpectValidWalk
 * retraces the returned nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>

#include "engine/path/Pathfinder.h"
#include "engine/path/SearchIndex.h"
#include "RoadFixture.h"

using namespace engine;
using namespace pathtest;

namespace {

// The tag is bounded before it serves as a shift count. With the mask ~(1u << 2), a node of tag 2
// is refused and one of tag 3 passes.
bool Crossable(const GraphNode& n, const SearchRequest& r) {
    return n.Walkable() && n.Tag() < 32 && ((r.traversableTags >> n.Tag()) & 1u);
}

// Node-by-node Dijkstra over the full graph: entering a node costs the
// connection plus the node's tag penalty.
std::optional<std::uint64_t> Reference(const std::vector<GraphNode*>& nodes, const SearchRequest& r) {
    // Indexed by NodeIndexInGraph, so the node list must be in that order. All bits set means not
    // reached yet.
    std::vector<std::uint64_t> d(nodes.size(), ~0ull);
    using E = std::pair<std::uint64_t, std::int32_t>;
    std::priority_queue<E, std::vector<E>, std::greater<>> q;
    // The start is free: neither its tag penalty nor Crossable is applied to it, only to nodes
    // that are entered.
    d[static_cast<std::size_t>(r.start->NodeIndexInGraph())] = 0;
    q.push({0, r.start->NodeIndexInGraph()});
    while (!q.empty()) {
        auto [du, u] = q.top();
        q.pop();
        // The queue can't lower an entry in place, so a cheaper way pushes a second one; the
        // outdated one is dropped here.
        if (du != d[static_cast<std::size_t>(u)]) continue;
        // Costs are never negative, so the first current entry popped for the goal holds its final
        // cost.
        if (nodes[static_cast<std::size_t>(u)] == r.goal) return du;
        for (const Connection& c : nodes[static_cast<std::size_t>(u)]->connections) {
            if (!c.node || !Crossable(*c.node, r)) continue;
            const std::uint64_t nd = du + c.cost + r.tagPenalties[c.node->Tag()];
            auto& dv = d[static_cast<std::size_t>(c.node->NodeIndexInGraph())];
            if (nd < dv) {
                dv = nd;
                q.push({nd, c.node->NodeIndexInGraph()});
            }
        }
    }
    return std::nullopt;
}

// Checks that the answer is a walk over real connections whose costs add up.
void ExpectValidWalk(const SearchResult& res, const SearchRequest& r) {
    // A failed ASSERT leaves only this function; the calling test goes on with its next query.
    ASSERT_FALSE(res.nodes.empty());
    EXPECT_EQ(res.nodes.front(), r.start);
    EXPECT_EQ(res.nodes.back(), r.goal);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i + 1 < res.nodes.size(); ++i) {
        const GraphNode* a = res.nodes[i];
        const GraphNode* b = res.nodes[i + 1];
        // Random roads may join the same two junctions more than once, so the step is priced by
        // its cheapest connection.
        std::uint64_t best = ~0ull;
        for (const Connection& c : a->connections)
            if (c.node == b) best = std::min<std::uint64_t>(best, c.cost);
        ASSERT_NE(best, ~0ull) << "step " << i << " has no connection";
        EXPECT_TRUE(Crossable(*b, r)) << "step " << i << " enters a refused node";
        sum += best + r.tagPenalties[b->Tag()];
    }
    EXPECT_EQ(sum, res.cost);
}

}  // namespace

// The folded search must find what a node-by-node search finds, whatever the
// start and goal (junctions or interior points), tags, penalties, blocked
// points and one-way prices.
TEST(SearchIndex, MatchesNodeByNodeSearchOnRandomRoadGraphs) {
    // The fixed seed replays the same graphs and queries, so a reported round and query can be
    // found again.
    std::mt19937 rng(12345);
    for (int round = 0; round < 40; ++round) {
        Pathfinder pf(Pathfinder::Mode::Synchronous);
        auto graph = std::make_unique<PointGraph>();
        PointGraph& g = *graph;
        // Half the rounds price roads by the distance of their ends, as the
        // city's roads are, and let the search use that bound too.
        const bool byDistance = round % 2 == 1;
        if (byDistance) g.costPerDistance = 0.8f;
        pf.AddGraph(std::move(graph));
        std::uniform_real_distribution<float> pos(0, 100);
        const int junctions = 4 + static_cast<int>(rng() % 20);
        std::vector<GraphNode*> js;
        for (int i = 0; i < junctions; ++i) js.push_back(g.AddNode(P(pos(rng), pos(rng))));
        const int roads = junctions + static_cast<int>(rng() % (2 * junctions));
        for (int i = 0; i < roads; ++i) {
            GraphNode& a = *js[rng() % js.size()];
            GraphNode& b = *js[rng() % js.size()];
            std::vector<Vector3Int> pts;
            for (unsigned k = rng() % 4; k > 0; --k) pts.push_back(P(pos(rng), pos(rng)));
            const Vector3Int pa = a.position, pb = b.position;
            const double ends = std::hypot(double(pa.x - pb.x), double(pa.z - pb.z));
            // By distance, a road always costs more than the gap between its ends: a gap of 10.5
            // with factor 2 gives 21 + 1 plus up to 49. The 0.8 per distance set above therefore
            // stays below every price.
            const std::uint32_t cost = byDistance ? static_cast<std::uint32_t>(ends * (1 + rng() % 3)) + 1 + rng() % 50
                                                  : 1 + rng() % 500;
            const std::uint32_t rev = rng() % 4 == 0 ? cost * 1500 : cost;
            AddRoad(g, a, b, pts, cost, rev);
        }
        pf.Scan();
        const auto& nodes = g.SearchNodes();
        // Tags and blocks are written after Scan, so the search must honour node state that was
        // not there when the graph was scanned.
        for (GraphNode* n : nodes) {
            const unsigned roll = rng() % 10;
            if (roll == 0) n->SetTag(3);
            if (roll == 1) n->SetTag(2);
            if (roll == 2) n->SetWalkable(false);
        }
        // Shared by all queries of the round, so anything one search leaves behind would spoil a
        // later answer.
        SearchScratch scratch;
        for (int q = 0; q < 60; ++q) {
            SearchRequest r;
            r.start = nodes[rng() % nodes.size()];
            r.goal = nodes[rng() % nodes.size()];
            // Tested before the mask may be narrowed below, so a start of tag 2 that passes here
            // is kept even when entering tag 2 is refused.
            if (!Crossable(*r.start, r)) continue;
            if (q % 3 == 0) r.tagPenalties[3] = 1000;
            if (q % 4 == 0) r.traversableTags = ~(1u << 2);
            auto want = Reference(nodes, r);
            SearchResult got = g.Index()->Search(r, scratch);
            ASSERT_EQ(got.found, want.has_value()) << "round " << round << " query " << q;
            if (!want) continue;
            // Routes of equal cost may differ, so the costs are compared and the nodes are checked
            // only as a walk.
            EXPECT_EQ(got.cost, *want) << "round " << round << " query " << q;
            ExpectValidWalk(got, r);
        }
    }
}

// A tag written between two searches is seen by the second, on a junction
// and on an interior point alike.
TEST(SearchIndex, SeesTagWritesOnJunctionsAndInteriorPoints) {
    Pathfinder pf(Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<PointGraph>();
    PointGraph& g = *graph;
    pf.AddGraph(std::move(graph));
    GraphNode* a = g.AddNode(P(0, 0));
    GraphNode* m = g.AddNode(P(5, 0));
    GraphNode* b = g.AddNode(P(10, 0));
    // The short way costs 10 + 10 = 20 through m, against 100 for the detour.
    Road shortRoad = AddRoad(g, *a, *m, {P(2, 0), P(3, 0)}, 10, 10);
    AddRoad(g, *m, *b, {}, 10, 10);
    AddRoad(g, *a, *b, {P(5, 5)}, 100, 100);  // the detour
    pf.Scan();
    struct Case {
        const char* name;
        GraphNode* tagged;
    } cases[] = {{"junction", m}, {"interior point", shortRoad.interior[1]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchScratch scratch;
        SearchRequest r;
        r.start = a;
        r.goal = b;
        r.tagPenalties[3] = 1000;
        EXPECT_EQ(g.Index()->Search(r, scratch).cost, 20u);
        c.tagged->SetTag(3);
        // The penalty lifts the short way to 10 + 1000 + 10 = 1020, so the detour wins.
        EXPECT_EQ(g.Index()->Search(r, scratch).cost, 100u);
        c.tagged->SetWalkable(false);
        // With the penalty gone, only the walkable flag still forces the detour.
        c.tagged->SetTag(0);
        EXPECT_EQ(g.Index()->Search(r, scratch).cost, 100u);
        // Puts the graph back as it was, which the next case relies on.
        c.tagged->SetWalkable(true);
        EXPECT_EQ(g.Index()->Search(r, scratch).cost, 20u);
    }
}
