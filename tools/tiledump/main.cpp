// tiledump: a tile file, MessagePack or JSON, to its record counts and its
// JSON form, so that a tile can be read by hand.
//
//   tiledump [--water] [--counts-only] FILE
// A file whose first non-blank byte is '{' (or "null") is read as JSON,
// anything else as MessagePack; water tiles are always MessagePack.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "mapdata/tiles/TileCodec.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tiledump [--water] [--counts-only] FILE\n");
    return 2;
}

DataFormat Sniff(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t b : bytes) {
        if (b == ' ' || b == '\n' || b == '\r' || b == '\t') continue;
        return b == '{' || b == 'n' ? DataFormat::JSON : DataFormat::MSGPACK;
    }
    return DataFormat::MSGPACK;
}

template <class T>
std::size_t Count(const std::vector<std::shared_ptr<T>>& list) {
    return list.size();
}

}  // namespace

int Dump(int argc, char** argv);

// Whatever the tile holds, the tool answers with a message, never an abort.
int main(int argc, char** argv) {
    try {
        return Dump(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tiledump: failed: %s\n", e.what());
        return 1;
    }
}

int Dump(int argc, char** argv) {
    engine::Log::SetStdoutEnabled(false);
    MessagePackOptions::InstallDefault();
    bool water = false, countsOnly = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--water")
            water = true;
        else if (arg == "--counts-only")
            countsOnly = true;
        else if (path.empty())
            path = arg;
        else
            return Usage();
    }
    if (path.empty()) return Usage();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tiledump: cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    if (water) {
        auto tile = TileCodec::DecodeWaterTile(bytes);
        if (!tile.ok()) {
            std::fprintf(stderr, "tiledump: refused: %s\n", tile.error.c_str());
            return 1;
        }
        const WaterData& w = *tile.record;
        std::printf("water %zu\nbeaches %zu\npoi %zu\nsea %zu\nrivers %zu\n", Count(w.water), Count(w.beaches),
                    Count(w.poi), Count(w.sea), Count(w.rivers));
        if (!countsOnly) std::printf("%s\n", TileCodec::EncodeJson(&w, true).c_str());
        return 0;
    }
    const DataFormat format = Sniff(bytes);
    auto tile = TileCodec::DecodeCityDataTile(bytes, format);
    if (!tile.ok()) {
        std::fprintf(stderr, "tiledump: refused (%s): %s\n", format == DataFormat::JSON ? "JSON" : "MessagePack",
                     tile.error.c_str());
        return 1;
    }
    const CityData& c = *tile.record;
    // A water tile read as city data holds nothing the city reads: its
    // records would show as zeros, as if the tile were empty.
    if (c.buildings.empty() && c.highways.empty() && c.constructionAreas.empty() && c.poi.empty() &&
        c.intersectingAreas.empty() && !c.minigridData && format == DataFormat::MSGPACK) {
        auto water = TileCodec::DecodeWaterTile(bytes);
        if (water.ok() && (!water.record->water.empty() || !water.record->beaches.empty() ||
                           !water.record->poi.empty() || !water.record->sea.empty() || !water.record->rivers.empty())) {
            std::fprintf(stderr, "tiledump: %s holds a water tile: read it with --water\n", path.c_str());
            return 1;
        }
    }
    std::printf("format %s\nbuildings %zu\nhighways %zu\nconstructionAreas %zu\npoi %zu\nintersectingAreas %zu\n",
                format == DataFormat::JSON ? "JSON" : "MessagePack", Count(c.buildings), Count(c.highways),
                Count(c.constructionAreas), Count(c.poi), c.intersectingAreas.size());
    if (c.minigridData)
        std::printf("minigrid resolution %d, %zu rows\n", c.minigridData->resolution, c.minigridData->fireFuel.size());
    else
        std::printf("minigrid none\n");
    if (!countsOnly) std::printf("%s\n", TileCodec::EncodeJson(&c, true).c_str());
    return 0;
}
