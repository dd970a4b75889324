// Loading a city from its packaged tiles up to the merged city data: the part
// of opening a packaged city that the tile loader owns. Uses the packaged
// Monaco tiles when data/BuiltinMaps holds them, else a generated 3 x 3 grid
// of dense tiles (2,000 buildings and 1,500 roads each, 200 shared with the
// neighbour) written by the game's own encoder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/config/Config.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "mapdata/web/DataLoadStrategy.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "mapdata/tiles/TileCodec.h"

namespace {

struct Grid {
    std::string dataDir;
    int64_t tx = 0, ty = 0;
    int w = 0, h = 0;
    bool packaged = false;
};

std::shared_ptr<CityData> DenseTile(int i, int j) {
    auto tile = std::make_shared<CityData>();
    const int64_t base = (int64_t(j) * 3 + i) * 100000;
    for (int b = 0; b < 2000; ++b) {
        auto building = std::make_shared<OsmBuilding>();
        building->id = b < 200 ? b : base + b;  // the first 200 are on every tile
        building->x = {0, 1, 1, 0};
        building->y = {0, 0, 1, 1};
        building->tri = {0, 1, 2, 0, 2, 3};
        building->height = 10;
        tile->buildings.push_back(building);
    }
    for (int r = 0; r < 1500; ++r) {
        auto road = std::make_shared<OsmRoute>();
        road->id = r < 200 ? r : base + r;
        road->x = {0, 1, 2, 3, 4, 5, 6, 7};
        road->y = {0, 1, 2, 3, 4, 5, 6, 7};
        road->lengthM = 80;
        road->name = "Rue " + std::to_string(r);
        tile->highways.push_back(road);
    }
    return tile;
}

// The packaged Monaco grid (4 x 4 tiles from 8527, 5972), when it is there.
bool PackagedGrid(Grid& grid) {
    const std::string folder = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/";
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            std::error_code ec;
            const std::string name =
                "tile_tx" + std::to_string(8527 + i) + "_ty" + std::to_string(5972 + j) + "_z14_v1.0";
            if (!std::filesystem::is_regular_file(folder + name, ec)) return false;
        }
    grid = {CONTROLROOM_DATA_DIR, 8527, 5972, 4, 4, true};
    return true;
}

Grid Prepare(const std::string& scratch) {
    Grid grid;
    if (PackagedGrid(grid)) return grid;
    grid = {scratch + "/data", 8529, 5974, 3, 3, false};
    std::filesystem::create_directories(grid.dataDir + "/BuiltinMaps");
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            auto tile = DenseTile(i, j);
            std::vector<std::uint8_t> bytes = TileCodec::EncodeMessagePack(tile.get());
            std::ofstream(grid.dataDir + "/BuiltinMaps/tile_tx" + std::to_string(grid.tx + i) + "_ty" +
                              std::to_string(grid.ty + j) + "_z14_v1.0",
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    CityData::CleanStatic();
    return grid;
}

void BM_LoadPackagedGridToMergedCity(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cr-bench-tiles-XXXXXX").string();
    const std::string scratch = mkdtemp(pattern.data());
    engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
    Config::Environment().userDataFolder = [scratch] { return scratch; };
    Config::instance().Reload();
    MessagePackOptions::InstallDefault();
    const Grid grid = Prepare(scratch);
    state.SetLabel(grid.packaged ? "packaged Monaco 4x4" : "generated 3x3");
    size_t roads = 0;
    for (auto _ : state) {
        auto result = std::make_shared<LoadedData<CityData>>();
        auto strategy = std::make_shared<DataLoadStrategy>(DataFormat::MSGPACK, result);
        DataLoaderAsync loader(grid.w, grid.h, GeoTile(grid.tx, grid.ty, 0, 0, 0, 0, 14), strategy, false);
        loader.streamingAssetsPath = grid.dataDir;
        loader.persistentDataPath = scratch;
        engine::Routine run = loader.Load();
        while (run.Step()) {
        }
        if (!loader.IsDone || !result->merged) {
            // After an error the timer may be neither paused nor resumed.
            state.SkipWithError("the grid did not load from packaged tiles");
            break;
        }
        roads = result->merged->highways.size();
        state.PauseTiming();
        result.reset();
        strategy.reset();
        CityData::CleanStatic();
        state.ResumeTiming();
    }
    state.counters["roads"] = static_cast<double>(roads);
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_LoadPackagedGridToMergedCity)->Unit(benchmark::kMillisecond);

}  // namespace
