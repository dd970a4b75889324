#pragma once
// Joins the decoded tiles of a map into one CityData: the shapes of every
// tile in one list per kind, a shape that several tiles carry kept once (the
// copy of the earliest tile in the list), and the tiles' fire grids joined
// into one grid over the whole map. Keeps no state between calls.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "mapdata/tiles/CityData.h"

class CityDataParser {
public:
    using TileList = std::vector<std::shared_ptr<CityData>>;

    // The merged map, a new registered record at grid position (0, 0).
    static std::shared_ptr<CityData> merge(const TileList& list);
    // The same spread over three frames, written into the given record.
    static engine::Routine merge(TileList list, std::shared_ptr<CityData> result);

    // None when a tile has no fire grid or the resolutions differ.
    static std::shared_ptr<MinigridData> MergeMinigridData(const TileList& list);
    // One grid over the map from each tile's grid at its grid position; empty
    // (with a warning) when a tile's grid is missing or of another size.
    static std::vector<std::vector<double>> MergeArrays(const TileList& list,
                                                        std::vector<std::vector<double>> MinigridData::*grid);
    static std::vector<std::vector<std::int32_t>> MergeArrays(
        const TileList& list, std::vector<std::vector<std::int32_t>> MinigridData::*grid);
};
