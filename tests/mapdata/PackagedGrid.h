#pragma once
// The packaged cities' tile grids, read from their data. Header only and
// free of the game's libraries, so the picture probes read it too (they are
// given the data folder; the tests take the build's one).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#ifdef CONTROLROOM_DATA_DIR
inline const std::string kPackagedDataDir = CONTROLROOM_DATA_DIR;
#else
inline const std::string kPackagedDataDir;
#endif

// A packaged city's tile grid as its picture bundle names it
// (BuiltinMaps/Bundles/graphictiles.<city>/bundle.json): the top-left tile,
// the grid's width and height in tiles and its zoom. Read from the data, so a
// city baked again over other tiles keeps its tests. A missing or unreadable
// bundle throws, naming it.
struct PackagedGrid {
    std::string city;
    std::int64_t tx, ty;
    int w, h;
    int zoom;
};

inline PackagedGrid ReadPackagedGrid(const std::string& city, const std::string& dataDir = kPackagedDataDir) {
    std::string folder = city;
    std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string name = dataDir + "/BuiltinMaps/Bundles/graphictiles." + folder + "/bundle.json";
    std::ifstream in(name);
    if (!in) throw std::runtime_error("no packaged bundle " + name);
    const nlohmann::json bundle = nlohmann::json::parse(in, nullptr, false);
    if (bundle.is_discarded() || !bundle.contains("startX") || !bundle.contains("endY") || !bundle.contains("zoom"))
        throw std::runtime_error("unreadable packaged bundle " + name);
    const std::int64_t sx = bundle["startX"], sy = bundle["startY"], ex = bundle["endX"], ey = bundle["endY"];
    return {city, sx, sy, static_cast<int>(ex - sx + 1), static_cast<int>(ey - sy + 1), bundle["zoom"].get<int>()};
}

// Monaco's grid, read once (from the first data folder asked for).
inline const PackagedGrid& MonacoGrid(const std::string& dataDir = kPackagedDataDir) {
    static const PackagedGrid grid = ReadPackagedGrid("Monaco", dataDir);
    return grid;
}

// Every packaged city's grid.
inline const std::vector<PackagedGrid>& PackagedGrids() {
    static const std::vector<PackagedGrid> grids = {MonacoGrid(), ReadPackagedGrid("Liechtenstein")};
    return grids;
}
