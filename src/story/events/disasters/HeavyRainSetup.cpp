/*
 * Plans a heavy rain in advance as one list of occurrences: water rising at river districts and
 * incidents at road points, sorted outwards from the side the rain arrives at. CreateSetup works
 * out how many fit into the rain, gives up to a quarter to floods and the rest to roads. Spawn on
 * an entry later carries it out, the floods on the shared flood grid that CreateSetup has made for
 * them.
 */
#include "story/events/disasters/HeavyRainSetup.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/FloodGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "foundation/maths/Polygon.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/poi/PoiType.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "story/location/EventPlaces.h"
#include "story/services/ScenarioServices.h"

using engine::Log;

namespace {
float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
}  // namespace

// Looks the grid up at the moment of spawning instead of keeping a pointer from the setup, because
// the shared grid may have been replaced or removed in between.
void HeavyRainSetup::HeavyRainFlood::Spawn() {
    GridsParent* holder = GridsParent::instance();
    FloodGrid* grid = holder && holder->HasFloodGrid() ? holder->Flood() : nullptr;
    if (!grid) {
        Log::Warning("Heavy rain: no flood grid to raise the water on");
        return;
    }
    grid->StartFlood(position);
    const FloodGrid::Cell cell = grid->FloodCell(position);
    Log::Info(fmt::format("Heavy rain: the water rises at {0},{1}", cell.x, cell.y));
}

void HeavyRainSetup::HeavyRainIncident::Spawn() {
    // The holder is the spawner's to fill; the rain does not follow its incidents.
    ScenarioServices::StartRoutine(
        ScenarioServices::Incidents().SpawnIncidentAt(incidentId, position, std::make_shared<IncidentHolder>()));
    Log::Info(fmt::format("Heavy rain: {0} at {1:.2f},{2:.2f}", incidentId, position.x, position.z));
}

// Counts the occurrences that fit before the rain ends or 95% of the duty has passed, whichever is
// earlier. In a duty of 1000 s, a start at 800 and a duration of 300 end at 950, and a delay of 30
// gives 5. A start at 980 gives -1, which CreateSetup has to cope with.
int32_t HeavyRainSetup::OccuranceCount(float startTime, float duration, float dutyLength, float delay) {
    const float end = std::min(startTime + duration, 0.95f * dutyLength);
    if (delay <= 0) return 0;
    return static_cast<int32_t>(std::nearbyint((end - startTime) / delay));
}

// Nearest first, so the effects move across the city from startPoint. Entries at equal distance
// keep their order, which puts floods before incidents.
void HeavyRainSetup::SortByDistance(Occurances& occurances, engine::Vector3 startPoint) {
    std::stable_sort(occurances.begin(), occurances.end(), [startPoint](const auto& a, const auto& b) {
        return SquaredDistance(a->position, startPoint) < SquaredDistance(b->position, startPoint);
    });
}

HeavyRainSetup HeavyRainSetup::CreateSetup(const HeavyRainEventConfig& section, float startingDelay, float duration,
                                           engine::Vector3 startPoint) {
    HeavyRainSetup setup;
    setup.StartTime = TimeController::TimeSinceDutyStart() + startingDelay;
    int32_t count = OccuranceCount(setup.StartTime, duration, TimeController::DutyTime(),
                                   section.delayBetweenRainOccurances);
    // The quarter is cut down, not rounded: a count of 10 allows 2 floods, and a count of 3 allows
    // none.
    Occurances floods = GetFloodOccurances(section, static_cast<int32_t>(static_cast<float>(count) * 0.25f));
    if (!floods.empty()) {
        // Replaces a flood event's grid: the rain's tuning holds from here on.
        if (GridsParent* holder = GridsParent::instance()) holder->CreateFloodGrid(section.floodConfig);
        // Floods use up part of the count: 10 with 2 floods leaves 8 for the roads. The configured
        // minimum below then applies to the road incidents alone, and also lifts a negative count
        // when it is itself positive.
        count -= static_cast<int32_t>(floods.size());
    }
    Occurances incidents = GetIncidentOccurances(section, std::max(count, section.minIncidentOccurances));
    // Has to be read before floods is moved from on the next line. It tells whether floods were
    // kept, so a city with rivers but no allowance gives false.
    setup.HasRivers = !floods.empty();
    setup.HeavyRainOccurances = std::move(floods);
    setup.HeavyRainOccurances.insert(setup.HeavyRainOccurances.end(), incidents.begin(), incidents.end());
    SortByDistance(setup.HeavyRainOccurances, startPoint);
    setup.DelayBetweenOccurances = section.delayBetweenRainOccurances;
    return setup;
}

// Draws flood points for the river districts by water area, then thins them at random down to the
// allowance.
HeavyRainSetup::Occurances HeavyRainSetup::GetFloodOccurances(const HeavyRainEventConfig& section,
                                                              int32_t allowance) {
    Occurances floods;
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    // An area setting of 0 or less switches floods off and keeps the division below valid.
    if (!city || section.amountOfFloodPerWaterArea <= 0) return floods;
    IRandomSource& random = GameRandom::Shared();
    for (const auto& handle : city->WaterDistricts) {
        WaterDistrict* district = handle.Get();
        if (!district || !district->polygons || district->polygons->Rivers.empty() || !district->polygons->Water)
            continue;
        const Polygon& water = *district->polygons->Water;
        const auto k = static_cast<int64_t>(std::nearbyint(water.absArea() / section.amountOfFloodPerWaterArea));
        const std::vector<engine::Vector2> vertices = water.GetAllPoints();
        if (k < 0 || vertices.empty()) continue;
        // Makes k + 1 points, so a small district that rounds to 0 still gets one. An area of
        // 25000 at 10000 per flood is 2.5, rounds to 2 and gives 3. The same vertex may be drawn
        // twice.
        for (int64_t i = 0; i <= k; ++i) {
            const engine::Vector2 at = vertices[random.Range(0, static_cast<int>(vertices.size()))];
            floods.push_back(std::make_shared<HeavyRainFlood>(engine::Vector3{at.x, 0, at.y}));
        }
    }
    // Tested after the draws, so the shared random source has already advanced; leaving earlier
    // would change the numbers later code receives.
    if (allowance <= 0) return {};
    // Removes entries at random, because cutting the tail would always cost the districts listed
    // last.
    while (static_cast<int64_t>(floods.size()) > allowance)
        floods.erase(floods.begin() + random.Range(0, static_cast<int>(floods.size())));
    return floods;
}

HeavyRainSetup::Occurances HeavyRainSetup::GetIncidentOccurances(const HeavyRainEventConfig& section,
                                                                 int32_t count) {
    Occurances incidents;
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city) return incidents;
    const std::vector<std::shared_ptr<IObjectOnMap>> roads = city->GetPoisOfType(PoiType::ROAD);
    if (roads.empty()) {
        Log::Warning("Heavy rain: the city has no road point for a road flood");
        return incidents;
    }
    IRandomSource& random = GameRandom::Shared();
    std::set<std::tuple<float, float, float>> seen;
    // Makes count + 1 draws and does not repeat a skipped one, so a city with few road points can
    // yield fewer incidents than asked for, or none.
    for (int32_t i = 0; i <= count; ++i) {
        const engine::Vector3 at = roads[random.Range(0, static_cast<int>(roads.size()))]->GetPoint();
        // A road point beyond the districts would be filed under the first one.
        if (!EventPlaces::InCityDistricts(at)) continue;
        // Comparing floats exactly works here, as a road point drawn again gives the same
        // coordinates. It keeps two incidents off one spot.
        if (!seen.insert({at.x, at.y, at.z}).second) continue;
        incidents.push_back(std::make_shared<HeavyRainIncident>(at, section.heavyRainIncidentId));
    }
    return incidents;
}
