// Loading the packaged Monaco through the map root with the game's city area,
// from the request to the map-loaded event: tile decoding and merge, world
// coordinates, road layer, the city area factory's districts, the road graph
// scan, the road links of the districts' points, the traffic display and the
// duty controller's set-up, frame by frame as the game runs it (no window).
// With water=1 the packaged water tiles are loaded beside them and made into
// the water districts and the water navigation mesh. Aim: under 1 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/start/StartSteps.h"
#include "city/area/MapCityAreaService.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapWaterService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/DistrictsData.h"
#include "mapdata/MessagePackOptions.h"
#include "mapdata/NavNode.h"
#include "mapdata/Navigation.h"
#include "model/GameManager.h"
#include "model/LevelData.h"
#include "model/SpawnedPois.h"

namespace {

void BM_LoadMonacoWithItsCityAreaToMapLoaded(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(std::getenv("BENCH_LOG") != nullptr);
    const std::string scratch = (std::filesystem::temp_directory_path() / "controlroom_city_bench").string();
    std::filesystem::create_directories(scratch);
    engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
    MessagePackOptions::InstallDefault();
    static engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
    static MapCityAreaService cityArea;
    MapRootServices::city = &cityArea;
    const bool water = state.range(0) != 0;
    static MapWaterService waterService;
    MapRootServices::water = water ? &waterService : nullptr;
    std::size_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        std::shared_ptr<DistrictsData> monaco = StartSteps::ReadPackagedDistricts("monaco");
        if (!monaco) {
            state.SkipWithError("no packaged Monaco");
            return;
        }
        // The city's districts reach the duty controller's game.
        auto game = std::make_shared<LevelData>();
        game->districtsData = monaco;
        game->spawnNewSquads = false;
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetLevelData(game);
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        bool loaded = false;
        engine::Subscription done = root->MapLoaded.Subscribe(
            [&](CityTileMap&, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>&, const GeoTile&) {
                loaded = true;
            });
        state.ResumeTiming();

        root->Init(water);
        root->GenerateFromCityBounds(monaco, std::make_shared<SpawnedPois>());
        frames = 0;
        while (!loaded && frames < 100000) {
            engine::Engine::Frame();
            ++frames;
        }

        state.PauseTiming();
        if (!loaded) state.SkipWithError("Monaco did not load");
        done.Disconnect();
        engine::Engine::Reset();
        NavNode::CleanStatic();
        Navigation::CleanStatic();
        state.ResumeTiming();
    }
    MapRootServices::city = nullptr;
    MapRootServices::water = nullptr;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_LoadMonacoWithItsCityAreaToMapLoaded)
    ->ArgName("water")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
