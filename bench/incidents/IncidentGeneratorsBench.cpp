// The incident generators on packaged Monaco (loaded once with its water):
// one weather-time step over the land and the water generator (aim: under
// 1 ms), and a random draw with the build of its incident, reporting the
// longest single frame of the routine (aim: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PackagedMonaco.h"

namespace {

using monacobench::Loaded;
using monacobench::Monaco;

void BM_WeatherTimeStepOverBothGenerators(benchmark::State& state) {
    Monaco& m = Loaded();
    if (!m.land) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        m.land->UpdateWeatherTime(step % 4);
        m.water->UpdateWeatherTime(step % 4);
        ++step;
    }
    state.counters["land_districts"] = m.land->districtIncidentData.Count();
    state.counters["water_districts"] = m.water->districtIncidentData.Count();
}
BENCHMARK(BM_WeatherTimeStepOverBothGenerators)->Unit(benchmark::kMicrosecond);

void BM_RandomDrawAndBuildLongestFrame(benchmark::State& state) {
    Monaco& m = Loaded();
    if (!m.land) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    double frames = 0;
    // The longest frame of each build; the maximum over many builds on a
    // busy machine is mostly the scheduler's, so the 99th percentile is given too.
    std::vector<double> longestPerBuild;
    for (auto _ : state) {
        auto result = std::make_shared<IIncidentGenerator::Response>();
        engine::Routine draw = m.land->NewRandomIncident(result);
        double longest = 0;
        for (bool running = true; running;) {
            const auto start = std::chrono::steady_clock::now();
            running = draw.Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            ++frames;
        }
        longestPerBuild.push_back(longest);
        if (!result->responseObject) state.SkipWithError("no incident drawn");
    }
    std::sort(longestPerBuild.begin(), longestPerBuild.end());
    if (!longestPerBuild.empty()) {
        state.counters["longest_frame_ms"] = longestPerBuild.back();
        state.counters["p99_longest_frame_ms"] = longestPerBuild[longestPerBuild.size() * 99 / 100];
        state.counters["median_longest_frame_ms"] = longestPerBuild[longestPerBuild.size() / 2];
    }
    state.counters["frames_per_build"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RandomDrawAndBuildLongestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
