// The road graph of the packaged city (Monaco): how long building it takes
// (linking, transform, indexes) and how long a point-to-point request between
// random road points takes, snapping of both ends included. The graph is
// built from the routes MonacoRoutes reads from the map extract.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/mapdata/roads/MonacoRoutes.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/roads/RoadGraph.h"
#include "mapdata/tiles/OsmRoute.h"

namespace {

// The routes as a tile brings them: the scan slims the routes it links
// (their names go to the shared table), so every build gets fresh copies.
RouteList FreshCopy(const RouteList& routes) {
    RouteList copy;
    copy.reserve(routes.size());
    for (const auto& r : routes) copy.push_back(std::make_shared<OsmRoute>(*r));
    return copy;
}

void BM_BuildMonacoRoadGraph(benchmark::State& state) {
    const RouteList& routes = MonacoRoutes();
    std::size_t points = 0, junctions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RouteList fresh = FreshCopy(routes);
        state.ResumeTiming();
        engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
        auto graph = std::make_unique<RoadGraph>();
        RoadGraph* g = graph.get();
        g->routes = std::move(fresh);
        pf.AddGraph(std::move(graph));
        pf.Scan();
        points = g->graphNodes.size();
        junctions = g->navNodes.size();
        benchmark::DoNotOptimize(g->Index());
        state.PauseTiming();
        pf.ClearGraphs();
        NavNode::CleanStatic();
        Navigation::CleanStatic();
        OsmRoute::CleanStatic2();
        state.ResumeTiming();
    }
    state.counters["routes"] = static_cast<double>(routes.size());
    state.counters["junctions"] = static_cast<double>(junctions);
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_BuildMonacoRoadGraph)->Unit(benchmark::kMillisecond);

// Each iteration answers the same 2,000 requests; the counters give the
// median and 99th percentile of one request in microseconds.
void BM_MonacoRequest(benchmark::State& state) {
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<RoadGraph>();
    RoadGraph* g = graph.get();
    g->routes = FreshCopy(MonacoRoutes());
    pf.AddGraph(std::move(graph));
    pf.Scan();
    std::mt19937 rng(42);
    std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs;
    for (int i = 0; i < 2000; ++i)
        pairs.push_back({g->graphNodes[rng() % g->graphNodes.size()]->WorldPosition(),
                         g->graphNodes[rng() % g->graphNodes.size()]->WorldPosition()});
    std::vector<double> us;
    int failed = 0;
    double expanded = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (const auto& [a, b] : pairs) {
            const auto t0 = Clock::now();
            auto p = engine::Path::Create(a, b);
            pf.StartPath(p);
            pf.Tick();
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            failed += p->error;
            expanded += p->searchedNodes;
        }
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["failed"] = failed;
    state.counters["expanded_avg"] = expanded / static_cast<double>(us.size());
    state.counters["core_nodes"] = static_cast<double>(g->Index()->CoreCount());
    pf.ClearGraphs();
    NavNode::CleanStatic();
    Navigation::CleanStatic();
    OsmRoute::CleanStatic2();
}
BENCHMARK(BM_MonacoRequest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
