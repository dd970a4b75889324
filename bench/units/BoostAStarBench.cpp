/*
 * Answers the shared request pairs with Boost's A* over a copy of the road graph and times each
 * answer. RequestPairs has to run before MonacoBoostGraph, because it loads the city whose graph
 * is copied, and the copy is made only once. A node's index in the facility's graph is also its
 * vertex number in Boost's, so results translate back without a lookup. BoostDistanceBound steers
 * the search and BoostGoalVisitor ends it by an exception. Before any timing, both searches answer
 * every pair, and a single differing cost stops the benchmark.
 */
#include <benchmark/benchmark.h>

#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "bench/units/MonacoRoads.h"
#include "engine/path/NavGraph.h"
#include "mapdata/roads/NavNode.h"

namespace {

// The same requests answered by Boost.Graph's A* over the same road nodes and
// connections (a compressed-sparse-row copy of the graph, node by node): the
// yardstick of BM_PathRequest/0. Both ends are snapped by the facility's own
// nearest-node query, as a request does, and the answer is the node list with
// its points. The heuristic is the straight-distance bound the road graph
// promises between junctions: a pass-through point (two free connections,
// entered only from its two neighbours) reaches the junctions at both ends of
// its road for free, and a goal on a road is reached through one of its ends,
// so both are measured from those junctions.
struct BoostRoadGraph {
    struct Edge {
        std::uint64_t cost = 0;
    };
    using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, Edge>;
    using Vertex = Graph::vertex_descriptor;
    Graph graph;
    // Indexed by vertex; an entry may be null, and such a vertex simply has no edges of its own.
    std::vector<engine::GraphNode*> nodes;
    // Per node: the junctions at the ends of its road (itself twice for a junction).
    std::vector<std::array<Vertex, 2>> ends;
    // Turns a straight distance into the least cost of covering it; copied from the road graph.
    float costPerDistance = 0;
};

const BoostRoadGraph& MonacoBoostGraph() {
    static const BoostRoadGraph built = [] {
        BoostRoadGraph g;
        engine::NavGraph* roads = Paths().Graph(0);
        // The empty graph is kept for the rest of the process; the caller recognises it by its
        // empty nodes.
        if (!roads) return g;
        g.nodes = roads->SearchNodes();
        g.costPerDistance = roads->costPerDistance;
        const std::size_t n = g.nodes.size();
        // The node's index, or -1 for a null node or one that belongs to another graph.
        const auto at = [&](const engine::GraphNode* node) {
            return node && node->Graph() == roads ? static_cast<std::int64_t>(node->NodeIndexInGraph()) : -1;
        };
        std::vector<std::pair<std::size_t, std::size_t>> edges;
        std::vector<BoostRoadGraph::Edge> costs;
        std::vector<std::array<std::int64_t, 2>> neighbours(n, {-1, -1});
        std::vector<std::uint8_t> passThrough(n, 0);
        for (std::size_t u = 0; u < n; ++u) {
            if (!g.nodes[u]) continue;
            int free = 0, linked = 0;
            for (const engine::Connection& c : g.nodes[u]->connections) {
                const std::int64_t v = at(c.node);
                if (v < 0) continue;
                // Only the first two links can be noted, so free never passes the end of the pair.
                // A third link raises linked to 3 and thereby rules the node out below.
                if (++linked <= 2 && c.cost == 0) neighbours[u][static_cast<std::size_t>(free++)] = v;
                // The facility's searches enter only walkable nodes.
                if (!c.node->Walkable()) continue;
                // Edge and cost are added together, since the graph's constructor matches the two
                // lists by position.
                edges.emplace_back(u, static_cast<std::size_t>(v));
                costs.push_back({c.cost});
            }
            // Exactly two links, both free, to two different nodes other than itself. A dead end
            // or a loop would give the walk along the road no clear way on.
            passThrough[u] = linked == 2 && free == 2 && neighbours[u][0] != neighbours[u][1] &&
                             neighbours[u][0] != static_cast<std::int64_t>(u) &&
                             neighbours[u][1] != static_cast<std::int64_t>(u);
        }
        for (std::size_t u = 0; u < n; ++u)
            if (passThrough[u])
                for (const std::int64_t v : neighbours[u]) {
                    // Both neighbours must also lead back to the point. If one does not, the road
                    // cannot be followed both ways and the point counts as a junction.
                    bool back = false;
                    for (const engine::Connection& c : g.nodes[static_cast<std::size_t>(v)]->connections)
                        back = back || c.node == g.nodes[u];
                    if (!back) passThrough[u] = 0;
                }
        // Entered from anywhere else, a point is a junction.
        for (std::size_t u = 0; u < n; ++u)
            if (g.nodes[u])
                for (const engine::Connection& c : g.nodes[u]->connections) {
                    // With v between neighbours 4 and 6, a link from node 9 into v makes v a
                    // junction. Otherwise a goal at v could be reached from 9 without touching
                    // either end of its road, and a bound measured to those ends could exceed the
                    // true cost.
                    const std::int64_t v = at(c.node);
                    if (v >= 0 && passThrough[static_cast<std::size_t>(v)] &&
                        neighbours[static_cast<std::size_t>(v)][0] != static_cast<std::int64_t>(u) &&
                        neighbours[static_cast<std::size_t>(v)][1] != static_cast<std::int64_t>(u))
                        passThrough[static_cast<std::size_t>(v)] = 0;
                }
        g.ends.resize(n);
        for (std::size_t u = 0; u < n; ++u) {
            g.ends[u] = {u, u};
            if (!passThrough[u]) continue;
            // Walks from the point in both directions until a junction comes. On a road 1-2-3-4
            // with junctions 1 and 4, point 2 stops at once at 1 on one side; on the other it goes
            // to 3, whose neighbour other than 2 is 4, so its ends are {1, 4}. The step limit ends
            // the walk on a closed ring without a junction.
            for (int side = 0; side < 2; ++side) {
                std::int64_t previous = static_cast<std::int64_t>(u), current = neighbours[u][static_cast<std::size_t>(side)];
                for (std::size_t steps = 0; passThrough[static_cast<std::size_t>(current)] && steps < n; ++steps) {
                    const auto& nb = neighbours[static_cast<std::size_t>(current)];
                    const std::int64_t next = nb[0] == previous ? nb[1] : nb[0];
                    previous = current;
                    current = next;
                }
                g.ends[u][static_cast<std::size_t>(side)] = static_cast<BoostRoadGraph::Vertex>(current);
            }
        }
        // The constructor reads the edge list several times, which the vector's iterators allow.
        // All n slots become vertices, empty ones too, so that the numbers keep matching the node
        // indices.
        g.graph = BoostRoadGraph::Graph(boost::edges_are_unsorted_multi_pass, edges.begin(), edges.end(),
                                        costs.begin(), n);
        return g;
    }();
    return built;
}

struct BoostGoalReached {};

// Ends the search at the goal and notes every vertex it touches, so that only
// those are reset for the next search (the maps are not refilled per search).
class BoostGoalVisitor : public boost::default_astar_visitor {
public:
    // Boost passes visitors by value, so the list is held by pointer and all copies append to the
    // same one.
    BoostGoalVisitor(BoostRoadGraph::Vertex goal, std::vector<BoostRoadGraph::Vertex>& touched)
        : goal_(goal), touched_(&touched) {}
    template <class G>
    void discover_vertex(BoostRoadGraph::Vertex u, const G&) {
        touched_->push_back(u);
    }
    template <class G>
    void examine_vertex(BoostRoadGraph::Vertex u, const G&) {
        // The test is made when a vertex is taken from the queue, not when it is discovered: a
        // goal first found at cost 90 may still be improved to 70 while it waits.
        if (u == goal_) throw BoostGoalReached{};
    }

private:
    BoostRoadGraph::Vertex goal_;
    std::vector<BoostRoadGraph::Vertex>* touched_;
};

// A lower bound on the remaining cost. If it ever exceeded the true cost, the search could stop at
// the goal with a dearer route.
class BoostDistanceBound : public boost::astar_heuristic<BoostRoadGraph::Graph, std::uint64_t> {
public:
    BoostDistanceBound(const BoostRoadGraph& g, BoostRoadGraph::Vertex goal) : g_(&g), goal_(goal) {}
    std::uint64_t operator()(BoostRoadGraph::Vertex v) const {
        const auto& from = g_->ends[v];
        const auto& to = g_->ends[goal_];
        // The goal's own road: its ends bound nothing.
        const bool sameRoad = from[0] != v && ((from[0] == to[0] && from[1] == to[1]) || (from[0] == to[1] && from[1] == to[0]));
        if (v == goal_ || sameRoad) return 0;
        double best = std::numeric_limits<double>::infinity();
        for (const BoostRoadGraph::Vertex a : from)
            for (const BoostRoadGraph::Vertex b : to) {
                const engine::Vector3Int& p = g_->nodes[a]->position;
                const engine::Vector3Int& q = g_->nodes[b]->position;
                const double dx = static_cast<double>(p.x) - q.x, dy = static_cast<double>(p.y) - q.y,
                             dz = static_cast<double>(p.z) - q.z;
                // The nearest of the four end pairs counts; for two junctions all four are the
                // same. Squares are compared and one root is taken: squares 25 and 9 give distance
                // 3, which at 1000 per unit is a bound of 3000. The cast rounds down, so it does
                // not raise the bound.
                best = std::min(best, dx * dx + dy * dy + dz * dz);
            }
        return static_cast<std::uint64_t>(g_->costPerDistance * std::sqrt(best));
    }

private:
    const BoostRoadGraph* g_;
    BoostRoadGraph::Vertex goal_;
};

}  // namespace

void BM_PathRequestBoostAStar(benchmark::State& state) {
    const auto& pairs = RequestPairs();
    const BoostRoadGraph& g = MonacoBoostGraph();
    if (pairs.empty() || g.nodes.empty()) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    const std::size_t n = g.nodes.size();
    constexpr std::uint64_t kInf = std::numeric_limits<std::uint64_t>::max();
    std::vector<BoostRoadGraph::Vertex> predecessor(n);
    std::vector<std::uint64_t> distance(n, kInf), rank(n, kInf);
    std::vector<boost::default_color_type> colour(n, boost::white_color);
    // A vertex that is its own predecessor has not been reached from another one, which also ends
    // the walk back along the route.
    for (std::size_t v = 0; v < n; ++v) predecessor[v] = v;
    std::vector<BoostRoadGraph::Vertex> touched;
    const auto index = boost::get(boost::vertex_index, g.graph);
    engine::NNConstraint constraint;
    // The facility's requests below carry the same mask.
    constraint.graphMask = 1;
    // One answer: the route's cost, or nothing.
    auto answer = [&](const std::pair<engine::Vector3, engine::Vector3>& pair, std::vector<engine::GraphNode*>& path,
                      std::vector<engine::Vector3>& points) -> std::optional<std::uint64_t> {
        const engine::NNResult from = Paths().GetNearest(pair.first, constraint);
        const engine::NNResult to = Paths().GetNearest(pair.second, constraint);
        if (!from || !to) return std::nullopt;
        const auto s = static_cast<BoostRoadGraph::Vertex>(from.node->NodeIndexInGraph());
        const auto t = static_cast<BoostRoadGraph::Vertex>(to.node->NodeIndexInGraph());
        const BoostDistanceBound bound(g, t);
        touched.clear();
        // The search without initialisation expects the start's distance and rank to be set
        // already. The start is noted by hand because it is changed here; being noted twice would
        // only reset it twice.
        touched.push_back(s);
        distance[s] = 0;
        rank[s] = bound(s);
        std::optional<std::uint64_t> cost;
        try {
            // This variant leaves the maps as they are, so it relies on the reset after each
            // answer. closed_plus keeps a sum with kInf at kInf where a plain addition would wrap
            // round to a small cost.
            boost::astar_search_no_init(
                g.graph, s, bound, BoostGoalVisitor(t, touched), boost::make_iterator_property_map(predecessor.begin(), index),
                boost::make_iterator_property_map(rank.begin(), index),
                boost::make_iterator_property_map(distance.begin(), index), boost::get(&BoostRoadGraph::Edge::cost, g.graph),
                boost::make_iterator_property_map(colour.begin(), index), index, std::less<std::uint64_t>(),
                boost::closed_plus<std::uint64_t>(kInf), kInf, std::uint64_t{0});
        } catch (const BoostGoalReached&) {
            // Follows the predecessors from the goal, so 9, 7, 3 is turned into 3, 7, 9
            // afterwards. When start and goal are the same node, the path is that node alone and
            // the cost 0.
            for (BoostRoadGraph::Vertex v = t;; v = predecessor[v]) {
                path.push_back(g.nodes[v]);
                if (v == s || predecessor[v] == v) break;
            }
            std::reverse(path.begin(), path.end());
            points.reserve(path.size());
            for (engine::GraphNode* node : path) points.push_back(node->WorldPosition());
            cost = distance[t];
        }
        // Runs whether or not the goal was reached, and after the cost has been read. A colour or
        // distance left behind would falsify the next answer.
        for (const BoostRoadGraph::Vertex v : touched) {
            distance[v] = rank[v] = kInf;
            colour[v] = boost::white_color;
            predecessor[v] = v;
        }
        return cost;
    };
    // The two must agree on every route's cost, or the race is not a fair one.
    std::size_t differ = 0;
    for (const auto& pair : pairs) {
        auto p = engine::Path::Create(pair.first, pair.second);
        p->graphMask = 1;
        Paths().StartPath(p);
        Paths().Tick();
        std::vector<engine::GraphNode*> path;
        std::vector<engine::Vector3> points;
        const std::optional<std::uint64_t> cost = answer(pair, path, points);
        // The first test is true when just one side found a route: a cost here with an empty path
        // there, or the reverse. If neither found one, they agree; if both did, the costs must be
        // equal.
        if (cost.has_value() == p->path.empty() || (cost && *cost != p->cost)) ++differ;
    }
    if (differ) {
        const std::string why = "Boost's A* and the facility disagree on " + std::to_string(differ) + " routes";
        state.SkipWithError(why.c_str());
        return;
    }
    RequestTimes times;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const auto start = RequestTimes::Clock::now();
        // Fresh vectors inside the timed span, so building the answer's storage counts as part of
        // the request.
        std::vector<engine::GraphNode*> path;
        std::vector<engine::Vector3> points;
        if (answer(pairs[i++ % pairs.size()], path, points)) ++found;
        benchmark::DoNotOptimize(points.data());
        times.Add(RequestTimes::Clock::now() - start);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["nodes"] = static_cast<double>(n);
    times.Report(state);
}
