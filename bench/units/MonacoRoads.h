#pragma once
// The packaged Monaco's road graph, loaded once through the map root, and the
// path requests the units' benchmarks share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/path/Pathfinder.h"

namespace engine {
class GraphNode;
}

// The benchmarks' one path facility, answering at once.
engine::Pathfinder& Paths();

// Monaco's road nodes, after one load of the city.
const std::vector<engine::GraphNode*>& MonacoRoadNodes();

// The request set of the path benchmarks: 256 pairs from a Monaco road node.
// Monaco spans fewer than 10 world units and the cache only takes longer
// requests: every pair runs 11 units from a road node in a random direction
// (the far end is snapped to the nearest node).
const std::vector<std::pair<engine::Vector3, engine::Vector3>>& RequestPairs();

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

// The same requests answered by Boost.Graph's A* (BoostAStarBench.cpp). It is
// registered in UnitsBench.cpp beside BM_PathRequest: the benchmarks run in
// the order they are registered, and the Monaco ones must come after the
// tags' benchmarks, which reset the engine (and with it the loaded city).
void BM_PathRequestBoostAStar(benchmark::State& state);
