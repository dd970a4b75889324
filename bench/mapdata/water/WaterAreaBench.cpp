// Building the water area: the packaged Monaco water tiles, and a synthetic
// lake of many islands (the containment of every island against the body).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "foundation/geo/GeoTiling.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/water/WaterArea.h"

namespace {

// Reads a 4 x 4 block of water tiles row by row, x running fastest, and hands back the decoded
// records in that order.
std::vector<std::shared_ptr<WaterData>> MonacoTiles() {
    MessagePackOptions::InstallDefault();
    std::vector<std::shared_ptr<WaterData>> tiles;
    for (int y = 5972; y < 5976; ++y)
        for (int x = 8527; x < 8531; ++x) {
            std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/water_tile_tx" + std::to_string(x) +
                                 "_ty" + std::to_string(y) + "_z14_v1.0",
                             std::ios::binary);
            // Stream buffer iterators copy the bytes as they are; formatted reading would skip
            // bytes that look like white space.
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            tiles.push_back(TileCodec::DecodeWaterTile(bytes).record);
        }
    return tiles;
}

// Files are read and decoded before the loop, so the timing covers building the area from records
// already in memory.
void BM_WaterAreaMonaco(benchmark::State& state) {
    const auto tiles = MonacoTiles();
    // The mapper starts from the first tile that MonacoTiles reads, so the two must name the same
    // tile numbers.
    const GeoTile topLeft = GeoTiling().tileForXY(8527, 5972, 14);
    auto mapper = std::make_shared<WebMercatorMapper>(-topLeft.my, topLeft.mx, 14, 4.0f);
    for (auto _ : state) {
        WaterArea area(tiles, mapper, false, 16, 16);
        benchmark::DoNotOptimize(area.IsValid());
    }
}
BENCHMARK(BM_WaterAreaMonaco)->Unit(benchmark::kMillisecond);

// The argument is the number of islands along one side: 10 gives 100 islands and 30 gives 900.
void BM_WaterAreaIslands(benchmark::State& state) {
    auto mapper = std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f);
    const int side = static_cast<int>(state.range(0));
    auto lake = std::make_shared<OsmPolygon>();
    // Appends a circle to the shape, with centre and radius given in the mapper's input units.
    // Each point goes through the same mapper that WaterArea receives later, so both work from one
    // origin and scale.
    auto ring = [&](OsmShape& shape, float x0, float z0, float size, int points) {
        for (int i = 0; i < points; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
            const engine::Vector2 m =
                mapper->ToWorldSpace(engine::Vector2{x0 + size * std::cos(a), z0 + size * std::sin(a)});
            shape.x.push_back(m.x);
            shape.y.push_back(m.y);
        }
    };
    // The outline grows with the island grid: side = 10 puts the centre at (10, -10) with radius
    // 12.
    ring(*lake, side * 1.0f, -side * 1.0f, side * 1.2f, 2000);
    // The hole list is held by pointer and has to exist before the first island is added.
    lake->holes = std::make_shared<std::vector<OsmShape>>();
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            OsmShape island;
            // Centres lie 2 apart and the radius is 0.5, so neighbouring islands keep a gap of 1
            // and don't touch.
            ring(island, 1.0f + 2.0f * i, -1.0f - 2.0f * j, 0.5f, 16);
            lake->holes->push_back(island);
        }
    auto tile = std::make_shared<WaterData>();
    tile->water = {lake};
    for (auto _ : state) {
        WaterArea area({tile}, mapper, false, side * 4.0f, side * 4.0f);
        benchmark::DoNotOptimize(area.IsValid());
    }
    state.SetLabel(std::to_string(side * side) + " islands");
}
BENCHMARK(BM_WaterAreaIslands)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// A fuzzed water tile: one zig-zag ring of 100001 points whose every split
// of the curve simplification peels a single point. Aim: under 50 ms.
void BM_WaterAreaZigZagRing(benchmark::State& state) {
    MessagePackOptions::InstallDefault();
    std::ifstream in(std::string(CONTROLROOM_SOURCE_DIR) +
                         "/tests/mapdata/fixtures/hostile/water-zigzag-ring-100001-points.bytes",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto tile = TileCodec::DecodeWaterTile(bytes).record;
    // A null record ends the benchmark with a message before the loop, so no area is built from
    // it.
    if (!tile) {
        state.SkipWithError("the zig-zag tile does not decode");
        return;
    }
    auto mapper = std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f);
    for (auto _ : state) {
        // The decoded tile is shared by the iterations, while the area is built anew in each.
        WaterArea area({tile}, mapper, false, 40, 40);
        benchmark::DoNotOptimize(area.IsValid());
    }
}
BENCHMARK(BM_WaterAreaZigZagRing)->Unit(benchmark::kMillisecond);

}  // namespace
