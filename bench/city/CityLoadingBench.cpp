// Loading the packaged Monaco through the map root with the game's city area:
// on top of the map root's own stages (the map pictures' wait among them),
// the city area factory's districts and the road links of the districts'
// points; with water=1 also the packaged water tiles, made into the water
// districts and the water navigation mesh. Aim: under 1 s.
#include "citybuilder/MonacoLoadRun.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/render/Display.h"
#include "citybuilder/loading/MapTileGridService.h"
#include "citybuilder/loading/MapWaterService.h"
#include "city/area/MapCityAreaService.h"
#include "citybuilder/loading/MapMaterials.h"
#include "citybuilder/loading/TerrabindMaterials.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "model/game/LevelData.h"

namespace {

void BM_LoadMonacoWithItsCityAreaToMapLoaded(benchmark::State& state) {
    static MapCityAreaService cityArea;
    static MapWaterService water;
    const bool spawnWater = state.range(0) != 0;
    // With the game's look the districts draw their borders and areas.
    const bool withLook = state.range(1) != 0;
    if (withLook) MapMaterials::Register();
    MapRootServices::city = &cityArea;
    MapRootServices::water = spawnWater ? &water : nullptr;
    RunMonacoLoad(
        state,
        [](GameManager& manager, const std::shared_ptr<DistrictsData>& monaco) {
            // The city's districts reach the duty controller's game.
            auto game = std::make_shared<LevelData>();
            game->districtsData = monaco;
            game->spawnNewSquads = false;
            manager.SetLevelData(game);
        },
        spawnWater, [withLook](CityTileMap& root) {
            if (withLook) {
                root.worldMaterials = TerrabindMaterials::World();
                root.waterMaterials = TerrabindMaterials::Water();
            }
        });
    MapRootServices::city = nullptr;
    MapRootServices::water = nullptr;
}
BENCHMARK(BM_LoadMonacoWithItsCityAreaToMapLoaded)
    ->ArgNames({"water", "look"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A packaged city as the player loads it, city by city: everything above,
// water and look included, with the picture step (the tile grid lays the
// quads of the city and its ring and waits for every picture, which come from
// the packaged bundle and files, decoded). With window=1 (under xvfb-run
// without a screen) the game's window is open and the pictures also go to
// the device before the clock stops; without one they are not drawn. Aim,
// from the start of the load to the map-loaded event: Monaco under 300 ms,
// Liechtenstein under 800 ms. In the window, untimed: preview_ms, drawing
// every district's preview picture once (framed during the load, each drawn
// by the engine the first time a district view shows it), a few
// milliseconds a district.
void BM_LoadPackagedCityWithItsPicturesToMapLoaded(benchmark::State& state) {
    // Opened once and left open to the end of the program: pictures kept
    // beyond one load may still hold device copies.
    static engine::Display* window = nullptr;
    if (state.range(1) == 0 && window) {
        state.SkipWithError("the window is open already (the windowless runs come first)");
        return;
    }
    if (state.range(1) != 0 && !window) {
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("no display: run under xvfb-run");
            return;
        }
        std::string error;
        window = engine::Display::Create(engine::DisplayOptions{}, &error).release();
        if (!window) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
    }
    static MapCityAreaService cityArea;
    static MapWaterService water;
    static MapTileGridService pictures;
    const char* city = state.range(0) == 0 ? "monaco" : "liechtenstein";
    state.SetLabel(city);
    MapMaterials::Register();
    MapRootServices::city = &cityArea;
    MapRootServices::water = &water;
    MapRootServices::tileGrid = &pictures;
    double previewSeconds = 0;
    int previews = 0;
    RunCityLoad(
        state, city,
        [](GameManager& manager, const std::shared_ptr<DistrictsData>& districts) {
            auto game = std::make_shared<LevelData>();
            game->districtsData = districts;
            game->spawnNewSquads = false;
            manager.SetLevelData(game);
        },
        true,
        [](CityTileMap& root) {
            root.worldMaterials = TerrabindMaterials::World();
            root.waterMaterials = TerrabindMaterials::Water();
        },
        [&](CityLoad& load) {
            if (!load.area) return;
            const auto start = std::chrono::steady_clock::now();
            previews = 0;
            for (District* district : load.area->GetAllDistricts())
                if (district && district->PreviewTexture()) ++previews;
            previewSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
    if (engine::Display::Main()) {
        state.counters["previews"] = previews;
        state.counters["preview_ms"] = state.iterations() ? previewSeconds * 1e3 / state.iterations() : 0;
    }
    MapRootServices::city = nullptr;
    MapRootServices::water = nullptr;
    MapRootServices::tileGrid = nullptr;
}
BENCHMARK(BM_LoadPackagedCityWithItsPicturesToMapLoaded)
    ->ArgNames({"city", "window"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
