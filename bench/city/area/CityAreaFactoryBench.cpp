// Building Monaco's playable city from its merged city data, as the map root
// does at 75 % of the loading: the whole build (districts, the worker's sorting
// and road networks, providers, markers, links), and the worker's part alone.
// The whole build includes the main thread's 0.1 s polling of the worker.
#include <benchmark/benchmark.h>

#include "../../../tests/city/area/PackagedCities.h"
#include "app/GameStateServices.h"
#include "city/area/CityAreaFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

struct Runner : engine::Component {};

void BM_MonacoCityArea(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        // As a scene load does: a map root destroyed earlier (by another
        // benchmark of this binary) told the loading work to stop.
        MapRootThreads::END_THREADS = false;
        PackagedCity city = LoadPackagedCity("monaco");
        auto root = engine::GameObject::Create("root");
        auto* runner = root->AddComponent<Runner>();
        auto response = std::make_shared<engine::RoutineResponse<engine::Handle<CityArea>>>();
        CityAreaFactory factory;
        state.ResumeTiming();
        auto handle = runner->StartRoutine(factory.CreateCityArea(root->transform(), city.districts, city.w, city.h,
                                                                  nullptr, city.tiles, response, nullptr, false));
        while (handle.IsRunning()) engine::Engine::Frame();
        if (!response->responseObject.Get()) {
            // After an error the timer may be neither paused nor resumed.
            state.SkipWithError("no city area");
            break;
        }
        state.PauseTiming();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MonacoCityArea)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MonacoSortingWorker(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        MapRootThreads::END_THREADS = false;
        PackagedCity city = LoadPackagedCity("monaco");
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
