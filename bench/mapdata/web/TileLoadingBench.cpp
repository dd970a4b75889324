// Loading a city from its packaged tiles up to the merged city data: the part
// of opening a packaged city that the tile loader owns, over the packaged
// Monaco grid (data/BuiltinMaps, 4 x 4 tiles from 8527, 5972). Fails when a
// tile of the grid is not packaged: a smaller or made-up grid would time
// something else under this name.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/config/Config.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "mapdata/web/DataLoadStrategy.h"
#include "mapdata/web/DataLoaderAsync.h"

namespace {

constexpr std::int64_t kTx = 8527, kTy = 5972;
constexpr int kW = 4, kH = 4;

// The first tile of the grid that is not packaged, or empty.
std::string MissingTile() {
    const std::string folder = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/";
    for (int j = 0; j < kH; ++j)
        for (int i = 0; i < kW; ++i) {
            std::error_code ec;
            const std::string name =
                "tile_tx" + std::to_string(kTx + i) + "_ty" + std::to_string(kTy + j) + "_z14_v1.0";
            if (!std::filesystem::is_regular_file(folder + name, ec)) return name;
        }
    return {};
}

void BM_LoadPackagedGridToMergedCity(benchmark::State& state) {
    if (const std::string missing = MissingTile(); !missing.empty()) {
        state.SkipWithError(("no packaged tile " + missing).c_str());
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "cr-bench-tiles-XXXXXX").string();
    const std::string scratch = mkdtemp(pattern.data());
    engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
    Config::Environment().userDataFolder = [scratch] { return scratch; };
    Config::instance().Reload();
    MessagePackOptions::InstallDefault();
    state.SetLabel("packaged Monaco 4x4");
    size_t roads = 0;
    for (auto _ : state) {
        auto result = std::make_shared<LoadedData<CityData>>();
        auto strategy = std::make_shared<DataLoadStrategy>(DataFormat::MSGPACK, result);
        DataLoaderAsync loader(kW, kH, GeoTile(kTx, kTy, 0, 0, 0, 0, 14), strategy, false);
        loader.streamingAssetsPath = CONTROLROOM_DATA_DIR;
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
