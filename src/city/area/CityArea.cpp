/*
 * Answers questions about the city by asking its districts: which one holds a point, where the
 * nearest station or spawn point is, which roads belong where. Init must fill the land districts
 * before these queries find anything, and Awake reads the quad size that the merge height is built
 * from. Searches that may take several frames are routines writing into a shared response, while
 * the others return their answer directly. The zoom of the map camera, subscribed to in Init,
 * drives the switch between single and merged incident markers.
 */
#include "city/area/CityArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/state/GameStateServices.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "citybuilder/geometry/Geometry.h"
#include "citybuilder/loading/POIObject.h"
#include "city/view/MapCamera.h"
#include "city/view/ViewData.h"
#include "city/weather/WeatherForecastGenerator.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/collections/ListExtensions.h"
#include "foundation/collections/NullableValue.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/water/PortPOI.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/roads/PathLineFactory.h"
#include "mapdata/water/WaterArea.h"
#include "mapdata/water/WaterPOI.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {
// The map lies in x and z with y as height, so the y of a plane vector is the world's z.
engine::Vector2 Plane(engine::Vector3 p) { return {p.x, p.z}; }

// Squared distance, height included: enough for comparing, but any limit set against it must be
// squared as well.
float Sqr(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

bool Contains(const District& d, engine::Vector2 p) { return d.SelectionArea && d.SelectionArea->ContainsPoint(p); }

// Turns a location marked unknown into an empty optional, so callers can test the answer directly.
std::optional<Location> Known(Location l) {
    if (l.unknown) return std::nullopt;
    return l;
}

}  // namespace

// --- the duty around the city

std::shared_ptr<SpawnedPois> ICityDuty::Spawned() {
    auto* manager = GameManager::instance();
    if (!manager || !manager->levelData()) return nullptr;
    return manager->levelData()->spawnedPois;
}

void ICityDuty::RequestNewSquads() {
    auto* manager = GameManager::instance();
    if (manager && manager->levelData()) manager->levelData()->spawnNewSquads = true;
}

bool ICityDuty::InDuty() {
    auto* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::DUTY;
}

void ICityDuty::ForceFinishDuty(ForceFinishType finishType, bool gameOver, const std::string& reasonKey) {
    if (auto* manager = GameManager::instance()) manager->ForceFinishDuty(finishType, gameOver, reasonKey);
}

bool ICityDuty::HasRouteLines() { return PathLineHolder::Current().holderObject.Get() != nullptr; }

// False both when the lines are hidden and when there is no holder; HasRouteLines tells the two
// apart.
bool ICityDuty::RouteLinesShown() {
    auto* holder = PathLineHolder::Current().holderObject.Get();
    return holder && holder->activeSelf();
}

void ICityDuty::ShowRouteLines(bool shown) {
    if (auto* holder = PathLineHolder::Current().holderObject.Get()) holder->SetActive(shown);
}

ICityDuty& CityArea::Duty() {
    // Made on first use, so a duty object set beforehand is kept.
    if (!duty) duty = std::make_shared<ICityDuty>();
    return *duty;
}

// --- set-up and clean-up

void CityArea::Awake() { quadSize = static_cast<float>(DevSection<CityGeometryConfig>().quadSize); }

void CityArea::Init(std::vector<::CountryIncidents> countryIncidents, std::optional<CityClimate> cityClimate,
                    std::vector<District*> districts, RoadIndex indexes) {
    CountryIncidents = std::move(countryIncidents);
    climate = std::move(cityClimate);
    // Reads the member, as the parameter has just been moved from. Without a climate there is no
    // generator, and both GetNewWeather methods return null.
    weatherForecastGenerator = climate ? std::make_shared<::WeatherForecastGenerator>(*climate) : nullptr;
    Districts.clear();
    for (District* d : districts) Districts.emplace_back(d);
    WaterDistricts.clear();
    // The callback captures this, so the subscription is stored and dropped in OnDestroy;
    // otherwise the camera could call into a destroyed area.
    if (auto* cameras = CameraManager::instance())
        if (auto* camera = dynamic_cast<MapCamera*>(cameras->GameCamera()))
            subscriptions_.push_back(camera->OnZoomChanged.Subscribe([this](float y) { OnCameraZoomChanged(y); }));
    mapIndexes = std::move(indexes);
    DisableDisabledPois();
}

void CityArea::OnDestroy() {
    self_.reset();
    subscriptions_.clear();
    Districts.clear();
}

std::shared_ptr<CityArea> CityArea::SharedHandle() {
    // The empty deleter means this pointer never destroys the area, so holding a copy does not
    // prolong its life. Keeping it in self_ lets all callers share one count.
    if (!self_) self_ = std::shared_ptr<CityArea>(this, [](CityArea*) {});
    return self_;
}

// The event is static and outlives a single area, so listeners from an old scene have to be
// cleared apart from OnDestroy.
void CityArea::CleanStatic() { OnToggleMergedScenes.Clear(); }

// --- district queries

std::vector<District*> CityArea::LandDistricts() const {
    std::vector<District*> out;
    for (const auto& h : Districts)
        if (auto* d = h.Get()) out.push_back(d);
    return out;
}

std::vector<District*> CityArea::GetAllDistricts() const {
    std::vector<District*> out = LandDistricts();
    for (const auto& h : WaterDistricts)
        if (auto* d = h.Get()) out.push_back(d);
    return out;
}

District* CityArea::GetDistrictForPoint(engine::Vector2 p) const {
    // Land districts alone are asked, in list order, so where two overlap the earlier one wins; a
    // point on open water gives null.
    for (District* d : LandDistricts())
        if (Contains(*d, p)) return d;
    return nullptr;
}

WaterDistrict* CityArea::GetWaterDistrictForPoint(engine::Vector2 p) const {
    for (const auto& h : WaterDistricts)
        if (auto* d = h.Get(); d && Contains(*d, p)) return d;
    return nullptr;
}

District* CityArea::GetDistrictForRoad(const NavConnection* road) const {
    if (!road || !road->districtId) return nullptr;
    return GetDistrictForId(*road->districtId);
}

District* CityArea::GetDistrictForId(std::int64_t id) const {
    for (District* d : LandDistricts())
        if (d->DistrictBounds && d->DistrictBounds->id == id) return d;
    return nullptr;
}

District* CityArea::GetAreaByName(const std::string& name) const {
    // Land districts come before water districts in this list, so a land district wins when both
    // bear the name.
    for (District* d : GetAllDistricts())
        if (d->DistrictName() == name) return d;
    return nullptr;
}

std::vector<std::string> CityArea::GetAreasNames() const {
    std::vector<std::string> out;
    for (District* d : LandDistricts()) out.push_back(d->DistrictName());
    return out;
}

std::vector<std::int64_t> CityArea::GetDistrictID() const {
    std::vector<std::int64_t> out;
    for (District* d : LandDistricts()) out.push_back(d->Id());
    return out;
}

engine::Vector2 CityArea::MapCenterPoint() const {
    std::vector<Polygon::Ptr> polygons;
    for (District* d : LandDistricts())
        if (d->SelectionArea) polygons.push_back(d->SelectionArea);
    return Geometry::CentroidOfPolygons(polygons);
}

std::string CityArea::GetDirectionBaseOnPosition(engine::Vector3 position, bool includeCenter) const {
    // The centre is a plane vector, hence c.y is subtracted from the world z in the next step.
    const engine::Vector2 c = MapCenterPoint();
    const float dx = position.x - c.x, dz = position.z - c.y;
    // The central zone's radius is a third of the centre's distance from the origin. With the
    // centre at (3000, 4000) that is 5000 / 3, about 1667, so a point 500 east and 200 north of it
    // is "center", or "east" when includeCenter is off.
    if (includeCenter && std::hypot(dx, dz) < std::hypot(c.x, c.y) / 3) return "center";
    // The larger offset decides. Equal offsets fall through to north or south, and a point exactly
    // on the centre comes out as "south" when the centre is not asked for.
    if (std::fabs(dx) > std::fabs(dz)) return dx > 0 ? "east" : "west";
    return dz > 0 ? "north" : "south";
}

int CityArea::CareerPoints() {
    int sum = 0;
    for (District* d : LandDistricts()) sum += d->CareerPoints();
    // The first sum is kept for the life of the area. Later calls add up again just to compare,
    // and a different sum is logged while the first is still returned.
    if (!careerPoints) careerPoints = sum;
    else if (*careerPoints != sum) engine::Log::Error("shoud not hapend");
    return *careerPoints;
}

bool CityArea::HasWater() const { return WaterArea && WaterArea->IsValid(); }

// --- point-of-interest queries

std::vector<District*> CityArea::ListingType(PoiType type) const {
    std::vector<District*> out;
    for (District* d : GetAllDistricts())
        if (d->ListsPoiType(type)) out.push_back(d);
    return out;
}

std::vector<District*> CityArea::ByCentroidDistance(std::vector<District*> candidates, engine::Vector3 from) const {
    // A district without a selection area is measured as if it lay at the origin. The height of
    // the start point adds the same amount to every key, so it does not affect the order.
    auto key = [&](District* d) {
        const engine::Vector2 c = d->SelectionArea ? d->SelectionArea->centroid() : engine::Vector2{};
        return Sqr({c.x, 0, c.y}, from);
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](District* a, District* b) { return key(a) < key(b); });
    return candidates;
}

std::optional<Location> CityArea::GetPoiOfType(PoiType type) {
    auto candidates = ListingType(type);
    // The random pick below needs at least one candidate, so an empty list has to leave here.
    if (candidates.empty()) {
        engine::Log::Warning("No POI of type in CityArea: " + std::string(ToString(type)));
        return std::nullopt;
    }
    return ListExtensions::RandomElement(candidates)->GetPoiOfType(type);
}

std::optional<Location> CityArea::GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from,
                                                                       float distance) {
    auto candidates = ListingType(type);
    // Nearest district first, so the loop can stop at the first one that knows a place; districts
    // at equal distance keep their list order.
    std::stable_sort(candidates.begin(), candidates.end(), [&](District* a, District* b) {
        return Sqr(a->CenterPoint, from) < Sqr(b->CenterPoint, from);
    });
    for (District* d : candidates)
        if (auto found = Known(d->GetPoiOfTypeWithDistanceFromPosition(type, from, distance))) return found;
    return std::nullopt;
}

std::optional<Location> CityArea::GetPoiOfTypeAwayFromUnits(PoiType type, float minRange,
                                                            const std::vector<IMapUnit*>& units,
                                                            const std::vector<IMapIncident*>& incidents) {
    auto candidates = ListingType(type);
    if (candidates.empty()) {
        engine::Log::Warning("No POI of type in CityArea: " + std::string(ToString(type)));
        return std::nullopt;
    }
    return ListExtensions::RandomElement(candidates)->GetPoiOfTypeAwayFromUnitsAndIncydents(type, minRange, units,
                                                                                            incidents);
}

std::vector<std::shared_ptr<IObjectOnMap>> CityArea::GetPoisOfType(PoiType type) const {
    std::vector<std::shared_ptr<IObjectOnMap>> out;
    for (District* d : LandDistricts())
        if (auto p = d->POI())
            if (const PoiObjects* list = p->GetPoisOfType(type)) out.insert(out.end(), list->begin(), list->end());
    return out;
}

std::optional<Location> CityArea::GetNextStation(PoiType type) {
    std::vector<District*> candidates;
    for (District* d : LandDistricts())
        if (d->POI() && d->POI()->HasPoiOfType(type)) candidates.push_back(d);
    if (candidates.empty()) return std::nullopt;
    return ListExtensions::RandomElement(candidates)->GetNextStation(type);
}

engine::Routine CityArea::GetClosestPoiOfType(PoiType type, engine::Vector3 startingPoint,
                                              std::shared_ptr<ClosestPoiResponse> result) {
    const auto listing = ListingType(type);
    // The district around the start point is asked first. If it finds nothing, the second pass
    // goes through all listing districts by distance, this one included.
    for (District* d : listing)
        if (Contains(*d, Plane(startingPoint))) {
            co_yield d->GetClosestPoiOfType(type, startingPoint, result, SearchType::BY_ROADS_AND_DISTANCE, {});
            break;
        }
    if (result->HasValue()) co_return;
    const auto candidates = ByCentroidDistance(listing, startingPoint);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Districts are destroyed with the scene; a search that outlives one skips it.
        engine::Handle<District> district(candidates[i]);
        if (!district.Get()) continue;
        // Road searches are limited to the five nearest districts, i = 0 to 4; from the sixth on
        // plain distance is used.
        const SearchType search = i < 5 ? SearchType::BY_ROADS_AND_DISTANCE : SearchType::ONLY_BY_DISTANCE;
        co_yield district.Get()->GetClosestPoiOfType(type, startingPoint, result, search, {});
        if (result->HasValue()) co_return;
    }
}

std::optional<Location> CityArea::GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 startingPoint) {
    const auto listing = ListingType(type);
    // When a listing district contains the point, its answer is final, even if that is nothing.
    // Otherwise the district with the nearest centroid is asked, and no further one.
    for (District* d : listing)
        if (Contains(*d, Plane(startingPoint))) return Known(d->GetClosestPoiOfTypeByDistance(type, startingPoint));
    const auto ordered = ByCentroidDistance(listing, startingPoint);
    if (ordered.empty()) return std::nullopt;
    return Known(ordered.front()->GetClosestPoiOfTypeByDistance(type, startingPoint));
}

std::shared_ptr<NavConnection> CityArea::GetClosestRoad(engine::Vector3 position) const {
    District* d = GetDistrictForPoint(Plane(position));
    return d && d->POI() ? d->POI()->GetClosestRoad(position) : nullptr;
}

bool CityArea::IsPointMyStation(engine::Vector3 point, const ICityUnit& unit) const {
    std::optional<engine::Vector3> station;
    // Water units are matched to the nearest port of the water district around the point, other
    // units to the nearest place of their own type. The city's spawn points step in for a land
    // unit when the point lies outside every land district.
    if (unit.IsWaterUnit()) {
        WaterDistrict* water = GetWaterDistrictForPoint(Plane(point));
        if (!water || !water->polygons || !water->polygons->WaterPOI) return false;
        float best = std::numeric_limits<float>::max();
        for (const auto& port : water->polygons->WaterPOI->ports)
            if (port && Sqr(port->GetPoint(), point) < best) {
                best = Sqr(port->GetPoint(), point);
                station = port->GetPoint();
            }
    } else {
        PoiInfo answer = PoiInfo::UNKNOWN;
        if (District* d = GetDistrictForPoint(Plane(point)); d && d->POI())
            answer = d->POI()->GetClosestPoiOfTypeByDistance(unit.GetPoiType(), point);
        else if (!GetDistrictForPoint(Plane(point)) && spawnPoints)
            answer = spawnPoints->GetClosestPoiOfTypeByDistance(unit.GetPoiType(), point);
        if (!answer.unknown) station = answer.position;
    }
    // The limit is a squared distance, so a point counts as the station within about 0.32 units:
    // an offset of 0.3 gives 0.09 and passes, 0.4 gives 0.16 and does not.
    return station && Sqr(*station, point) < 0.1f;
}

// --- spawn points

PoiInfo CityArea::GetFarthestSpawnpointOfType(PoiType type, engine::Vector3 point) const {
    return spawnPoints ? spawnPoints->GetFarthestPoiOfType(type, point) : PoiInfo::UNKNOWN;
}

PoiInfo CityArea::GetClosestSpawnpointOfType(PoiType type, engine::Vector3 point) const {
    return spawnPoints ? spawnPoints->GetClosestPoiOfTypeByDistance(type, point) : PoiInfo::UNKNOWN;
}

PoiInfo CityArea::GetSpawnpointOfType(PoiType type) {
    return spawnPoints ? spawnPoints->GetPoiOfType(type) : PoiInfo::UNKNOWN;
}

engine::Routine CityArea::GetClosestSpawnPointOfType(PoiType type, engine::Vector3 startingPoint,
                                                     std::shared_ptr<ClosestPoiResponse> result) {
    // Each search has its own response so that the second cannot overwrite the first before the
    // two are compared.
    auto typed = std::make_shared<ClosestPoiResponse>();
    auto border = std::make_shared<ClosestPoiResponse>();
    auto points = spawnPoints;  // kept alive across frames
    if (points) {
        // A request for a border road is served by the second search alone, and a request for a
        // port never falls back to a border road.
        if (type != PoiType::BORDER_ROAD)
            co_yield points->GetClosestPoiOfType(type, startingPoint, typed, SearchType::ONLY_BY_ROADS, {}, false);
        if (type != PoiType::PORT)
            co_yield points->GetClosestPoiOfType(PoiType::BORDER_ROAD, startingPoint, border, SearchType::ONLY_BY_ROADS,
                                                 {}, false);
    }
    const auto& a = typed->responseObject;
    const auto& b = border->responseObject;
    if (a && b) {
        const float da = engine::Vector3::Distance(*a, startingPoint), db = engine::Vector3::Distance(*b, startingPoint);
        // A point of the wanted type is preferred until it is three times as far as the border
        // road: with the road at 100, one at 250 is taken, but at 300 the road wins.
        result->Set(da < 3 * db ? a : b);
    } else if (a) {
        result->Set(a);
    } else if (b) {
        result->Set(b);
    } else {
        result->Set(std::nullopt);
    }
}

std::optional<engine::Vector3> CityArea::GetClosestWaterSpawnPoint(engine::Vector3 target) const {
    for (const auto& h : WaterDistricts) {
        auto* d = h.Get();
        // The first water district whose water contains the target settles the answer, even when
        // it has no point to offer.
        if (!d || !d->polygons || !d->polygons->Water || !d->polygons->Water->ContainsPoint(Plane(target))) continue;
        std::optional<engine::Vector3> best;
        auto consider = [&](engine::Vector3 p) {
            if (!best || Sqr(p, target) < Sqr(*best, target)) best = p;
        };
        for (const auto& p : d->polygons->ReinforcementPoints) consider(p);
        // Ports are considered only when the district has no reinforcement points, however near a
        // port may be.
        if (!best && d->polygons->WaterPOI)
            for (const auto& port : d->polygons->WaterPOI->ports)
                if (port) consider(port->GetPoint());
        return best;
    }
    return std::nullopt;
}

bool CityArea::HasTargetWaterSpawnPoint(engine::Vector3 target) const {
    // Tests the water polygons alone, so GetClosestWaterSpawnPoint can still be empty where this
    // is true, if the district has neither reinforcement points nor ports.
    for (const auto& h : WaterDistricts)
        if (auto* d = h.Get(); d && d->polygons && d->polygons->Water && d->polygons->Water->ContainsPoint(Plane(target)))
            return true;
    return false;
}

// --- changes of points

void CityArea::AddPoi(std::shared_ptr<IObjectOnMap> objectOnMap, PoiType type) {
    if (!objectOnMap) return;
    // An object outside all land districts is not added anywhere, and the caller is not told.
    if (District* d = GetDistrictForPoint(Plane(objectOnMap->GetPoint()))) d->AddPoi(std::move(objectOnMap), type, true);
}

std::shared_ptr<IObjectOnMap> CityArea::DeletePoi(PoiType type, engine::Vector3 position) {
    District* d = GetDistrictForPoint(Plane(position));
    auto removed = d ? d->DeletePoi(type, position) : nullptr;
    // A removed hospital must not come back with the next full-hospital
    // change; AddPoi lists it again.
    if (removed && type == PoiType::HOSPITAL)
        if (auto it = allHospitals_.find(d); it != allHospitals_.end()) std::erase(it->second, removed);
    return removed;
}

void CityArea::OrderStationsByDistance() {
    for (District* d : LandDistricts())
        if (d->POI()) d->POI()->OrderStationsByDistance();
}

engine::Routine CityArea::AddNavConnectionsToPois(std::vector<std::shared_ptr<NavConnection>> navConnections) {
    const engine::FrameBudget budget;
    for (District* d : LandDistricts()) {
        // The map root's stop flag is looked at before each district, so a shutdown leaves the
        // remaining ones unassigned.
        if (MapRootThreads::END_THREADS) break;
        std::vector<std::shared_ptr<NavConnection>> own;
        for (const auto& c : navConnections)
            if (c && c->districtId && *c->districtId == d->Id()) own.push_back(c);
        d->AssignNavConnectionToPoi(own);
    }
    if (budget.Spent()) co_yield nullptr;
}

// --- merged incident markers

float CityArea::MergeHeight() const {
    const auto& geometry = DevSection<CityGeometryConfig>();
    // The height grows with the quad size. With merging switched off the factor is 2000, so a quad
    // size of 100 puts the limit at 200000.
    return (geometry.sceneMergeEnabled ? geometry.mergedScenesHeightFactor : 2000.0f) * quadSize;
}

void CityArea::OnCameraZoomChanged(float camY) {
    ICityDuty& d = Duty();
    // Outside a duty, or in the management view, markers are never merged; if they still are, they
    // are split and the route lines shown again.
    if (!d.InDuty() || d.ManagementViewOnly()) {
        if (scenesMerged) ToggleMergedScenes(false, true);
        return;
    }
    const float height = MergeHeight();
    if (scenesMerged) {
        // A camera exactly at the limit counts as below it, in line with the strict comparison
        // that merges.
        if (camY <= height) {
            ToggleMergedScenes(false, true);
            return;
        }
        // Already merged with the lines hidden means nothing is left to do. If something has shown
        // the lines again meanwhile, the code goes on and merges once more, which hides them.
        if (!d.RouteLinesShown()) return;
    }
    if (camY > height) ToggleMergedScenes(true, false);
}

void CityArea::ToggleMergedScenes(bool showMerged, bool showLines) {
    ICityDuty& d = Duty();
    // Leaves before scenesMerged changes, so without a route line holder the state stays as it was
    // and a later zoom can try again.
    if (!d.HasRouteLines()) return;
    scenesMerged = showMerged;
    for (District* district : GetAllDistricts()) district->ToggleMergedScenes(showMerged);
    d.ShowRouteLines(showLines);
    // Sent last, so listeners find the districts, the route lines and scenesMerged already
    // switched.
    OnToggleMergedScenes.Invoke(showMerged);
}

std::shared_ptr<WeatherForecast> CityArea::GetNewWeather(int month, bool isDay) const {
    return weatherForecastGenerator ? weatherForecastGenerator->Generate(month, isDay) : nullptr;
}

std::shared_ptr<WeatherForecast> CityArea::GetNewWeather(const ScriptedWeather& scriptedWeather, int month) const {
    if (!weatherForecastGenerator) return nullptr;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Without level data the forecast is made for daytime, since the night flag counts only when
    // there is a level to read it from.
    return weatherForecastGenerator->Generate(scriptedWeather, month, !(game && game->isNight));
}
