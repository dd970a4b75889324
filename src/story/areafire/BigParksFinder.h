#pragma once
// Where a big area fire starts: a fuelled fire-grid cell in a dense part of
// one of the city's large parks; the zero cell when no park qualifies.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class BigFireGrid;
class IObjectOnMap;

namespace BigParksFinder {

using Points = std::vector<std::shared_ptr<IObjectOnMap>>;

// Squared world distances: points of one park lie closer than the first in a
// chain, a point's neighbours closer than the second.
constexpr float NODE_TO_NODE_DIST = 1.25f;
constexpr float NEIGHBOUR_DIST = 4.1f;
// A candidate counts itself among its neighbours.
constexpr int MIN_NEIGHBOURS = 9;
constexpr float MIN_FUEL = 10;
// The choice is made among this many best candidates.
constexpr int RANDOM_MAX = 10;
// A park of this many points or fewer is too small.
constexpr std::size_t MAX_SMALL_PARK = 14;

struct ParkNode {
    std::int32_t neighbours = 0;
    engine::Vector2Int position;
};

// Empties the given list.
engine::Vector2Int GetPositionForBigFire(Points& parks, const BigFireGrid& grid);
// Groups the points into parks by chains of near points, taking them out of
// the list: groups in the order of their first points, each in reach order.
std::vector<Points> GetListOfParks(Points& parks);
void RemoveSmallParks(std::vector<Points>& groups);
// A park's points with enough neighbours whose cell holds enough fuel;
// several points may give the same cell.
std::vector<ParkNode> ConvertToParkNodes(const std::vector<Points>& groups, const BigFireGrid& grid);

}  // namespace BigParksFinder
