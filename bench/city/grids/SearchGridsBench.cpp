// One frame of the search-area cells: 300 units on a map of 32 x 32 tiles,
// 400 cells claimed by four searches, units in pairs in three of every four
// of the first 150 claimed cells and the rest elsewhere, a camera on every
// twentieth cell.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "city/grids/SearchGrids.h"
#include "engine/log/Log.h"

namespace {

// Times SearchGrids::Tick with all the set-up done beforehand. Roads come first, then each of four
// scenes claims cells around its own centre, and cameras and units are placed by the claimed
// cells. The units never move, so every tick sees the same positions.
class BenchScene : public ISearchScene {
public:
    int SearchCellCount() const override { return 100; }
};

class BenchUnit : public IHazardUnit {
public:
    explicit BenchUnit(engine::Vector3 p) : position(p) {}
    engine::Vector3 position;
    engine::Vector3 Position() const override { return position; }
    float SearchWorkRate() const override { return 1; }
};

class BenchCamera : public ISearchFacility {
public:
    float GetSearchEfficiency() const override { return 0.5f; }
};

void BM_SearchGridsTick300UnitsOver400Cells(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(false);
    SearchGrids grids;
    grids.gameTimeDelta = [] { return 0.02f; };
    std::vector<engine::Vector3> roads;
    // 32 tiles of 4 cells give 128 each way, with a road point at the centre of every cell.
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 128; ++y) roads.push_back({x + 0.5f, 0, -(y + 0.5f)});
    grids.Init(nullptr, 32, 32, roads, {});
    // Sized once and not grown later, because the resolvers keep pointers to its elements.
    std::vector<BenchScene> scenes(4);
    std::vector<SearchGrid*> cells;
    // The four centres lie at x = 20, 45, 70 and 95.
    for (int s = 0; s < 4; ++s)
        for (SearchGrid* cell : grids.GetCellsForIncident(10, {20.0f + 25 * s, -40}, scenes[static_cast<std::size_t>(s)])) {
            cell->AssignGridResolver(std::make_shared<GridResolver>(&scenes[static_cast<std::size_t>(s)], 1e9f));
            cells.push_back(cell);
        }
    BenchCamera camera;
    // One camera object serves all the chosen cells: 400 cells give 20 of them.
    for (std::size_t i = 0; i < cells.size(); i += 20) cells[i]->AddFacility(&camera);
    std::vector<std::unique_ptr<BenchUnit>> owned;
    std::vector<IHazardUnit*> units;
    for (std::size_t i = 0; i < 300; ++i) {
        // Units 0 and 1 share cell 0, while 6 and 7 fall on index 3 and go elsewhere. With at
        // least 150 cells, 226 units stand on claimed cells and 74 do not.
        const SearchGrid* cell = i / 2 < cells.size() && (i / 2) % 4 != 3 ? cells[i / 2] : nullptr;
        const engine::Vector3 p = cell ? engine::Vector3{cell->x + 0.5f, 0, -(cell->y + 0.5f)}
                                       : engine::Vector3{static_cast<float>(i % 100), 0, -100.5f};
        owned.push_back(std::make_unique<BenchUnit>(p));
        units.push_back(owned.back().get());
    }
    for (auto _ : state) grids.Tick(units);
    // Reports the cells really claimed, which may differ from the 400 asked for.
    state.counters["claimed"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_SearchGridsTick300UnitsOver400Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
