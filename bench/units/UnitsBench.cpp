// The units on the packaged Monaco's road graph (loaded once through the map
// root): the frame cost of 200 units driving at once (path answers, runner
// steps and unit states; aim: under 2 ms at 1/60 s frames), path requests
// through the request cache, hits and misses apart (aim: a hit with its copy
// under 5 us, a miss within 10 % of an uncached request), each with the
// median and 99th percentile of its requests (aim: an uncached median at most
// 0.8 of Boost.Graph's A* over the same requests, and a 99th percentile
// under 0.2 ms), and the frame cost
// of 20 fugitives fleeing around 50 police units, police detection and
// re-plans included (aim: under 1 ms).
#include <benchmark/benchmark.h>

#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "city/area/CityArea.h"
#include "citybuilder/loading/CityTileMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/NavGraph.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/Seeker.h"
#include "foundation/updates/UtilsGameTime.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "model/duty/GameManager.h"
#include "model/game/SpawnedPois.h"
#include "start/StartSteps.h"
#include "mapdata/roads/NavNode.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/scene/ISceneMover.h"
#include "units/movement/PathRequestCache.h"
#include "units/tasks/GenericTask.h"
#include "units/unit/Followers.h"

namespace {

class BenchClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return 1.0f / 60.0f; }
    bool IsDutyMode() const override { return true; }
};

engine::Pathfinder& Paths() {
    static engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
    return paths;
}

// Monaco's road nodes, after one load of the city.
const std::vector<engine::GraphNode*>& MonacoRoadNodes() {
    static std::vector<engine::GraphNode*> nodes = [] {
        engine::Log::SetStdoutEnabled(std::getenv("BENCH_LOG") != nullptr);
        const std::string scratch = (std::filesystem::temp_directory_path() / "controlroom_units_bench").string();
        std::filesystem::create_directories(scratch);
        engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
        MessagePackOptions::InstallDefault();
        Paths();
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        std::shared_ptr<DistrictsData> monaco = StartSteps::ReadPackagedDistricts("monaco");
        std::vector<engine::GraphNode*> out;
        if (!monaco) return out;
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        bool loaded = false;
        static engine::Subscription done = root->MapLoaded.Subscribe(
            [&loaded](CityTileMap&, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>&,
                      const GeoTile&) { loaded = true; });
        root->Init(false);
        root->GenerateFromCityBounds(monaco, std::make_shared<SpawnedPois>());
        for (int frames = 0; !loaded && frames < 100000; ++frames) engine::Engine::Frame();
        std::vector<engine::GraphNode*> all;
        if (engine::NavGraph* roads = Paths().Graph(0))
            for (engine::GraphNode* n : roads->SearchNodes())
                if (n && n->Walkable() && !n->connections.empty()) all.push_back(n);
        // Only nodes a unit can drive to and back from (one-way ends and
        // detached pieces left out), so every order has a route.
        auto routed = [](engine::Vector3 a, engine::Vector3 b) {
            auto p = engine::Path::Create(a, b);
            p->graphMask = 1;
            Paths().StartPath(p);
            Paths().Tick();
            return !p->path.empty();
        };
        const std::size_t step = std::max<std::size_t>(1, all.size() / 800);
        engine::GraphNode* hub = all.empty() ? nullptr : all[all.size() / 2];
        for (std::size_t i = 0; hub && i < all.size(); i += step)
            if (routed(hub->WorldPosition(), all[i]->WorldPosition()) &&
                routed(all[i]->WorldPosition(), hub->WorldPosition()))
                out.push_back(all[i]);
        return out;
    }();
    return nodes;
}

void BM_UnitsDrivingMonaco(benchmark::State& state) {
    const auto& nodes = MonacoRoadNodes();
    if (nodes.size() < 2) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    static BenchClock clock;
    Utils::SetGameplayClock(&clock);
    engine::Seeker::RequestEntry() =
        [](std::shared_ptr<engine::Path> p, bool front, bool use) { PathRequestCache::StartPath(p, front, use); };
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    std::vector<GroundFollower*> units;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto go = engine::GameObject::Create("unit");
        auto* unit = go->AddComponent<GroundFollower>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        unit->Init();
        unit->taskExecuter->maxSpeed = 0.02f;
        unit->taskExecuter->acceleration = 0.05f;
        const engine::Vector3 at = nodes[pick(random)]->WorldPosition();
        go->transform()->SetPosition(at);
        unit->SetAttachedToNode(at);
        units.push_back(unit);
    }
    std::map<GroundFollower*, std::shared_ptr<ITask>> lastOrder;
    auto send = [&](GroundFollower& u) {
        auto order = std::make_shared<RoadMoveTask>(u, false, 0, false, nullptr, true, false,
                                                    nodes[pick(random)]->WorldPosition(), false);
        lastOrder[&u] = order;
        u.TryEnqueueTask(order);
    };
    for (auto* u : units) send(*u);
    std::size_t frames = 0, arrivals = 0, failed = 0;
    for (auto _ : state) {
        GenericTask::ResetFrameCounter();
        Paths().Tick();
        for (auto* u : units) {
            u->taskExecuter->CustomUpdate();
            u->CustomUpdate();
            if (!u->taskExecuter->HasAnyTask()) {
                auto* last = dynamic_cast<RoadMoveTask*>(lastOrder[u].get());
                if (last && last->PathFailed()) ++failed;
                else ++arrivals;
                send(*u);
            }
        }
        ++frames;
    }
    state.counters["arrivals"] = static_cast<double>(arrivals);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["frames"] = static_cast<double>(frames);
    for (auto* u : units) {
        u->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(u->gameObject());
    }
    engine::Engine::Frame();
    PathRequestCache::ClearListAllPath();
    engine::Seeker::RequestEntry() = nullptr;
}
BENCHMARK(BM_UnitsDrivingMonaco)->Arg(200)->Unit(benchmark::kMillisecond);

// The request set of the path benchmarks: 256 pairs from a Monaco road node.
// Monaco spans fewer than 10 world units and the cache only takes longer
// requests: every pair runs 11 units from a road node in a random direction
// (the far end is snapped to the nearest node).
const std::vector<std::pair<engine::Vector3, engine::Vector3>>& RequestPairs() {
    static const std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs = [] {
        std::vector<std::pair<engine::Vector3, engine::Vector3>> out;
        const auto& nodes = MonacoRoadNodes();
        if (nodes.size() < 2) return out;
        std::mt19937 random(11);
        std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        while (out.size() < 256) {
            const engine::Vector3 a = nodes[pick(random)]->WorldPosition();
            const float t = angle(random);
            out.emplace_back(a, a + engine::Vector3{std::cos(t), 0, std::sin(t)} * 11.0f);
        }
        return out;
    }();
    return pairs;
}

// Per-request times of a run: their median and 99th percentile.
class RequestTimes {
public:
    using Clock = std::chrono::steady_clock;
    void Add(Clock::duration d) { times_.push_back(std::chrono::duration<double, std::milli>(d).count()); }
    void Report(benchmark::State& state) {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        const auto at = [&](double q) { return times_[std::min(times_.size() - 1, static_cast<std::size_t>(q * times_.size()))]; };
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
    }

private:
    std::vector<double> times_;
};

// One request of the set: 0 uncached, 1 a cache miss (remembered, then
// searched), 2 a cache hit (answered with a copy).
void BM_PathRequest(benchmark::State& state) {
    const auto& nodes = MonacoRoadNodes();
    if (nodes.size() < 2) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs = RequestPairs();
    PathRequestCache::ClearListAllPath();
    int answered = 0;
    auto request = [&](std::size_t i) {
        auto p = engine::Path::Create(pairs[i].first, pairs[i].second,
                                      [&answered](const std::shared_ptr<engine::Path>&) { ++answered; });
        p->graphMask = 1;
        return p;
    };
    if (mode == 2) {
        // Only pairs with a route: a failed answer is never handed out.
        std::vector<std::pair<engine::Vector3, engine::Vector3>> routed;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            auto p = request(i);
            PathRequestCache::StartPath(p, false, true);
            Paths().Tick();
            if (!p->path.empty()) routed.push_back(pairs[i]);
        }
        pairs = routed;
        if (pairs.empty()) {
            state.SkipWithError("no routed pair");
            return;
        }
    }
    RequestTimes times;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto start = RequestTimes::Clock::now();
        auto p = request(i++ % pairs.size());
        if (mode == 0) {
            Paths().StartPath(p);
            Paths().Tick();
        } else if (mode == 1) {
            PathRequestCache::StartPath(p, false, true);
            Paths().Tick();
        } else {
            PathRequestCache::StartPath(p, false, true);
        }
        benchmark::DoNotOptimize(p);
        times.Add(RequestTimes::Clock::now() - start);
        if (mode == 1) {
            state.PauseTiming();
            PathRequestCache::ClearListAllPath();
            state.ResumeTiming();
        }
    }
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["hits"] = static_cast<double>(PathRequestCache::saveByAlredySearch);
    times.Report(state);
    PathRequestCache::ClearListAllPath();
}
BENCHMARK(BM_PathRequest)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
    std::vector<engine::GraphNode*> nodes;
    // Per node: the junctions at the ends of its road (itself twice for a junction).
    std::vector<std::array<Vertex, 2>> ends;
    float costPerDistance = 0;
};

const BoostRoadGraph& MonacoBoostGraph() {
    static const BoostRoadGraph built = [] {
        BoostRoadGraph g;
        engine::NavGraph* roads = Paths().Graph(0);
        if (!roads) return g;
        g.nodes = roads->SearchNodes();
        g.costPerDistance = roads->costPerDistance;
        const std::size_t n = g.nodes.size();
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
                if (++linked <= 2 && c.cost == 0) neighbours[u][static_cast<std::size_t>(free++)] = v;
                // The facility's searches enter only walkable nodes.
                if (!c.node->Walkable()) continue;
                edges.emplace_back(u, static_cast<std::size_t>(v));
                costs.push_back({c.cost});
            }
            passThrough[u] = linked == 2 && free == 2 && neighbours[u][0] != neighbours[u][1] &&
                             neighbours[u][0] != static_cast<std::int64_t>(u) &&
                             neighbours[u][1] != static_cast<std::int64_t>(u);
        }
        for (std::size_t u = 0; u < n; ++u)
            if (passThrough[u])
                for (const std::int64_t v : neighbours[u]) {
                    bool back = false;
                    for (const engine::Connection& c : g.nodes[static_cast<std::size_t>(v)]->connections)
                        back = back || c.node == g.nodes[u];
                    if (!back) passThrough[u] = 0;
                }
        // Entered from anywhere else, a point is a junction.
        for (std::size_t u = 0; u < n; ++u)
            if (g.nodes[u])
                for (const engine::Connection& c : g.nodes[u]->connections) {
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
    BoostGoalVisitor(BoostRoadGraph::Vertex goal, std::vector<BoostRoadGraph::Vertex>& touched)
        : goal_(goal), touched_(&touched) {}
    template <class G>
    void discover_vertex(BoostRoadGraph::Vertex u, const G&) {
        touched_->push_back(u);
    }
    template <class G>
    void examine_vertex(BoostRoadGraph::Vertex u, const G&) {
        if (u == goal_) throw BoostGoalReached{};
    }

private:
    BoostRoadGraph::Vertex goal_;
    std::vector<BoostRoadGraph::Vertex>* touched_;
};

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
                best = std::min(best, dx * dx + dy * dy + dz * dz);
            }
        return static_cast<std::uint64_t>(g_->costPerDistance * std::sqrt(best));
    }

private:
    const BoostRoadGraph* g_;
    BoostRoadGraph::Vertex goal_;
};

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
    for (std::size_t v = 0; v < n; ++v) predecessor[v] = v;
    std::vector<BoostRoadGraph::Vertex> touched;
    const auto index = boost::get(boost::vertex_index, g.graph);
    engine::NNConstraint constraint;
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
        touched.push_back(s);
        distance[s] = 0;
        rank[s] = bound(s);
        std::optional<std::uint64_t> cost;
        try {
            boost::astar_search_no_init(
                g.graph, s, bound, BoostGoalVisitor(t, touched), boost::make_iterator_property_map(predecessor.begin(), index),
                boost::make_iterator_property_map(rank.begin(), index),
                boost::make_iterator_property_map(distance.begin(), index), boost::get(&BoostRoadGraph::Edge::cost, g.graph),
                boost::make_iterator_property_map(colour.begin(), index), index, std::less<std::uint64_t>(),
                boost::closed_plus<std::uint64_t>(kInf), kInf, std::uint64_t{0});
        } catch (const BoostGoalReached&) {
            for (BoostRoadGraph::Vertex v = t;; v = predecessor[v]) {
                path.push_back(g.nodes[v]);
                if (v == s || predecessor[v] == v) break;
            }
            std::reverse(path.begin(), path.end());
            points.reserve(path.size());
            for (engine::GraphNode* node : path) points.push_back(node->WorldPosition());
            cost = distance[t];
        }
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
BENCHMARK(BM_PathRequestBoostAStar)->Unit(benchmark::kMicrosecond);

// A fleeing scene's movement: a road mover with its own runner that avoids police.
class Fugitive : public engine::Component, public ISceneMover {
public:
    TaskExecuter* runner = nullptr;
    NavConnection* road = nullptr;
    NavNode* node = nullptr;
    int escapes = 0;
    TaskExecuter* GetTaskExecuter() override { return runner; }
    float EffectiveSpeed() override { return runner->EffectiveSpeed(); }
    NavConnection* currentRoad() const override { return road; }
    void currentRoad(NavConnection* r) override { road = r; }
    NavNode* currentNode() const override { return node; }
    void currentNode(NavNode* n) override { node = n; }
    bool onMove() const override { return true; }
    bool avoidPolice() const override { return true; }
    void Escaped() override { ++escapes; }
};

void BM_FugitivesFleeingPolice(benchmark::State& state) {
    const auto& nodes = MonacoRoadNodes();
    if (nodes.size() < 2) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    static BenchClock clock;
    Utils::SetGameplayClock(&clock);
    engine::Seeker::RequestEntry() =
        [](std::shared_ptr<engine::Path> p, bool front, bool use) { PathRequestCache::StartPath(p, front, use); };
    std::mt19937 random(13);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    std::vector<GroundFollower*> police;
    for (int i = 0; i < static_cast<int>(state.range(1)); ++i) {
        auto go = engine::GameObject::Create("police");
        auto* unit = go->AddComponent<GroundFollower>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        unit->Init();
        unit->taskExecuter->maxSpeed = 0.02f;
        unit->taskExecuter->acceleration = 0.05f;
        const engine::Vector3 at = nodes[pick(random)]->WorldPosition();
        go->transform()->SetPosition(at);
        unit->SetAttachedToNode(at);
        police.push_back(unit);
    }
    RunningAwayTask::hooks.policeNodes = [&police] {
        std::vector<NavNode*> out;
        for (GroundFollower* u : police)
            if (u->currentNode()) out.push_back(u->currentNode());
        return out;
    };
    RunningAwayTask::hooks.randomCorner = [&] { return nodes[pick(random)]->WorldPosition(); };
    RunningAwayTask::hooks.farthestBorderPoint = [&](engine::Vector3) {
        return std::optional<engine::Vector3>(nodes[pick(random)]->WorldPosition());
    };
    std::vector<Fugitive*> fugitives;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        auto go = engine::GameObject::Create("fugitive");
        auto* f = go->AddComponent<Fugitive>();
        f->runner = go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        f->runner->maxSpeed = 0.025f;
        f->runner->acceleration = 0.05f;
        const engine::Vector3 at = nodes[pick(random)]->WorldPosition();
        go->transform()->SetPosition(at);
        f->runner->SetAttachedToNode(at);
        fugitives.push_back(f);
    }
    auto flee = [](Fugitive& f) { f.runner->EnqueueTask(std::make_shared<RunningAwayTask>(&f, std::nullopt, false, false)); };
    auto drive = [&](GroundFollower& u) {
        u.TryEnqueueTask(std::make_shared<RoadMoveTask>(u, false, 0, false, nullptr, true, false,
                                                        nodes[pick(random)]->WorldPosition(), false));
    };
    for (auto* f : fugitives) flee(*f);
    for (auto* u : police) drive(*u);
    std::size_t frames = 0, flights = 0, marked = 0;
    // The searches themselves run on the path-finding threads in the game;
    // here they run in the frame, so their share is reported apart.
    double searchSeconds = 0, frameSeconds = 0;
    for (auto _ : state) {
        const auto frameStart = std::chrono::steady_clock::now();
        GenericTask::ResetFrameCounter();
        const auto searchStart = std::chrono::steady_clock::now();
        Paths().Tick();
        searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - searchStart).count();
        for (auto* u : police) {
            u->taskExecuter->CustomUpdate();
            if (!u->taskExecuter->HasAnyTask()) drive(*u);
        }
        for (auto* f : fugitives) {
            f->runner->CustomUpdate();
            if (!f->runner->HasAnyTask()) {
                ++flights;
                flee(*f);
            }
        }
        marked += PoliceRoadMarks::MarkedCount();
        ++frames;
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    }
    state.counters["flightsEnded"] = static_cast<double>(flights);
    state.counters["markedNodesPerFrame"] = frames ? static_cast<double>(marked) / static_cast<double>(frames) : 0.0;
    state.counters["searchMsPerFrame"] = frames ? 1000.0 * searchSeconds / static_cast<double>(frames) : 0.0;
    // What the game's main thread pays: the frame without the searches.
    state.counters["mainThreadMsPerFrame"] =
        frames ? 1000.0 * (frameSeconds - searchSeconds) / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
    for (auto* f : fugitives) {
        f->runner->AbortAllTasks();
        engine::Object::Destroy(f->gameObject());
    }
    for (auto* u : police) {
        u->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(u->gameObject());
    }
    engine::Engine::Frame();
    RunningAwayTask::hooks = {};
    PoliceRoadMarks::Clear();
    PathRequestCache::ClearListAllPath();
    engine::Seeker::RequestEntry() = nullptr;
}
BENCHMARK(BM_FugitivesFleeingPolice)->Args({20, 50})->Unit(benchmark::kMillisecond);

}  // namespace
