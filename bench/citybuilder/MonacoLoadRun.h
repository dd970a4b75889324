#pragma once
// One run of a packaged city (Monaco unless named) through the map root, from
// the request to the map-loaded event, frame by frame as the windowed game
// runs it: on the wall clock, path searches on the path-finding thread, and
// the map pictures' grid, whose pictures (from the packaged bundle and files,
// decoded) the map root waits for. Without a window the pictures are not
// drawn; with one (a benchmark that opened it) every quad's picture is also
// sent to the device through the game's renderer before the clock stops, as
// the first drawn frame sends it. The benchmarks of the libraries above the
// map root share it and differ only in the other services they install and
// the duty controller's game they set up.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "start/StartSteps.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/loading/MapTileGridService.h"
#include "citybuilder/loading/TileGrid.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/GameManager.h"
#include "model/game/SpawnedPois.h"

// Sends every laid quad's picture to the device of the game's window, as its
// first draw does; answers how many went (none without a window).
inline int UploadMapPictures() {
    engine::Display* display = engine::Display::Main();
    if (!display || !display->Renderer()) return 0;
    int uploaded = 0;
    auto* service = dynamic_cast<MapTileGridService*>(MapRootServices::tileGrid.get());
    TileGrid* grid = service ? service->Grid() : nullptr;
    if (!grid) return 0;
    for (CityTileMaterial* quad : grid->allTiles) {
        std::shared_ptr<engine::Material> material = quad ? quad->material() : nullptr;
        std::shared_ptr<engine::Texture> picture = material ? material->mainTexture() : nullptr;
        if (picture && picture->DeviceTexture(display->Renderer())) ++uploaded;
    }
    // The renderer may hold the copies back until its next draw call.
    SDL_RenderFlush(display->Renderer());
    return uploaded;
}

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
    int pictureTiles = 0, uploaded = 0;
    double uploadSeconds = 0;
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

        if (loaded) {
            const auto uploadStart = std::chrono::steady_clock::now();
            uploaded = UploadMapPictures();
            uploadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - uploadStart).count();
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
    if (engine::Display::Main()) {
        state.counters["uploaded"] = uploaded;
        state.counters["upload_ms"] = state.iterations() ? uploadSeconds * 1e3 / state.iterations() : 0;
    }
}

inline void RunMonacoLoad(benchmark::State& state,
                          const std::function<void(GameManager&, const std::shared_ptr<DistrictsData>&)>& setUpGame,
                          bool spawnWater = false, const std::function<void(CityTileMap&)>& setUpRoot = nullptr) {
    RunCityLoad(state, "monaco", setUpGame, spawnWater, setUpRoot);
}
