// Building Monaco's playable city from its merged city data, as the map root
// does at 75 % of the loading: the whole build (districts, the worker's sorting
// and road networks, providers, markers, links), frame by frame as the game
// runs it, and the worker's part alone. The difference is the main thread's
// share: the district objects, markers and links, and the frames it waits for
// the worker (it looks in on it every frame).
#include <benchmark/benchmark.h>

#include <exception>

#include "../../../tests/city/area/PackagedCities.h"
#include "app/state/GameStateServices.h"
#include "city/area/CityArea.h"
#include "city/area/CityAreaFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

struct Runner : engine::Component {};

// False, and the benchmark skipped with the reason, when a packaged tile is
// missing or unreadable.
bool Load(benchmark::State& state, PackagedCity& city) {
    try {
        city = LoadPackagedCity("monaco");
        if (!city.tiles.empty()) return true;
        state.SkipWithError("no packaged Monaco");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    return false;
}

void BM_MonacoCityArea(benchmark::State& state) {
    std::size_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        // The wall clock, as the windowed game runs: a wait on the worker
        // lasts what it lasts for the player.
        engine::Time::SetFixedStep(0);
        // As a scene load does: a map root destroyed earlier (by another
        // benchmark of this binary) told the loading work to stop.
        MapRootThreads::END_THREADS = false;
        PackagedCity city;
        if (!Load(state, city)) break;
        auto root = engine::GameObject::Create("root");
        auto* runner = root->AddComponent<Runner>();
        auto response = std::make_shared<engine::RoutineResponse<engine::Handle<CityArea>>>();
        CityAreaFactory factory;
        state.ResumeTiming();
        auto handle = runner->StartRoutine(factory.CreateCityArea(root->transform(), city.districts, city.w, city.h,
                                                                  nullptr, city.tiles, response, nullptr, false));
        frames = 0;
        while (handle.IsRunning()) {
            engine::Engine::Frame();
            ++frames;
        }
        if (!response->responseObject.Get()) {
            // After an error the timer may be neither paused nor resumed.
            state.SkipWithError("no city area");
            break;
        }
        state.PauseTiming();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_MonacoCityArea)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MonacoSortingWorker(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        MapRootThreads::END_THREADS = false;
        PackagedCity city;
        if (!Load(state, city)) break;
        auto root = engine::GameObject::Create("root");
        auto* runner = root->AddComponent<Runner>();
        CityAreaFactory factory;
        auto init = runner->StartRoutine(factory.Init(city.districts, city.w, city.h, nullptr));
        while (init.IsRunning()) engine::Engine::Frame();
        state.ResumeTiming();
        factory.AssignPoisToDistrictsThread(city.tiles);
        benchmark::DoNotOptimize(factory.RoadGraph().size());
        state.PauseTiming();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MonacoSortingWorker)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
