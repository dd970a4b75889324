// The duty loop with no map: a free-game duty at speed FIVE (x300) from its
// start to its settlement, one fixed 1/60 s engine frame at a time. Reports
// game seconds simulated per real second; the aim is well over 100 times real
// time, so that the controller's own per-frame cost never limits fast play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/statistics/Statistics.h"
#include "model/duty/TimeController.h"

namespace {

void BM_DutyLoopAtSpeed300(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(false);
    double gameSeconds = 0, realSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        TimeController::Reset();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto game = std::make_shared<LevelData>();
        game->districtsData = std::make_shared<DistrictsData>();
        game->districtsData->areas.push_back(std::make_shared<DistrictBounds>());
        game->activeStatistics = std::make_shared<Statistics>();
        manager->SetLevelData(game);
        manager->StartInManagementDeployment(true);
        manager->StartDuty(false);
        TimeController::SetTimeSpeed5();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        while (manager->GetGameMode() == GameManager::GameMode::DUTY) engine::Engine::Frame();
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += TimeController::TimeSinceDutyStart();
    }
    state.counters["game_s_per_real_s"] = gameSeconds / realSeconds;
    engine::Engine::Reset();
}
BENCHMARK(BM_DutyLoopAtSpeed300)->Unit(benchmark::kMillisecond);

}  // namespace
