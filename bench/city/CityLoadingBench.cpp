// Loading the packaged Monaco through the map root with the game's city area:
// on top of the map root's own stages, the city area factory's districts and
// the road links of the districts' points. Aim: under 1 s.
#include "citybuilder/MonacoLoadRun.h"
#include "city/area/MapCityAreaService.h"
#include "model/LevelData.h"

namespace {

void BM_LoadMonacoWithItsCityAreaToMapLoaded(benchmark::State& state) {
    static MapCityAreaService cityArea;
    MapRootServices::city = &cityArea;
    RunMonacoLoad(state, [](GameManager& manager, const std::shared_ptr<DistrictsData>& monaco) {
        // The city's districts reach the duty controller's game.
        auto game = std::make_shared<LevelData>();
        game->districtsData = monaco;
        game->spawnNewSquads = false;
        manager.SetLevelData(game);
    });
    MapRootServices::city = nullptr;
}
BENCHMARK(BM_LoadMonacoWithItsCityAreaToMapLoaded)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
