#pragma once
// One run of a packaged city (Monaco unless named) through the map root, from
// the request to the map-loaded event, frame by frame as the windowed game
// runs it (but with no window): on the wall clock, path searches on the
// path-finding thread, and the map pictures' grid, whose pictures (from the
// packaged bundle and files, decoded, not drawn) the map root waits for. The
// benchmarks of the libraries above the map root share it and differ only in
// the other services they install and the duty controller's game they set up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "start/StartSteps.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapTileGridService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/GameManager.h"
#include "model/game/SpawnedPois.h"

// setUpGame gets the new duty controller and the city's districts before each
// load; spawnWater loads the water tiles too; setUpRoot gets the map root
// before it starts. BENCH_LOG in the environment shows the game's log.
inline void RunCityLoad(benchmark::State& state, const std::string& city,
                        const std::function<void(GameManager&, const std::shared_ptr<DistrictsData>&)>& setUpGame,
                        bool spawnWater = false, const std::function<void(CityTileMap&)>& setUpRoot = nullptr) {
    engine::Log::SetStdoutEnabled(std::getenv("BENCH_LOG") != nullptr);
    const std::string scratch = (std::filesystem::temp_directory_path() / "controlroom_city_bench").string();
    std::filesystem::create_directories(scratch);
    engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
    MessagePackOptions::InstallDefault();
    static engine::Pathfinder paths(engine::Pathfinder::Mode::Threaded);
    static MapTileGridService pictures;
    const bool ownPictures = !MapRootServices::tileGrid;
    if (ownPictures) MapRootServices::tileGrid = &pictures;
    std::size_t frames = 0;
    int pictureTiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        // The wall clock, as the windowed game runs: its real-time polls and
        // game-time waits last what they last for the player.
        engine::Time::SetFixedStep(0);
        // The engine's reset dropped the frame hook that delivers the answers.
        paths.AttachToFrames();
        std::shared_ptr<DistrictsData> monaco = StartSteps::ReadPackagedDistricts(city);
        if (!monaco) {
            state.SkipWithError("no such packaged city");
            break;
        }
        GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        if (setUpGame) setUpGame(*manager, monaco);
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        if (setUpRoot) setUpRoot(*root);
        bool loaded = false;
        engine::Subscription done = root->MapLoaded.Subscribe(
            [&](CityTileMap&, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>&, const GeoTile&) {
                loaded = true;
            });
        state.ResumeTiming();

        root->Init(spawnWater);
        root->GenerateFromCityBounds(monaco, std::make_shared<SpawnedPois>());
        frames = 0;
        // Frames without a window take microseconds: give up on time, not on a count.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!loaded && std::chrono::steady_clock::now() < giveUp) {
            engine::Engine::Frame();
            ++frames;
        }

        state.PauseTiming();
        done.Disconnect();
        pictureTiles = MapRootServices::TileGrid().TotalGraphicsTiles();
        engine::Engine::Reset();
        NavNode::CleanStatic();
        Navigation::CleanStatic();
        if (!loaded) {
            // After an error the timer may be neither paused nor resumed.
            state.SkipWithError("the city did not load");
            break;
        }
        state.ResumeTiming();
    }
    if (ownPictures) MapRootServices::tileGrid = nullptr;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["pictures"] = pictureTiles;
}

inline void RunMonacoLoad(benchmark::State& state,
                          const std::function<void(GameManager&, const std::shared_ptr<DistrictsData>&)>& setUpGame,
                          bool spawnWater = false, const std::function<void(CityTileMap&)>& setUpRoot = nullptr) {
    RunCityLoad(state, "monaco", setUpGame, spawnWater, setUpRoot);
}
