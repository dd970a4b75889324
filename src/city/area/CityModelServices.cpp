/*
 * Passes the game state's questions on to the current city area, to a given district or to the map
 * view. Questions that need the current area look it up anew through currentArea_ and cache
 * nothing, so a change of city shows in the next answer. Where there is no area, they fall back to
 * the base class, an empty list or null. Districts leave here as shared pointers made by the two
 * Shared helpers. The weather conditions do not use the area: they come from the level data or,
 * failing that, the game manager.
 */
#include "city/area/CityModelServices.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "city/view/ViewData.h"
#include "citybuilder/loading/CityTileMap.h"
#include "engine/reflect/Reflect.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {
CityArea* MapRootArea() {
    CityTileMap* map = CityTileMap::instance();
    return map ? map->cityArea.get() : nullptr;
}
}  // namespace

// An empty function is replaced by the map root lookup, so the other methods can call currentArea_
// without testing it; calling an empty std::function would throw.
CityModelServices::CityModelServices(std::function<CityArea*()> currentArea)
    : currentArea_(currentArea ? std::move(currentArea) : MapRootArea) {}

int CityModelServices::CityCareerPoints() const {
    CityArea* area = currentArea_();
    return area ? area->CareerPoints() : IModelCity::CityCareerPoints();
}

// Without a city the null answers stand: a game keeps its water units until
// a city is known to have no water.
bool CityModelServices::CityHasWater() const {
    CityArea* area = currentArea_();
    return area ? area->HasWater() : IModelCity::CityHasWater();
}

bool CityModelServices::CityHasWaterDistricts() const {
    CityArea* area = currentArea_();
    if (!area) return IModelCity::CityHasWaterDistricts();
    // The list holds handles that can be empty, so its size is no answer: a list of two empty
    // handles still gives false.
    for (const auto& water : area->WaterDistricts)
        if (water) return true;
    return false;
}

std::vector<std::string> CityModelServices::AreasNames(const CityArea& area) const { return area.GetAreasNames(); }

std::vector<std::shared_ptr<District>> CityModelServices::AllDistricts(const CityArea& area) const {
    return Shared(area.GetAllDistricts());
}

int64_t CityModelServices::DistrictId(const District& district) const { return district.Id(); }

std::shared_ptr<District> CityModelServices::SelectedDistrict() const { return Shared(ViewData::SelectedDistrict()); }

// The game state changes the service filter only; the squad filter stays.
void CityModelServices::ChangeFilter(ManagementObject::ObjectType filterMode) { ViewData::ChangeFilter(false, filterMode); }

std::string CityModelServices::DistrictName(const District& district) const { return district.DistrictName(); }

std::vector<std::shared_ptr<District>> CityModelServices::LandDistricts() const {
    CityArea* area = currentArea_();
    return area ? Shared(area->LandDistricts()) : std::vector<std::shared_ptr<District>>{};
}

std::vector<IModelCity::WaterDistrictInfo> CityModelServices::WaterDistricts() const {
    std::vector<WaterDistrictInfo> out;
    CityArea* area = currentArea_();
    if (!area) return out;
    for (const auto& handle : area->WaterDistricts) {
        WaterDistrict* water = handle.Get();
        if (!water) continue;
        WaterDistrictInfo info;
        info.district = Shared(water);
        // A water district without water polygons is still listed; its absArea then keeps the
        // value WaterDistrictInfo starts with.
        if (water->polygons && water->polygons->Water) info.absArea = water->polygons->Water->absArea();
        info.spawnInitialSquads = water->SpawnInitialSquads;
        out.push_back(std::move(info));
    }
    return out;
}

std::shared_ptr<WeatherForecast> CityModelServices::NewWeather(int32_t month, bool night) {
    CityArea* area = currentArea_();
    // The area takes the opposite flag: night = true is passed on as false.
    return area ? area->GetNewWeather(month, !night) : nullptr;
}

// The same strengths the duty's incident popularities read, named as the
// story modules' weather tags are.
std::vector<std::pair<std::string, float>> CityModelServices::WeatherConditions(int32_t time) const {
    // The level's own forecast wins; the game manager is asked only when there is no level data or
    // it holds no forecast.
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    std::shared_ptr<WeatherForecast> forecast = game ? game->weatherData : nullptr;
    if (!forecast)
        if (GameManager* manager = GameManager::instance()) forecast = manager->Weather();
    std::vector<std::pair<std::string, float>> out;
    // Negative steps must stop here, because the cast to std::size_t below would turn -1 into the
    // largest possible index.
    if (!forecast || time < 0) return out;
    const auto& names = engine::typeOf<IncidentTagType>()->enumMembers;
    // Without level data the strengths are read as for day. Tags are matched to names by numeric
    // value, and a tag with no entry among the enum's members is left out.
    for (const auto& [tag, strength] : forecast->TagStrengths(static_cast<std::size_t>(time), game && game->isNight))
        for (const auto& [name, value] : names)
            if (value == static_cast<std::int64_t>(tag)) out.emplace_back(name, strength);
    return out;
}

std::shared_ptr<District> CityModelServices::Shared(District* district) {
    return district ? district->SharedHandle() : nullptr;
}

std::vector<std::shared_ptr<District>> CityModelServices::Shared(const std::vector<District*>& districts) {
    std::vector<std::shared_ptr<District>> out;
    out.reserve(districts.size());
    // A null district stays in the result as a null pointer, so entry i of the result matches
    // entry i of the input.
    for (District* d : districts) out.push_back(Shared(d));
    return out;
}
