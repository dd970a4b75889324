// Loading the packaged Monaco through the map root with the game's city area:
// on top of the map root's own stages, the city area factory's districts and
// the road links of the districts' points; with water=1 also the packaged
// water tiles, made into the water districts and the water navigation mesh.
// Aim: under 1 s.
#include "citybuilder/MonacoLoadRun.h"
#include "citybuilder/loading/MapWaterService.h"
#include "city/area/MapCityAreaService.h"
#include "citybuilder/loading/MapMaterials.h"
#include "citybuilder/loading/TerrabindMaterials.h"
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

}  // namespace
