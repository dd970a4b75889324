// A 3 x 3 map of tiles as dense as Monaco's (about 1,000 roads and 4,000
// buildings per tile, a 32 x 32 fire grid, neighbours sharing the shapes on
// their border): decoding all nine MessagePack tiles and merging them is what
// the loading screen waits for. Aim: under 100 ms for the grid.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>

#include "app/config/Config.h"
#include "engine/log/Log.h"
#include "mapdata/tiles/CityDataParser.h"
#include "mapdata/tiles/TileCodec.h"

namespace {

// The id scheme in MakeTile bounds these counts: a tile has 100000 ids, with buildings from 0,
// roads from 50000 and points of interest from 90000. Counts that outgrow those gaps would make
// different shapes share an id.
constexpr int kGrid = 3, kRoads = 1000, kBuildings = 4000, kPois = 60, kCells = 32;

// Gives one axis of n points spaced evenly on a circle, so a shape takes two calls with the same
// centre and radius. The first point is not repeated at the end: n = 6 gives points 60 degrees
// apart, the last at 300.
std::vector<float> Ring(float cx, float cy, int n, float r, bool xs) {
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = xs ? cx + r * std::cos(i * 6.283f / n) : cy + r * std::sin(i * 6.283f / n);
    return v;
}

// Shape ids are global: a tile's last 5% of shapes are its right neighbour's first.
std::vector<std::uint8_t> MakeTile(int tx, int ty) {
    CityData tile;
    const std::int64_t base = (ty * kGrid + tx) * 100000;
    const float ox = tx * 2446.f, oy = ty * 2446.f;
    for (int i = 0; i < kBuildings; ++i) {
        auto b = std::make_shared<OsmBuilding>();
        // The last 200 of 4000 buildings take ids from the next tile's block: i = 3800 gives base
        // + 100000, the id of that tile's building 0. Next means row-major order, so tile 2 at the
        // end of the first row shares ids with tile 3.
        b->id = i >= kBuildings * 95 / 100 ? base + 100000 + i - kBuildings * 95 / 100 : base + i;
        // 64 columns 38 apart span 2432, which fits in the tile step of 2446.
        const float cx = ox + (i % 64) * 38.f, cy = oy + (i / 64) * 38.f;
        b->x = Ring(cx, cy, 7, 8, true);
        b->y = Ring(cx, cy, 7, 8, false);
        // A triangle fan around point 0: seven points give the five triangles 0-1-2 to 0-5-6, 15
        // indexes in all.
        for (int t = 1; t + 1 < 7; ++t) b->tri.insert(b->tri.end(), {0, t, t + 1});
        b->lengthM = 50;
        b->meta = {"building=yes", "building:levels=5"};
        b->height = 15 + i % 20;
        b->address = "Boulevard des Moulins " + std::to_string(i % 120);
        if (i % 10 == 0) b->amenity = "school";
        tile.buildings.push_back(b);
    }
    for (int i = 0; i < kRoads; ++i) {
        auto r = std::make_shared<OsmRoute>();
        // Same scheme as for buildings, moved by 50000: road 950 takes the id of the next tile's
        // road 0.
        r->id = i >= kRoads * 95 / 100 ? base + 100000 + 50000 + i - kRoads * 95 / 100 : base + 50000 + i;
        // End nodes derive from the id, so roads with different ids share no node, and the two
        // copies of a border road agree on both ends.
        r->source = r->id * 2;
        r->target = r->id * 2 + 1;
        const float cx = ox + (i % 32) * 76.f, cy = oy + (i / 32) * 76.f;
        r->x = Ring(cx, cy, 6, 30, true);
        r->y = Ring(cx, cy, 6, 30, false);
        r->roadClass = static_cast<std::int16_t>(i % 7);
        // Every third road is left unnamed, starting with road 0.
        r->name = i % 3 ? "Avenue Princesse Grace" : "";
        r->meta = {"highway=residential", "surface=asphalt"};
        r->lengthM = 120;
        tile.highways.push_back(r);
    }
    for (int i = 0; i < kPois; ++i) {
        auto p = std::make_shared<OsmPOI>();
        // Points of interest have no border copies, so their ids stay distinct over the grid.
        p->id = base + 90000 + i;
        p->x = {ox + i};
        p->y = {oy + i};
        p->name = "Pharmacie " + std::to_string(i);
        p->type = i % 2 ? "hospital" : "police";
        tile.poi.push_back(p);
    }
    tile.minigridData = std::make_shared<MinigridData>();
    tile.minigridData->resolution = kCells;
    tile.minigridData->fireFuel.assign(kCells, std::vector<double>(kCells, 0.75));
    tile.minigridData->fireInitEnergy.assign(kCells, std::vector<double>(kCells, -1.25));
    tile.minigridData->hasWater.assign(kCells, std::vector<std::int32_t>(kCells, 0));
    tile.intersectingAreas = {1, 2, 3};
    return TileCodec::EncodeMessagePack(&tile);
}

// Tiles are built and encoded once, ahead of the loop, so the timing covers decoding and merging
// but not the making of the input.
void BM_DecodeAndMergeGrid(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(false);
    MessagePackOptions::InstallDefault();
    std::string pattern = (std::filesystem::temp_directory_path() / "cr-tilebench-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, which is why it gets the string's own
    // writable buffer.
    const std::string user = mkdtemp(pattern.data());
    Config::Environment().userDataFolder = [user] { return user; };
    std::vector<std::vector<std::uint8_t>> tiles;
    std::size_t bytes = 0;
    for (int ty = 0; ty < kGrid; ++ty)
        for (int tx = 0; tx < kGrid; ++tx) {
            tiles.push_back(MakeTile(tx, ty));
            bytes += tiles.back().size();
        }
    (void)Config::instance();
    std::size_t roads = 0, buildings = 0;
    for (auto _ : state) {
        CityDataParser::TileList list;
        for (int i = 0; i < kGrid * kGrid; ++i) {
            auto tile = TileCodec::DecodeCityDataTile(tiles[i], DataFormat::MSGPACK);
            if (!tile.ok()) {
                state.SkipWithError(tile.error.c_str());
                return;
            }
            // Undoes the row-major order in which the tiles were made: index 5 becomes x = 2, y =
            // 1.
            tile.record->localX = i % kGrid;
            tile.record->localY = i / kGrid;
            list.push_back(tile.record);
        }
        auto merged = CityDataParser::merge(list);
        roads = merged->highways.size();
        buildings = merged->buildings.size();
        benchmark::DoNotOptimize(merged);
        // Clearing the static city data between rounds is kept out of the measured time.
        state.PauseTiming();
        CityData::CleanStatic();
        state.ResumeTiming();
    }
    state.counters["tileKB"] = static_cast<double>(bytes) / 1024 / (kGrid * kGrid);
    state.counters["roads"] = static_cast<double>(roads);
    state.counters["buildings"] = static_cast<double>(buildings);
    std::filesystem::remove_all(user);
}
BENCHMARK(BM_DecodeAndMergeGrid)->Unit(benchmark::kMillisecond);

}  // namespace
