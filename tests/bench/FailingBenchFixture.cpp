// Benchmarks that fail the two ways a real one can: a reported error (Google
// Benchmark still exits with 0) and an abort. scripts/run-bench.sh must fail
// on both, or a broken benchmark would pass the suite.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
void BM_ReportsAnError(benchmark::State& state) {
    for (auto _ : state) {
        state.SkipWithError("the fixture's run failed");
        break;
    }
}
BENCHMARK(BM_ReportsAnError)->Iterations(1);

void BM_Aborts(benchmark::State& state) {
    for (auto _ : state) std::abort();
}
BENCHMARK(BM_Aborts)->Iterations(1);

void BM_Passes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Passes)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
