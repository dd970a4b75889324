// Saves happen on the main thread at management start, duty start and when
// leaving a game, so they must stay short. This saves and loads a game state of
// 60 squads with 300 team members (each squad with its vehicle) and 40 finished
// duties of statistics (member events, per-vehicle purchase counts and incident
// counters), hired dispatchers, placed facilities and the weather forecast in
// the object-graph form.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BigGame.h"
#include "engine/log/Log.h"
#include "foundation/Serializer.h"

namespace {

using bench_game::MakeGame;

void BM_SaveGameState(benchmark::State& state) {
    engine::Log::SetChattyEnabled(false);
    auto game = MakeGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Serializer::SaveObjectGraphToString(game);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveGameState)->Unit(benchmark::kMillisecond);

void BM_LoadGameState(benchmark::State& state) {
    const std::string text = Serializer::SaveObjectGraphToString(MakeGame());
    for (auto _ : state) {
        auto loaded = Serializer::ParseObjectGraph<LevelData>(text);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadGameState)->Unit(benchmark::kMillisecond);

}  // namespace
