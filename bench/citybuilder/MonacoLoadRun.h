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

using SetUpCityGame = std::function<void(GameManager&, const std::shared_ptr<DistrictsData>&)>;

// The per-user folder of a benchmark process (a scratch folder under the
// temporary one) with the packaged data, and the tile decoding the map root
// reads. BENCH_LOG in the environment shows the game's log.
inline void UseBenchFolders(const std::string& scratchName) {
    engine::Log::SetStdoutEnabled(std::getenv("BENCH_LOG") != nullptr);
    const std::string scratch = (std::filesystem::temp_directory_path() / scratchName).string();
    std::filesystem::create_directories(scratch);
    engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
    MessagePackOptions::InstallDefault();
}

// One load of a packaged city through a new map root: staged (the districts
// read, the duty controller and the map root made, not yet started), then run
// frame by frame to the map-loaded event. It holds its own subscription: it
// stays where it was staged until the load is over.
struct CityLoad {
    std::shared_ptr<DistrictsData> districts;
    GameManager* manager = nullptr;
    CityTileMap* root = nullptr;
    std::shared_ptr<CityArea> area;
    bool loaded = false;
    std::size_t frames = 0;
    engine::Subscription done;

    // setUpGame gets the new duty controller and the city's districts,
    // setUpRoot the map root before it starts. False for no such packaged city.
    bool Stage(const std::string& city, const SetUpCityGame& setUpGame,
               const std::function<void(CityTileMap&)>& setUpRoot = nullptr) {
        districts = StartSteps::ReadPackagedDistricts(city);
        if (!districts) return false;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        if (setUpGame) setUpGame(*manager, districts);
        root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        if (setUpRoot) setUpRoot(*root);
        done = root->MapLoaded.Subscribe([this](CityTileMap& map, const std::shared_ptr<CityData>&,
                                                const std::shared_ptr<CityArea>& given, const GeoTile&) {
            loaded = true;
            area = given ? given : map.cityArea;
        });
        return true;
    }

    // Starts the root (with the water tiles when spawnWater) and steps frames
    // until the map loaded or `giveUp` of the wall clock passed. Frames
    // without a window take microseconds: it gives up on time, not on a count.
    bool Run(bool spawnWater, std::chrono::seconds giveUp = std::chrono::seconds(60)) {
        root->Init(spawnWater);
        root->GenerateFromCityBounds(districts, std::make_shared<SpawnedPois>());
        frames = 0;
        const auto end = std::chrono::steady_clock::now() + giveUp;
        while (!loaded && std::chrono::steady_clock::now() < end) {
            engine::Engine::Frame();
            ++frames;
        }
        done.Disconnect();
        return loaded;
    }
};

// Times loads of a packaged city: spawnWater loads the water tiles too; see
// CityLoad for setUpGame and setUpRoot. onLoaded, untimed, gets each loaded
// city before it goes (for figures of what the loaded city does next).
inline void RunCityLoad(benchmark::State& state, const std::string& city, const SetUpCityGame& setUpGame,
                        bool spawnWater = false, const std::function<void(CityTileMap&)>& setUpRoot = nullptr,
                        const std::function<void(CityLoad&)>& onLoaded = nullptr) {
    UseBenchFolders("controlroom_city_bench");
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
        CityLoad load;
        if (!load.Stage(city, setUpGame, setUpRoot)) {
            state.SkipWithError("no such packaged city");
            break;
        }
        state.ResumeTiming();

        const bool loaded = load.Run(spawnWater);

        if (loaded) {
            const auto uploadStart = std::chrono::steady_clock::now();
            uploaded = UploadMapPictures();
            uploadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - uploadStart).count();
        }

        state.PauseTiming();
        if (loaded && onLoaded) onLoaded(load);
        frames = load.frames;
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

inline void RunMonacoLoad(benchmark::State& state, const SetUpCityGame& setUpGame,
                          bool spawnWater = false, const std::function<void(CityTileMap&)>& setUpRoot = nullptr) {
    RunCityLoad(state, "monaco", setUpGame, spawnWater, setUpRoot);
}
