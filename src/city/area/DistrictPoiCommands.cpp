/*
 * Console commands that count, time and look up map points, and one that marks stations as full.
 * Register binds them to the gameplay scene's command set. Most walk the land districts through
 * Districts and read each provider's list through PoisOf, while CitySpawnPoints reads the
 * city-wide store instead. Results go to the log, and a command that lacks the data it needs ends
 * with an exception.
 */
#include "city/area/DistrictPoiCommands.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/console/SceneObjects.h"
#include "app/state/GameState.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/poi/POI.h"
#include "mapdata/poi/SpawnPoints.h"
#include "model/console/GameConsole.h"
#include "model/duty/GameManager.h"

using engine::Log;

namespace {

// The land districts: water districts have no road or building points.
std::vector<District*> Districts() {
    GameManager& duty = GameConsole::DutyController();
    // Commands that go through here fail without a city, whereas CitySpawnPoints answers an empty
    // list.
    if (!duty.cityArea) throw std::runtime_error("no city is set up");
    return duty.cityArea->LandDistricts();
}

// Null means that the district has no provider or that its provider has no list for the type; an
// empty list is a different answer. Callers either skip null or turn it into an error.
const PoiObjects* PoisOf(District& district, PoiType type) {
    return district.POI() ? district.POI()->GetPoisOfType(type) : nullptr;
}

// Rounds to two decimals, so (1, 2.5, -3) prints as (1.00, 2.50, -3.00) and points closer than
// that can look the same in the log.
std::string Text(engine::Vector3 v) { return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z); }

void ODPoiTypeCountCityArea(PoiType poiType) {
    Log::Info(fmt::format("poiType={0}count={1}", ToString(poiType), DistrictPoiCommands::CitySpawnPoints(poiType).size()));
}

// Adds up the lists district by district, so a point listed by two districts counts twice. The
// city-wide count can therefore differ.
void ODPoiTypeCountDistrict(PoiType poiType) {
    std::size_t count = 0;
    for (District* district : Districts())
        if (const PoiObjects* objects = district ? PoisOf(*district, poiType) : nullptr) count += objects->size();
    Log::Info(fmt::format("poiType={0}count={1}", ToString(poiType), count));
}

// Times the whole batch with one clock reading at each end; the districts are fetched beforehand
// to keep that out of the result. Each search starts at the origin.
void ODPoiTypeTest(int32_t countTimeSearch) {
    const std::vector<District*> districts = Districts();
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < countTimeSearch; ++i)
        for (District* district : districts)
            if (district && district->POI()) district->POI()->GetNearestAddress1(engine::Vector3{});
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Rounds times districts, so 100 rounds over 12 districts print 1200, with skipped entries
    // included. The cast widens the number before the multiplication, which keeps large products
    // from overflowing 32 bits.
    Log::Info(fmt::format("count={0}time TotalMilliseconds={1}", static_cast<int64_t>(countTimeSearch) * districts.size(), ms));
}

// Starts each search at a random road point and adds up the time of the searches alone, leaving
// out the random pick. A null district or a missing road list ends the test; an empty list is
// passed over.
void ODPoiTypeFastTest(int32_t countTimeSearch) {
    const std::vector<District*> districts = Districts();
    double ms = 0;
    for (int32_t i = 0; i < countTimeSearch; ++i)
        for (District* district : districts) {
            const PoiObjects* roads = district ? PoisOf(*district, PoiType::ROAD) : nullptr;
            if (!roads) throw std::runtime_error("a district has no road points");
            // There is no index to draw from an empty list. With 3 roads the index below has to be
            // 0, 1 or 2.
            if (roads->empty()) continue;
            const engine::Vector3 point =
                (*roads)[GameRandom::Shared().Range(0, static_cast<int>(roads->size()))]->GetPoint();
            const auto start = std::chrono::steady_clock::now();
            // The provider needs no test here: a road list was found, and PoisOf finds one only
            // through a provider.
            district->POI()->GetNearestAddress1Fast(point);
            ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    Log::Info(fmt::format("count={0}time TotalMilliseconds={1}", static_cast<int64_t>(countTimeSearch) * districts.size(), ms));
}

void ODPoiType(engine::Vector3 point) {
    for (District* district : Districts())
        if (district && district->POI() && !district->POI()->GetNearestAddress1Fast(point).empty()) {
            district->POI()->GetNearestAddress1Fast(point);
            district->POI()->GetNearestAddress1(point);
        }
}

// For commands that need the list to exist. An empty list passes and simply gives the caller
// nothing to loop over.
const PoiObjects& PoisOrFail(District& district, PoiType type) {
    const PoiObjects* objects = PoisOf(district, type);
    if (!objects) throw std::runtime_error(fmt::format("district {0} has no {1} points", district.DistrictName(), ToString(type)));
    return *objects;
}

// The address must match exactly, including case. Every match is logged, so one address can give
// several lines; those already written stay if a later district throws.
void ODGetPOIFromAddres(const std::string& addres) {
    for (District* district : Districts()) {
        if (!district) continue;
        for (const auto& item : PoisOrFail(*district, PoiType::ROAD))
            if (item && item->GetAddress() == addres) Log::Info("PoiType.ROAD item.GetPoint()=" + Text(item->GetPoint()));
        for (const auto& item : PoisOrFail(*district, PoiType::BUILDING))
            if (item && item->GetAddress() == addres) Log::Info("PoiType.BUILDING item.GetPoint()=" + Text(item->GetPoint()));
    }
}

// The search doesn't stop at a match, so the last one found wins. An address that is not found
// leaves its point at the origin: with p1 at (3, 0, 4) and no second match, the distance printed
// is 5.
void ODGetPOIDistanceFromAddres(const std::string& addres1, const std::string& addres2) {
    engine::Vector3 p1{}, p2{};
    for (District* district : Districts()) {
        if (!district) continue;
        for (PoiType type : {PoiType::ROAD, PoiType::BUILDING})
            for (const auto& item : PoisOrFail(*district, type)) {
                if (!item) continue;
                // Two separate tests, not an else, so the same address given twice sets both
                // points and the distance is 0.
                if (item->GetAddress() == addres1) p1 = item->GetPoint();
                if (item->GetAddress() == addres2) p2 = item->GetPoint();
            }
    }
    Log::Info(fmt::format("Distance={0}    p1={1}    p2={2}  addres1={3}  addres2={4}", engine::Vector3::Distance(p1, p2),
                          Text(p1), Text(p2), addres1, addres2));
}

// Leaves one free station of each type. The last one is known only after the walk, so all free
// ones are marked first and the last is then released: with A, B and C free, C stays free.
void ForTestRemoveAllStationWitchLast() {
    const std::vector<District*> districts = Districts();
    const std::vector<POIObject*> stations = SceneObjects::InLoadedScenes<POIObject>();
    // The map point and its scene object are separate, so they are paired by type and by a
    // distance under 0.01. Null when no object stands there.
    auto stationAt = [&](engine::Vector3 point, PoiType type) -> POIObject* {
        for (POIObject* station : stations)
            if (station->GetPoiType() == type && engine::Vector3::Distance(station->transform()->position(), point) < 0.01f)
                return station;
        return nullptr;
    };
    for (PoiType type : {PoiType::POLICE_STATION, PoiType::HOSPITAL, PoiType::FIRE_STATION}) {
        std::shared_ptr<IObjectOnMap> last;
        for (District* district : districts) {
            const PoiObjects* points = district ? PoisOf(*district, type) : nullptr;
            if (!points) continue;
            for (const auto& point : *points) {
                // Stations that are full already are left alone and can't become the last one.
                // This also passes over a point met again in a second district.
                if (!point || point->GetMarkFull()) continue;
                point->MarkFull();
                if (POIObject* station = stationAt(point->GetPoint(), type)) station->MarkFull(false);
                last = point;
            }
        }
        if (!last) continue;
        // The point and its scene object are released together, as they were marked together, so
        // the two stay in step.
        last->UnMarkFull();
        if (POIObject* station = stationAt(last->GetPoint(), type)) station->UnMarkFull();
    }
}

}  // namespace

// Answers a new list that shares its points with the city. It is empty without a city, without
// spawn points or without a list for the type.
std::vector<std::shared_ptr<IObjectOnMap>> DistrictPoiCommands::CitySpawnPoints(PoiType type) {
    GameManager& duty = GameConsole::DutyController();
    std::vector<std::shared_ptr<IObjectOnMap>> found;
    if (duty.cityArea && duty.cityArea->spawnPoints)
        if (const PoiObjects* objects = duty.cityArea->spawnPoints->GetPoisOfType(type))
            found.insert(found.end(), objects->begin(), objects->end());
    return found;
}

// The names in braces follow the order of the function's parameters, so a change to a signature
// has to be repeated here.
void DistrictPoiCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(A::Developer, ConsoleFunctionOf("ODPoiTypeCountCityArea", &ODPoiTypeCountCityArea, {"poiType"}));
    set.Add(A::Developer, ConsoleFunctionOf("ODPoiTypeCountDistrict", &ODPoiTypeCountDistrict, {"poiType"}));
    set.Add(A::Developer, ConsoleFunctionOf("ODPoiTypeTest", &ODPoiTypeTest, {"countTimeSearch"}));
    set.Add(A::Developer, ConsoleFunctionOf("ODPoiTypeFastTest", &ODPoiTypeFastTest, {"countTimeSearch"}));
    set.Add(A::Developer, ConsoleFunctionOf("ODPoiType", &ODPoiType, {"point"}));
    set.Add(A::Developer, ConsoleFunctionOf("ODGetPOIFromAddres", &ODGetPOIFromAddres, {"addres"}));
    set.Add(A::Developer,
            ConsoleFunctionOf("ODGetPOIDistanceFromAddres", &ODGetPOIDistanceFromAddres, {"addres1", "addres2"}));
    // Registered under Changing, unlike the others, because it alters the full marks of stations.
    set.Add(A::Changing, ConsoleFunctionOf("ForTestRemoveAllStationWitchLast", &ForTestRemoveAllStationWitchLast));
}
