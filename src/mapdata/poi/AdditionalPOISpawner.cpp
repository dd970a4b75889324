/*
 * Goes network by network through the flood fills. For police, hospital and fire stations in turn,
 * Process first guarantees one in the network, then covers big districts, then tops the number up
 * to a quota; schools get only the guarantee. AddStation makes the stations and puts each into
 * both the district's own points and the shared SpawnedPois record. The random generators are
 * seeded from the network's first district, so the order of the steps decides which roads are
 * drawn.
 */
#include "mapdata/poi/AdditionalPOISpawner.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/log/Log.h"
#include "foundation/random/PseudoRandom.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/SpawnedPois.h"

namespace {
int RoadsOf(IFloodFillDistrict& d) { return static_cast<int>(d.Highways().size()); }
bool Has(IFloodFillDistrict& d, PoiType type) { return d.Poi() && d.Poi()->HasPoiOfType(type); }
int CountOf(IFloodFillDistrict& d, PoiType type) {
    const PoiObjects* list = d.Poi() ? d.Poi()->GetPoisOfType(type) : nullptr;
    return list ? static_cast<int>(list->size()) : 0;
}
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

AdditionalPOISpawner::AdditionalPOISpawner(FloodFillGroup* group, SpawnedPois* spawned)
    : floodFillGroup(group), spawnedPois(spawned) {
    const auto& geometry = DevSection<CityGeometryConfig>();
    poiToCareerPointsRatio = geometry.minPoiToCareerPointsRatio;
    maxAreaWithoutPoi = geometry.maxSqrKmWithoutPoi;
}

void AdditionalPOISpawner::SpawnIfNeeded() {
    if (!floodFillGroup || !spawnedPois) return;
    for (auto& fill : floodFillGroup->FloodFills) Process(fill);
}

// The station takes the id and coordinates of a drawn road, so it stands on that road. Roads with
// a roadClass above 0 are preferred; the whole list is used only when there are none. A district
// without points or roads is left as it was, and no random number is used up.
void AdditionalPOISpawner::AddStation(IFloodFillDistrict& district, PoiType type, const std::string& typeName,
                                      PseudoRandom& roadRandom) {
    POI* poi = district.Poi();
    const RouteList& all = district.Highways();
    if (!poi || all.empty()) return;
    RouteList classed;
    for (const auto& r : all)
        if (r && r->roadClass > 0) classed.push_back(r);
    const RouteList& from = classed.empty() ? all : classed;
    // With 7 roads a draw of 0.5 gives index 3. The min keeps a draw of exactly 1 at index 6,
    // inside the list.
    const auto index = std::min(from.size() - 1, static_cast<std::size_t>(roadRandom.nextFloat() * from.size()));
    const auto& road = from[index];
    if (!road) return;
    auto station = std::make_shared<OsmPOI>();
    station->type = typeName;
    station->isBuilding = false;
    station->id = road->id;
    station->x = road->x;
    station->y = road->y;
    station->worldCoordinates = road->worldCoordinates;
    // Thinning out drops points that have a later one too near, so the new station, being last,
    // stays and older close ones of its kind go.
    poi->AddPoi(station, type, true);
    spawnedPois->AddPoi(district.Bounds().id, station, static_cast<std::int32_t>(type), false);
}

// The first district is taken if it has more than 100 roads, otherwise the one with the most
// roads; on a tie the earlier wins, so 40, 90, 90 picks the second. Districts must not be empty,
// which Process checks beforehand.
void AdditionalPOISpawner::AtLeastOne(FloodFillGroup::FloodFill& fill, PoiType type, const std::string& typeName,
                                      PseudoRandom& roadRandom) {
    for (auto* d : fill.Districts)
        if (Has(*d, type)) return;
    IFloodFillDistrict* chosen = fill.Districts.front();
    if (RoadsOf(*chosen) <= 100)
        for (auto* d : fill.Districts)
            if (RoadsOf(*d) > RoadsOf(*chosen)) chosen = d;
    AddStation(*chosen, type, typeName, roadRandom);
    engine::Log::Info("Floodfill root district " + chosen->Bounds().Name() + " does not have poi of type: " +
                      std::string(ToString(type)) + ". Spawning...");
}

void AdditionalPOISpawner::Process(FloodFillGroup::FloodFill& fill) {
    if (fill.Districts.empty()) return;
    int area = 0;
    for (auto* d : fill.Districts) area += d->Bounds().CareerPoints();
    const std::int64_t seed = fill.Districts.front()->Bounds().id;
    // One generator serves every road pick of the network, so an added or skipped station shifts
    // all later picks.
    PseudoRandom roadRandom(seed);
    std::mt19937 districtRandom(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed) & 0xffffffffu));
    auto& dontSpawnAt = spawnedPois->dontSpawnAt;
    const auto excluded = [&](IFloodFillDistrict* d) {
        return std::find(dontSpawnAt.begin(), dontSpawnAt.end(), d->Bounds().id) != dontSpawnAt.end();
    };
    const std::pair<PoiType, const char*> kinds[] = {
        {PoiType::POLICE_STATION, "police"}, {PoiType::HOSPITAL, "hospital"}, {PoiType::FIRE_STATION, "fire_station"}};
    for (const auto& [type, name] : kinds) {
        AtLeastOne(fill, type, name, roadRandom);
        for (auto* d : fill.Districts) {
            if (d->Bounds().sqrKm > maxAreaWithoutPoi && !Has(*d, type) && RoadsOf(*d) >= 101) {
                AddStation(*d, type, name, roadRandom);
                engine::Log::Info("District " + d->Bounds().Name() + " is big and does not have poi of type: " +
                                  std::string(ToString(type)) + ". Spawning...");
            }
        }
        int present = 0;
        for (auto* d : fill.Districts) present += CountOf(*d, type);
        // The quota is rounded down: 250 career points at a ratio of 0.01 call for 2 stations, and
        // with 1 present the need is 1.
        const int need = static_cast<int>(std::floor(static_cast<float>(area) * poiToCareerPointsRatio)) - present;
        if (need < 1) continue;
        engine::Log::Info("Need " + std::to_string(need) + " more pois of type " + std::string(ToString(type)) +
                          " on total area career points of " + Number(static_cast<float>(area)));
        for (int i = 0; i < need; ++i) {
            std::vector<IFloodFillDistrict*> candidates;
            for (auto* d : fill.Districts)
                if (!excluded(d) && RoadsOf(*d) > 100) candidates.push_back(d);
            IFloodFillDistrict* chosen =
                candidates.empty()
                    ? fill.Districts.back()
                    : candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(districtRandom)];
            // When no district qualified, the last one stands in, and this check still refuses it
            // if it has 100 roads or fewer.
            if (RoadsOf(*chosen) > 100) AddStation(*chosen, type, name, roadRandom);
        }
    }
    AtLeastOne(fill, PoiType::SCHOOL, "school", roadRandom);
    // Marked only after all kinds are done: excluded() reads this list while stations are handed
    // out, so marking earlier would take the network's own districts out of the draw.
    for (auto* d : fill.Districts)
        if (!excluded(d)) dontSpawnAt.push_back(d->Bounds().id);
}
