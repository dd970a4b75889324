#pragma once
// The fire-simulation grid of one tile or of the merged map. Each grid is a
// list of rows (increasing tile row), each row the cells of increasing tile
// column; an empty grid means the tile has none.
#include <cstdint>
#include <vector>

struct MinigridData {
    // Cells per tile side.
    std::int32_t resolution = 0;
    std::vector<std::vector<double>> fireFuel;
    std::vector<std::vector<double>> fireInitEnergy;
    std::vector<std::vector<std::int32_t>> hasWater;
};
