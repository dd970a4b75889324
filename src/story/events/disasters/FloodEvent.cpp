/*
 * Picks points on the roads beside a river, has a barrier incident spawned at them and queues the
 * action that later lets the water in. The search runs in the FloodEvent constructor, which also
 * creates the city's shared flood grid; CheckPrerequisites then reports whether points were found,
 * and StartEvent queues the barriers before the flood. FloodSetup narrows the choice from water
 * districts to one river, then to road points near the water's edge, and last to the road points
 * closest to samples along the river.
 */
#include "story/events/disasters/FloodEvent.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "foundation/maths/Polygon.h"
#include "foundation/updates/UtilsGameTime.h"
#include "mapdata/water/River.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/game/LevelDataHelper.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"
#include "story/actions/StartFloodEventAction.h"

using engine::Log;

namespace {
// Leaves out the square root, which does not change which of two points is nearer. An offset of 3
// by 4 gives 25, not 5.
float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Gives null unless the grid exists and is set, so callers need one test. The pointer is borrowed
// from the holder and must not be deleted.
const BigFireGrid* FireGrid() {
    GridsParent* holder = GridsParent::instance();
    return holder && holder->FireGrid && holder->FireGrid->IsSet() ? holder->FireGrid.get() : nullptr;
}
}  // namespace

// Tries the water districts from the largest water area down and returns the first non-empty list
// of points. The filter drops districts with null polygons or water, which the sort and the search
// by district dereference.
std::optional<std::vector<engine::Vector3>> FloodSetup::FindFloodStartingPoints(const FloodEventConfig& config) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return std::nullopt;
    std::vector<WaterDistrict*> withRivers;
    for (const auto& handle : city->WaterDistricts)
        if (WaterDistrict* district = handle.Get();
            district && district->polygons && !district->polygons->Rivers.empty() && district->polygons->Water)
            withRivers.push_back(district);
    // A stable sort keeps districts of equal area in the city's order, so the same city gives the
    // same choice.
    std::stable_sort(withRivers.begin(), withRivers.end(), [](WaterDistrict* a, WaterDistrict* b) {
        return a->polygons->Water->absArea() > b->polygons->Water->absArea();
    });
    std::optional<std::vector<engine::Vector3>> result;
    Log::Info(fmt::format("Flood search: {0} of {1} water districts have rivers", withRivers.size(),
                          city->WaterDistricts.size()));
    for (WaterDistrict* district : withRivers) {
        // A district whose geometry throws is logged and counted as having no points, so the next
        // largest still gets its turn.
        try {
            result = FindStartingPointsForDistrict(*district, config);
        } catch (const std::exception& e) {
            Log::Error(std::string("error trying to find pos for flood: ") + e.what());
            result = std::nullopt;
        }
        if (result && !result->empty()) return result;
    }
    // Reached when no district gave points. The value may be nullopt or an empty list, which is
    // why callers test for both.
    return result;
}

// Needs district.polygons to be non-null. Of rivers with equal length the first one wins, because
// the comparison is strict.
std::optional<std::vector<engine::Vector3>> FloodSetup::FindStartingPointsForDistrict(WaterDistrict& district,
                                                                                      const FloodEventConfig& config) {
    const WaterDistrictPolygons& water = *district.polygons;
    const River* river = nullptr;
    for (const auto& candidate : water.Rivers)
        if (candidate && (!river || candidate->Length > river->Length)) river = candidate.get();
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    const BigFireGrid* grid = FireGrid();
    if (!river || !water.Water || !city || !grid) return std::nullopt;

    // If no offset polygon comes back, vertices stays empty and the search ends at the test for
    // empty candidates.
    std::vector<engine::Vector2> vertices;
    if (Polygon::Ptr offset = water.Water->SimplifiedAndRoundedOffsetPolygon(config.floodPointsOffset))
        vertices = offset->GetAllPoints();
    const int b = config.minCellsDistanceFromBorder;
    std::vector<engine::Vector3> candidates;
    // The walk direction matters: a vertex is accepted or refused against those accepted before
    // it, so going forwards could leave a different set of candidates.
    for (auto it = vertices.rbegin(); it != vertices.rend(); ++it) {
        const BigFireGrid::Cell cell = grid->VectorToGridIndex(*it);
        if (!grid->HasRoad(cell)) continue;
        // Both bounds are strict. With b = 2 and a width of 100, cell.x may run from 3 to 97.
        if (!(b < cell.x && cell.x < grid->Width() - b && b < cell.y && cell.y < grid->Height() - b)) continue;
        const engine::Vector3 point{it->x, 0, it->y};
        if (std::any_of(candidates.begin(), candidates.end(), [&](const engine::Vector3& accepted) {
                return SquaredDistance(accepted, point) < config.minDistanceBetweenBarricades;
            }))
            continue;
        if (!city->GetDistrictForPoint(*it)) continue;
        candidates.push_back(point);
    }
    if (candidates.empty()) {
        Log::Info(fmt::format("Flood search: none of {0} water vertices is a barrier candidate", vertices.size()));
        return std::nullopt;
    }

    std::vector<engine::Vector3> samples = river->GetFloodPoints(config.distanceBetweenFloodPoints);
    Log::Info(fmt::format("Flood search: {0} barrier candidates, {1} river samples", candidates.size(), samples.size()));
    if (static_cast<int32_t>(samples.size()) < config.minFloodPoints) return std::nullopt;
    if (static_cast<int32_t>(samples.size()) > config.maxFloodPoints) samples = ReduceRiverPointsNumber(samples, config);
    std::vector<engine::Vector3> result;
    for (const engine::Vector3& sample : samples) {
        // candidates cannot be empty here, so the result is a road point and not the river sample
        // itself.
        const engine::Vector3 closest = FindClosestBarricadePoint(candidates, sample);
        // Neighbouring samples often share their closest candidate. Keeping it once avoids two
        // barriers on one spot, but it shrinks the list, so the minimum is tested again below.
        if (std::find(result.begin(), result.end(), closest) == result.end()) result.push_back(closest);
    }
    if (static_cast<int32_t>(result.size()) < config.minFloodPoints) return std::nullopt;
    return result;
}

// Thins the samples evenly by counting up 1 for a point and keeping the point when the sum passes
// the step. With 10 points and a maximum of 4 the step is 2.5, and the 3rd, 6th and 8th points are
// kept: three, not four, as the sum ends at exactly 2.5 and the test is strict.
std::vector<engine::Vector3> FloodSetup::ReduceRiverPointsNumber(const std::vector<engine::Vector3>& points,
                                                                 const FloodEventConfig& config) {
    std::vector<engine::Vector3> kept;
    // Guards the division below; a maximum of 0 or less gives an empty list.
    if (config.maxFloodPoints <= 0) return kept;
    // In single precision: the running sum's rounding decides the count
    // near the maximum (21 samples keep 20, 22 keep 19).
    const float step = static_cast<float>(points.size()) / static_cast<float>(config.maxFloodPoints);
    float sum = 0;
    for (const engine::Vector3& point : points) {
        sum += 1;
        if (sum > step) {
            kept.push_back(point);
            sum -= step;
        }
    }
    return kept;
}

// On a tie the earlier candidate stays. With no candidates the river point itself is returned.
engine::Vector3 FloodSetup::FindClosestBarricadePoint(const std::vector<engine::Vector3>& candidates,
                                                      engine::Vector3 riverPoint) {
    if (candidates.empty()) return riverPoint;
    engine::Vector3 best = candidates.front();
    float bestDistance = SquaredDistance(best, riverPoint);
    for (const engine::Vector3& candidate : candidates)
        if (const float d = SquaredDistance(candidate, riverPoint); d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    return best;
}

// Constructing the event has a lasting effect: when points are found, the shared flood grid exists
// from then on, even if StartEvent is not called. When a grid is already there, floodPoints stays
// unset and CheckPrerequisites refuses.
FloodEvent::FloodEvent(const std::string& eventId)
    : ScenarioEvent(eventId, "", IncidentLists::OwnScenesOnly), config(DevSection<EventConfig>().floodEventConfig) {
    GridsParent* holder = GridsParent::instance();
    if (holder && holder->HasFloodGrid()) {
        Log::Info("Other flood event is started already");
        return;
    }
    floodPoints = FloodSetup::FindFloodStartingPoints(config);
    if (!floodPoints || floodPoints->empty()) return;
    // Held from here on, so that a second flood or tsunami refuses itself.
    if (holder) holder->CreateFloodGrid(config.floodConfig);
}

bool FloodEvent::CheckPrerequisites() {
    if (!floodPoints || floodPoints->empty()) {
        Log::Warning(fmt::format("{0}: the city has no river to flood, or another flood runs; the event does not start",
                                 eventId()));
        return false;
    }
    return ScenarioEvent::CheckPrerequisites();
}

void FloodEvent::StartEvent() {
    GridsParent* holder = GridsParent::instance();
    // Uses the grid this call returns, since the constructor kept no pointer to the one it
    // created.
    FloodGrid* grid = holder ? holder->CreateFloodGrid(config.floodConfig) : nullptr;
    if (!grid || !floodPoints || floodPoints->empty()) {
        Log::Warning(fmt::format("{0}: no flood grid or no flood points, nothing is spawned", eventId()));
        return;
    }
    // One barrier for each flood point. The flood action below receives this same object, so that
    // it can check the barriers this action spawned; a second cluster action would break that
    // link.
    auto barriers = std::make_shared<SpawnIncidentClusterEventAction>(
        config.floodBarrierIncidentId, static_cast<int32_t>(floodPoints->size()), config.delayBetweenBarriersSpawns,
        ActionDelay(), *floodPoints);
    EnqueueEvent(barriers);
    EnqueueEvent(std::make_shared<StartFloodEventAction>(barriers, grid, config.delayBetweenCheckingBarriers,
                                                         ActionDelay(Utils::WaitByGameplayTime(
                                                             config.delayBeforeCheckingBarriersStarts))));
    Log::Info(fmt::format("{0}: {1} flood barriers along the river", eventId(), floodPoints->size()));
}
