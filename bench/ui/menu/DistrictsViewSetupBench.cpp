// Each packaged city's district view set up as the menu does it: the map
// drawn (meshes, colliders, borders), the neighbours, the island links and
// the start states, frame by frame. Reported: the whole set-up and the
// longest frame. Aim: under 100 ms, no frame over 25 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictsData.h"
#include "ui/menu/districts/DistrictsViewSelectPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"

namespace {

std::shared_ptr<DistrictsData> ReadCity(const std::string& name) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/DistrictsData/" + name + ".json");
    return in ? DistrictsData::FromJson(std::string(std::istreambuf_iterator<char>(in), {})) : nullptr;
}

void SetUpCityView(benchmark::State& state, const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / "cr-bench-menu";
    Config::Environment().userDataFolder = [folder] { return folder.string(); };
    engine::Log::SetStdoutEnabled(false);
    std::shared_ptr<DistrictsData> city = ReadCity(name);
    if (!city) {
        state.SkipWithError("no packaged city");
        return;
    }
    // The configuration and the texts are read once, before any menu opens.
    Config::instance();
    LEManager::Get("text.descriptions.START");
    double longest = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        auto object = engine::GameObject::Create("View");
        auto* view = object.Get()->AddComponent<DistrictsViewSelectPanel>();
        auto* viewport = object.Get()->AddComponent<DistrictsViewport>();
        view->districtsViewport = viewport;
        viewport->Init(view);
        const auto start = std::chrono::steady_clock::now();
        view->Activate(false, city, 0, {});
        frames = 0;
        while (!view->loaded && frames < 600) {
            const auto before = std::chrono::steady_clock::now();
            engine::Engine::Frame();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
            ++frames;
        }
        total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(view->availableDistricts.size());
    }
    engine::Engine::Reset();
    state.counters["setup_ms"] = total;
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = frames;
}

void BM_DistrictsViewSetUp_Monaco(benchmark::State& state) { SetUpCityView(state, "monaco"); }
void BM_DistrictsViewSetUp_Liechtenstein(benchmark::State& state) { SetUpCityView(state, "liechtenstein"); }
BENCHMARK(BM_DistrictsViewSetUp_Monaco)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DistrictsViewSetUp_Liechtenstein)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
