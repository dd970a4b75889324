/*
 * Finds places on the map for incident scenes. A request for a point of interest first takes a
 * fresh list of the live units and incidents, then passes it with a configured minimum distance to
 * a district or the city, which picks the point. Road requests follow the same choice of district
 * or city without that list. Fire cells take another path: they are first cut to the map's range
 * and made map-relative, and such a cell can then be turned into a location with district, road
 * and address.
 */
#include "incidents/generation/LocationProviders.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/maths/GridFunctions.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/DutyServices.h"
#include "model/squads/ISquadUnit.h"

PlacesToAvoid PlacesToAvoid::Live() {
    PlacesToAvoid places;
    // Units that don't implement IMapUnit are left out. The lists hold raw pointers, so they are
    // built anew for each request and not kept.
    for (ISquadUnit* unit : DutyServices::Units().UnitList())
        if (auto* onMap = dynamic_cast<IMapUnit*>(unit)) places.units.push_back(onMap);
    places.incidents = LiveIncidentServices::Markers().LiveIncidents();
    return places;
}

std::shared_ptr<NavConnection> DistrictRoadAtPosition(District& district, engine::Vector3 position) {
    auto poi = district.POI();
    return poi ? poi->GetClosestRoad(position) : nullptr;
}

// ---- city provider ----

float CityLocationProvider::MIN_DISTANCE() {
    // Read from the config on the first call and kept for the rest of the run.
    static const float distance = DevSection<IncidentsConfig>().minIncidentDistanceFromUnits;
    return distance;
}

CityLocationProvider::CityLocationProvider(std::weak_ptr<::CityArea> cityArea, ::District* district)
    : cityArea(std::move(cityArea)), district_(district) {}

District* CityLocationProvider::GetDistrict() const { return district_.Get(); }
void CityLocationProvider::SetDistrict(::District* district) { district_ = district; }

std::optional<Location> CityLocationProvider::GetPOI(PoiType type) {
    const PlacesToAvoid avoid = PlacesToAvoid::Live();
    // A district that lists the kind has the last word: if it finds no point far enough away, the
    // empty answer is returned and the city is not asked.
    if (::District* d = GetDistrict();
        d && std::find(d->existingPois.begin(), d->existingPois.end(), type) != d->existingPois.end())
        return d->GetPoiOfTypeAwayFromUnitsAndIncydents(type, MIN_DISTANCE(), avoid.units, avoid.incidents);
    if (auto city = cityArea.lock()) return city->GetPoiOfTypeAwayFromUnits(type, MIN_DISTANCE(), avoid.units, avoid.incidents);
    return std::nullopt;
}

std::shared_ptr<NavConnection> CityLocationProvider::GetRoadAtPosition(engine::Vector3 position) {
    // As with points, a live district without a road here gives null; the city answers only when
    // the district is unset or gone.
    if (::District* d = GetDistrict()) return DistrictRoadAtPosition(*d, position);
    if (auto city = cityArea.lock()) return city->GetClosestRoad(position);
    return nullptr;
}

// ---- call provider ----

float CallLocationProvider::MIN_DISTANCE() {
    static const float distance = DevSection<IncidentsConfig>().minCallDistanceFromUnits;
    return distance;
}

std::optional<Location> CallLocationProvider::GetPOI(PoiType type) {
    auto city = cityArea.lock();
    if (!city) return std::nullopt;
    const PlacesToAvoid avoid = PlacesToAvoid::Live();
    return city->GetPoiOfTypeAwayFromUnits(type, MIN_DISTANCE(), avoid.units, avoid.incidents);
}

std::shared_ptr<NavConnection> CallLocationProvider::GetRoadAtPosition(engine::Vector3 position) {
    auto city = cityArea.lock();
    return city ? city->GetClosestRoad(position) : nullptr;
}

// ---- fire-grid cells ----

std::vector<engine::Vector2Int> GridLocationProvider::FireCellsInMapRange(const std::vector<engine::Vector2Int>& cells,
                                                                         engine::Vector2Int topLeft,
                                                                         engine::Vector2Int spanTiles) {
    // Tiles become fire cells. With topLeft (2,3) and spanTiles (4,2), start is (32,48) and span
    // (64,32): cell (40,50) comes out as (8,2), while cell (100,50) gives x = 68 and is skipped.
    const engine::Vector2Int start{topLeft.x * FIRE_CELLS_PER_TILE, topLeft.y * FIRE_CELLS_PER_TILE};
    const engine::Vector2Int span{spanTiles.x * FIRE_CELLS_PER_TILE, spanTiles.y * FIRE_CELLS_PER_TILE};
    std::vector<engine::Vector2Int> out;
    for (const engine::Vector2Int& cell : cells) {
        const int x = cell.x - start.x;
        const int y = cell.y - start.y;
        if (x >= 0 && x < span.x && y >= 0 && y < span.y) {
            out.push_back({x, y});
            continue;
        }
        engine::Log::Warning(fmt::format("Skipping fire cell x:{0} y:{1}", cell.x, cell.y));
        // The offsets show which edge was missed: a negative x or y lies before the start, and a
        // last pair value of zero or more lies past the end.
        engine::Log::Warning(fmt::format("-- {0} {1} {2} {3}", x, y, x - span.x, y - span.y));
    }
    return out;
}

std::optional<Location> GridLocationProvider::GetLocationBaseOnPosition(::CityArea& city, engine::Vector2Int cell,
                                                                      float cellSize) {
    // Rows run towards negative z, so cell (2,3) with size 10 has its centre at x 25, z -35. The
    // cell must already be map-relative.
    const engine::Vector3 centre{cell.x * cellSize + cellSize / 2, 0, -(cell.y * cellSize) - cellSize / 2};
    District* district = city.GetDistrictForPoint(engine::Vector2{centre.x, centre.z});
    if (!district) {
        const std::vector<District*> all = city.LandDistricts();
        if (all.empty()) return std::nullopt;
        district = all.front();
    }
    Location location(district, centre, nullptr);
    location.road = DistrictRoadAtPosition(*district, centre);
    // No road near the cell: the district's nearest address, not the address of no road.
    location.address = location.road ? location.road->GetAddress() : std::string();
    // Also covers a road whose own address is empty.
    if (location.address.empty()) location.address = district->GetNearestAddress(centre);
    return location;
}
