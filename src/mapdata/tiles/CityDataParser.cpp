/*
 * Joins the decoded tiles into one map: shape lists are strung together and stripped of
 * duplicates, and fire grids are laid side by side by tile column and row. Both merge() forms go
 * through MergeInto(); one creates its own result and returns it, the other is a routine that
 * fills a record given by the caller. Shapes are shared with the tiles, while grid cells are
 * copied. Grids that do not fit together cost the map its grid but not its shapes.
 */
#include "mapdata/tiles/CityDataParser.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_set>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Shapes by the shapes' own equality (points of interest by id, building
// flag and kind; everything else by id).
template <class S>
struct ShapeHash {
    // Equal shapes must hash alike, or the set would keep both. The step through uint32 stops a
    // negative hash from being sign-extended: -1 becomes 4294967295.
    std::size_t operator()(const S* shape) const {
        return shape ? static_cast<std::size_t>(static_cast<std::uint32_t>(shape->GetHashCode())) : 0;
    }
};
template <class S>
struct ShapeEqual {
    bool operator()(const S* a, const S* b) const { return a == b || (a && b && *a == *b); }
};

// The first occurrence stays, in its place (also the first empty entry).
template <class S>
std::vector<std::shared_ptr<S>> Distinct(std::vector<std::shared_ptr<S>> all) {
    // The set holds bare pointers, which stay valid because a shape either passes from all to kept
    // or remains in all. For A, none, B, A again, none the result is A, none, B.
    std::unordered_set<const S*, ShapeHash<S>, ShapeEqual<S>> seen;
    seen.reserve(all.size());
    std::vector<std::shared_ptr<S>> kept;
    kept.reserve(all.size());
    for (auto& shape : all)
        if (seen.insert(shape.get()).second) kept.push_back(std::move(shape));
    return kept;
}

struct Running {
    std::vector<std::shared_ptr<OsmBuilding>> buildings;
    std::vector<std::shared_ptr<OsmRoute>> highways;
    std::vector<std::shared_ptr<OsmPolygon>> constructionAreas;
    std::vector<std::shared_ptr<OsmPOI>> poi;
};

template <class S>
void Append(std::vector<std::shared_ptr<S>>& to, const std::vector<std::shared_ptr<S>>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Steps 2 to 5 of the merge: everything but the timing.
void MergeInto(const CityDataParser::TileList& list, CityData& result) {
    Running running;
    for (const auto& tile : list) {
        // A missing tile is skipped for the shapes, yet the same gap leaves the map without a fire
        // grid.
        if (!tile) continue;
        Append(running.buildings, tile->buildings);
        Append(running.highways, tile->highways);
        Append(running.constructionAreas, tile->constructionAreas);
        Append(running.poi, tile->poi);
    }
    result.minigridData = CityDataParser::MergeMinigridData(list);
    // A side effect beyond the result: merging also overwrites this game setting.
    DevSection<GameConfig>().maxDistanceFromTargetToFindPath = 3;
    result.buildings = Distinct(std::move(running.buildings));
    result.highways = Distinct(std::move(running.highways));
    result.constructionAreas = Distinct(std::move(running.constructionAreas));
    result.poi = Distinct(std::move(running.poi));
}

template <class C>
std::vector<std::vector<C>> MergeGrids(const CityDataParser::TileList& list,
                                       std::vector<std::vector<C>> MinigridData::*grid) {
    // The first tile sets the size that the others must match, so its grid has to exist before
    // rows and columns are read.
    if (list.empty() || !list.front() || !list.front()->minigridData ||
        ((*list.front()->minigridData).*grid).empty()) {
        engine::Log::Warning("Cannot merge null init array - aborting");
        return {};
    }
    const std::vector<std::vector<C>>& first = (*list.front()->minigridData).*grid;
    const std::size_t rows = first.size();
    const std::size_t cols = first[0].size();
    int maxX = 0, maxY = 0;
    // Every tile's grid must be rows x cols, or the copy below would write
    // outside the merged grid: such a map gets no grid.
    for (const auto& tile : list) {
        if (!tile || !tile->minigridData || ((*tile->minigridData).*grid).empty()) {
            engine::Log::Warning("Cannot merge null array - aborting");
            return {};
        }
        const std::vector<std::vector<C>>& cells = (*tile->minigridData).*grid;
        // The two sizes serve both the check and the warning: equal means a match. With 10 rows
        // expected and 8 found they become 8 and 10; column counts are compared only when the row
        // counts agree.
        std::size_t smallest = rows, largest = rows;
        if (cells.size() != rows) {
            smallest = std::min(rows, cells.size());
            largest = std::max(rows, cells.size());
        } else {
            for (const auto& row : cells)
                if (row.size() != cols) {
                    smallest = std::min(cols, row.size());
                    largest = std::max(cols, row.size());
                    break;
                }
        }
        if (smallest != largest || tile->localX < 0 || tile->localY < 0) {
            engine::Log::Warning("Minigrid tiles does not match in size (min:" + std::to_string(smallest) +
                                 ", max:" + std::to_string(largest) + ")");
            return {};
        }
        maxX = std::max(maxX, tile->localX);
        maxY = std::max(maxY, tile->localY);
    }
    // Grids of 4 rows and 5 columns, with 2 as the highest tile column and 1 as the highest tile
    // row, give 8 rows of 15 cells. Places no tile covers keep the zero value.
    std::vector<std::vector<C>> merged(rows * (static_cast<std::size_t>(maxY) + 1),
                                       std::vector<C>(cols * (static_cast<std::size_t>(maxX) + 1), C{}));
    for (const auto& tile : list) {
        const std::vector<std::vector<C>>& cells = (*tile->minigridData).*grid;
        // In that example the tile at column 2, row 1 starts at cell row 4, cell column 10; if two
        // tiles share a place, the later one overwrites.
        const std::size_t top = rows * static_cast<std::size_t>(tile->localY);
        const std::size_t left = cols * static_cast<std::size_t>(tile->localX);
        for (std::size_t r = 0; r < rows; ++r) std::copy(cells[r].begin(), cells[r].end(), merged[top + r].begin() + left);
    }
    return merged;
}

}  // namespace

std::shared_ptr<CityData> CityDataParser::merge(const TileList& list) {
    const auto start = Clock::now();
    auto result = CityData::Create();
    MergeInto(list, *result);
    engine::Log::Info("CityDataParser merge - " + std::to_string(MillisecondsSince(start)) + " ms");
    return result;
}

// The list is taken by value so that it survives the yields. The merge itself runs in one step
// without yielding, and the result must be an existing record.
engine::Routine CityDataParser::merge(TileList list, std::shared_ptr<CityData> result) {
    co_yield nullptr;
    const auto start = Clock::now();
    co_yield nullptr;
    MergeInto(list, *result);
    engine::Log::Info("!!!!!rezult.highways.Length!!!!!=" + std::to_string(result->highways.size()));
    engine::Log::Info("rezult.buildings.Length=" + std::to_string(result->buildings.size()));
    engine::Log::Info("rezult.allConstructionAreas.Length=" + std::to_string(result->constructionAreas.size()));
    engine::Log::Info("rezult.poi.Length=" + std::to_string(result->poi.size()));
    engine::Log::Info("CityDataParser merge - " + std::to_string(MillisecondsSince(start)) + " ms");
}

std::shared_ptr<MinigridData> CityDataParser::MergeMinigridData(const TileList& list) {
    // The extremes make the first tile set both values. An empty list leaves them unequal, so it
    // ends in the warning and no grid.
    std::int32_t min = 2147483647, max = -2147483647 - 1;
    for (const auto& tile : list) {
        if (!tile || !tile->minigridData) return nullptr;
        min = std::min(min, tile->minigridData->resolution);
        max = std::max(max, tile->minigridData->resolution);
    }
    if (min != max) {
        engine::Log::Warning("Minigrid tiles does not match in size (min:" + std::to_string(min) +
                             ", max:" + std::to_string(max) + ")");
        return nullptr;
    }
    auto merged = std::make_shared<MinigridData>();
    merged->resolution = min;
    // Each array is checked on its own, so one that fails comes back empty while the others can
    // still be filled.
    merged->fireFuel = MergeArrays(list, &MinigridData::fireFuel);
    merged->fireInitEnergy = MergeArrays(list, &MinigridData::fireInitEnergy);
    merged->hasWater = MergeArrays(list, &MinigridData::hasWater);
    return merged;
}

std::vector<std::vector<double>> CityDataParser::MergeArrays(const TileList& list,
                                                             std::vector<std::vector<double>> MinigridData::*grid) {
    return MergeGrids(list, grid);
}

std::vector<std::vector<std::int32_t>> CityDataParser::MergeArrays(
    const TileList& list, std::vector<std::vector<std::int32_t>> MinigridData::*grid) {
    return MergeGrids(list, grid);
}
