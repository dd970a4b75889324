/*
 * Picks a fire-grid cell for a big fire by clustering park points, dropping the small clusters and
 * drawing at random among the most densely surrounded points that still have fuel.
 * GetPositionForBigFire runs the other three functions in that order, each working on the result
 * of the one before. Nothing is kept between calls, but the caller's point list is used up on the
 * way.
 */
#include "story/areafire/BigParksFinder.h"

#include <algorithm>

#include "city/grids/BigFireGrid.h"
#include "foundation/random/ListShuffle.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/poi/IObjectOnMap.h"

namespace BigParksFinder {

namespace {

float SqrDistance(IObjectOnMap& a, IObjectOnMap& b) { return (a.GetPoint() - b.GetPoint()).SqrMagnitude(); }

}  // namespace

engine::Vector2Int GetPositionForBigFire(Points& parks, const BigFireGrid& grid) {
    if (parks.empty()) return {};
    std::vector<Points> groups = GetListOfParks(parks);
    RemoveSmallParks(groups);
    std::vector<ParkNode> candidates = ConvertToParkNodes(groups, grid);
    if (candidates.empty()) return {};
    // The shuffle decides the order among equal counts.
    ListShuffle::Shuffle(candidates);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ParkNode& a, const ParkNode& b) { return a.neighbours > b.neighbours; });
    // With 4 candidates the draw covers those 4, with 200 only the first 10 after sorting, so the
    // index stays inside the list.
    const int best = std::min(RANDOM_MAX, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(GameRandom::Shared().Range(0, best))].position;
}

std::vector<Points> GetListOfParks(Points& parks) {
    std::vector<Points> groups;
    while (!parks.empty()) {
        Points work{parks.front()};
        parks.erase(parks.begin());
        Points group;
        // A flood fill: work holds the points reached whose own surroundings are not searched yet.
        // A point leaves parks the moment it is reached, so it cannot join twice and the loop
        // ends.
        while (!work.empty()) {
            IObjectOnMap& first = *work.front();
            for (auto it = parks.begin(); it != parks.end();) {
                if (SqrDistance(**it, first) < NODE_TO_NODE_DIST) {
                    work.push_back(*it);
                    it = parks.erase(it);
                } else {
                    ++it;
                }
            }
            group.push_back(work.front());
            work.erase(work.begin());
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

void RemoveSmallParks(std::vector<Points>& groups) {
    std::erase_if(groups, [](const Points& g) { return g.size() <= MAX_SMALL_PARK; });
}

std::vector<ParkNode> ConvertToParkNodes(const std::vector<Points>& groups, const BigFireGrid& grid) {
    std::vector<ParkNode> nodes;
    for (const Points& group : groups)
        for (const auto& point : group) {
            // On points one unit apart, the squared limit of 4.1 takes in those up to 2 units
            // away, 13 with the point itself, so a minimum of 9 tolerates four gaps.
            const auto neighbours = static_cast<std::int32_t>(std::count_if(
                group.begin(), group.end(),
                [&](const std::shared_ptr<IObjectOnMap>& other) { return SqrDistance(*other, *point) < NEIGHBOUR_DIST; }));
            if (neighbours < MIN_NEIGHBOURS) continue;
            const engine::Vector2Int cell = grid.FireGridCell(point->GetPoint());
            if (grid.GetFuel(cell) > MIN_FUEL) nodes.push_back({neighbours, cell});
        }
    return nodes;
}

}  // namespace BigParksFinder
