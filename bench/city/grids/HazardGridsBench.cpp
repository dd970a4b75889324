// One fire update and one flood update, each with its overlay refreshed and
// redrawn, on Monaco's packaged grid (128 x 128 cells) at its worst: every
// cell that can burn burning, every land cell flooded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "city/grids/BigFireGrid.h"
#include "city/grids/FloodGrid.h"
#include "engine/log/Log.h"
#include "mapdata/tiles/CityDataParser.h"
#include "mapdata/tiles/TileCodec.h"
#include "model/duty/WeatherForecast.h"

namespace {

// Times the fire and flood grids on the merged Monaco data, which is read from disk once and
// shared by every Scene. A Scene sets up the grids with plain lambdas for the game's hooks, and
// its runner drives the routines they start. Without flood it sets fire to each cell with fuel;
// with flood the fire grid is only initialised, since the flood grid is built on it. The timed
// loops then advance one grid and its overlay, and the fire loop also runs the started routines to
// their end.
constexpr int kTiles = 4;  // Monaco's grid of tiles, from tile (8527, 5972)

std::shared_ptr<MinigridData> MonacoGrid() {
    // A static local: the first call reads and merges the tiles, and later calls only copy the
    // pointer.
    static std::shared_ptr<MinigridData> merged = [] {
        MessagePackOptions::InstallDefault();
        CityDataParser::TileList tiles;
        for (int iy = 0; iy < kTiles; ++iy)
            for (int ix = 0; ix < kTiles; ++ix) {
                // For ix = 1 and iy = 2 the name is tile_tx8528_ty5974_z14_v1.0.
                const std::string path = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/tile_tx" +
                                         std::to_string(8527 + ix) + "_ty" + std::to_string(5972 + iy) + "_z14_v1.0";
                std::ifstream in(path, std::ios::binary);
                std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                TileResult<CityData> tile = TileCodec::DecodeCityDataTile(bytes, DataFormat::MSGPACK);
                // No benchmark state is at hand to mark as skipped, so an unreadable tile ends the
                // whole process.
                if (!tile.ok() || !tile.record) {
                    std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), tile.error.c_str());
                    std::abort();
                }
                // The tile's place in the 4 x 4 block, 0 to 3 each way, set before the tiles are
                // merged.
                tile.record->localX = ix;
                tile.record->localY = iy;
                tiles.push_back(tile.record);
            }
        return CityDataParser::MergeMinigridData(tiles);
    }();
    return merged;
}

// A road node in every cell, so that fire may reach every cell with fuel.
class EveryCellRoads : public IFireRoads {
public:
    EveryCellRoads(int w, int h, float cell) {
        // Nodes lie at cell centres, with rows running towards negative z: with cells 0.125 wide,
        // cell (1, 0) gives (0.1875, 0, -0.0625).
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) nodes_.push_back({(x + 0.5f) * cell, 0, -(y + 0.5f) * cell});
    }
    std::vector<engine::Vector3> RoadNodePositions() const override { return nodes_; }
    // Changes to walkability are dropped, so the node list stays the same throughout a run.
    void SetWalkable(engine::Vector3, float, bool) override {}
    CityPointNode* FirstPointNode(engine::Vector3, float) const override { return nullptr; }

private:
    std::vector<engine::Vector3> nodes_;
};

std::shared_ptr<BigFireCurvesConfig> Curves() {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Config/BigFireCurvesConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<BigFireCurvesConfig>(BigFireCurvesConfig::Parse(text.str()));
}

struct Scene {
    std::unique_ptr<BigFireGrid> fire;
    std::unique_ptr<FloodGrid> flood;
    // Declared after the grids, so it is destroyed before them together with any routine it still
    // holds. The startRoutine hooks reach it through this, so a Scene must stay where it was
    // built.
    engine::RoutineRunnerForTests runner;
    std::size_t burning = 0, flooded = 0;

    explicit Scene(bool withFlood) {
        engine::Log::SetStdoutEnabled(false);
        std::shared_ptr<MinigridData> data = MonacoGrid();
        fire = std::make_unique<BigFireGrid>();
        fire->startRoutine = [this](engine::Routine r) { runner.Start(std::move(r)); };
        fire->inDuty = [] { return true; };
        fire->fireLayerVisible = [] { return true; };
        // The number of rows serves as both width and height, which relies on the grid being
        // square.
        const int cells = static_cast<int>(data->fireFuel.size());
        fire->Init(nullptr, kTiles, kTiles, Curves(), data, std::make_shared<WeatherForecast>(),
                   std::make_shared<EveryCellRoads>(cells, cells, 4.0f / static_cast<float>(data->resolution)));
        fire->FireBurnGrid()->ShowGrid();
        if (!withFlood) {
            // AddFire only yields a routine, so the fires are started first and RunToEnd completes
            // them before the burning cells are counted. The early return leaves flood null in a
            // fire scene.
            for (int x = 0; x < fire->Width(); ++x)
                for (int y = 0; y < fire->Height(); ++y)
                    if (fire->GetFuel({x, y}) > 0) runner.Start(fire->AddFire(x, y, 200, true));
            runner.RunToEnd();
            burning = fire->BurningTiles().size();
            return;
        }
        flood = std::make_unique<FloodGrid>();
        flood->inDuty = [] { return true; };
        flood->startRoutine = [this](engine::Routine r) { runner.Start(std::move(r)); };
        // The flood grid gets the fire grid by reference, so the fire grid must be initialised
        // first.
        flood->Init(nullptr, kTiles, kTiles, *fire, FloodConfig());
        // Mind the order of indices: hasWater is read row first, [y][x], while StartFlood takes x,
        // y.
        for (int x = 0; x < fire->Width(); ++x)
            for (int y = 0; y < fire->Height(); ++y)
                if (!data->hasWater[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) flood->StartFlood(x, y);
        // The small excess over the interval keeps float rounding from leaving the tick just short
        // of an update.
        flood->Tick(FloodGrid::UPDATE_INTERVAL + 1e-4f);  // sets every flooded cell up
        flooded = flood->FloodTiles().size();
    }
};

void BM_FireUpdateWithBurnOverlay(benchmark::State& state) {
    auto scene = std::make_unique<Scene>(false);
    int updates = 0;
    for (auto _ : state) {
        // A fresh fire before the first cells burn out.
        if (++updates % 100 == 0) {
            // The first Scene serves 99 updates, as the 100th replaces it before updating; later
            // ones serve 100 each. Rebuilding is kept off the clock.
            state.PauseTiming();
            scene = std::make_unique<Scene>(false);
            state.ResumeTiming();
        }
        scene->fire->UpdateFire(1);
        scene->fire->RefreshBurnOverlay();
        scene->fire->FireBurnGrid()->Tick(1.0f / 60);
        // Routines started during the update are finished within the same iteration, so their cost
        // is counted and they don't pile up.
        scene->runner.RunToEnd();
    }
    // Counted once when the Scene was built, so this is the number of cells set alight, not those
    // still burning at the end.
    state.counters["burning"] = static_cast<double>(scene->burning);
    state.counters["overlayCells"] = static_cast<double>(scene->fire->FireBurnGrid()->SpawnedCount());
}
BENCHMARK(BM_FireUpdateWithBurnOverlay)->Unit(benchmark::kMillisecond);

void BM_FloodUpdateWithOverlay(benchmark::State& state) {
    auto scene = std::make_unique<Scene>(true);
    for (auto _ : state) {
        // Each iteration passes a whole interval, so that it times an update and not just an idle
        // tick.
        scene->flood->Tick(FloodGrid::UPDATE_INTERVAL + 1e-4f);
        scene->flood->Overlay()->Tick(1.0f / 60);
    }
    state.counters["flooded"] = static_cast<double>(scene->flooded);
    state.counters["overlayCells"] = static_cast<double>(scene->flood->Overlay()->SpawnedCount());
}
BENCHMARK(BM_FloodUpdateWithOverlay)->Unit(benchmark::kMillisecond);

}  // namespace
