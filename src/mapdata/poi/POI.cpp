/*
 * Keeps a table from point kind to a list of map objects and answers searches on it. Filling goes
 * through ProcessPoi or AddPoi, which can thin out close points; most searches pick an object and
 * turn it into a PoiInfo. Stations added during play also get a marker in the scene. Every
 * provider enters itself in a locked static list, through which CleanStatic empties them all; the
 * position mapper and the pathfinder are shared by all providers.
 */
#include "mapdata/poi/POI.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/collections/ListExtensions.h"
#include "foundation/random/ListShuffle.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/maths/Vector3Extensions.h"
#include "mapdata/roads/ClosestPoint.h"
#include "mapdata/tiles/CityData.h"

const PoiInfo PoiInfo::UNKNOWN = [] {
    PoiInfo info;
    info.unknown = true;
    return info;
}();

// The road is set only when the object is a NavConnection; for anything else the cast leaves it
// null. A null object gives UNKNOWN, so callers can pass on a failed pick unchecked.
PoiInfo PoiInfo::For(const std::shared_ptr<IObjectOnMap>& object) {
    if (!object) return UNKNOWN;
    PoiInfo info;
    info.position = object->GetPoint();
    info.road = std::dynamic_pointer_cast<NavConnection>(object);
    info.address = object->GetAddress();
    return info;
}

namespace {
const CityGeometryConfig& Geometry() { return DevSection<CityGeometryConfig>(); }
const OptimizationConfig& Optimization() { return DevSection<OptimizationConfig>(); }

// Providers are made on the city builder's worker threads, so the list of all
// providers is locked.
std::mutex& AllMutex() {
    static std::mutex m;
    return m;
}
std::vector<POI*>& AllList() {
    // Holds plain pointers and owns nothing; the constructor and destructor keep it in step with
    // the living providers.
    static std::vector<POI*> list;
    return list;
}
// Atomic, so counts from several threads are not lost.
std::atomic<int> nearestAddressCalls{0};
std::mutex& ServicesMutex() {
    static std::mutex m;
    return m;
}
// Hands out a reference to the slot itself, so callers hold ServicesMutex while they use it.
std::shared_ptr<IPosMapper>& Mapper() {
    static std::shared_ptr<IPosMapper> mapper;
    return mapper;
}
engine::Pathfinder*& PathfinderSlot() {
    static engine::Pathfinder* pathfinder = nullptr;
    return pathfinder;
}

// Squared distance, which saves the root. It may only be compared with squared limits: a range of
// 3 is tested as 9.
float Sqr(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude(); }
float Dist(engine::Vector3 a, engine::Vector3 b) { return (a - b).Magnitude(); }

// Whether an object has a street address, without making one: a road makes a
// new house number each time it is asked.
bool HasAddress(IObjectOnMap& object) {
    if (auto* route = dynamic_cast<OsmRoute*>(&object)) return !route->StreetName().empty();
    return !object.GetAddress().empty();
}


}  // namespace

float POI::TALL_BUILDING_HEIGHT_M() { return Geometry().tallBuildingHeight; }
float POI::POI_ICON_SCALE() { return Geometry().poiIconScale; }
float POI::POI_MIN_DISTANCE_SCALE() { return Geometry().poiMinDistanceScale; }

POI::POI(std::shared_ptr<CityData> cityData, float quad) : data(std::move(cityData)), quadSize(quad), rng(IncidentsConfig::OwnDrawSeed()) {
    std::lock_guard lock(AllMutex());
    AllList().push_back(this);
}

POI::~POI() {
    std::lock_guard lock(AllMutex());
    std::erase(AllList(), this);
}

// Returns a copy, so the lock is not held while the caller walks the list. The pointers are good
// only as long as their providers live.
std::vector<POI*> POI::AllPOI() {
    std::lock_guard lock(AllMutex());
    return AllList();
}

void POI::CleanStatic() {
    engine::Log::Info("CleanStatic");
    std::vector<POI*> all;
    {
        std::lock_guard lock(AllMutex());
        // The list is swapped out under the lock and cleaned after its release. The mutex is not
        // recursive, so a provider made or destroyed during the cleaning could otherwise block on
        // it. The providers themselves live on, and their destructors then find nothing to erase.
        all.swap(AllList());
    }
    for (POI* p : all) p->CleanStaticLocal();
}

void POI::CleanStaticLocal() {
    data.reset();
    typeToArrayMap.Clear();
    // Tells a released table from one that is merely empty; HasPoiOfType logs an error for the
    // first.
    tableReleased_ = true;
    quadTreeRoad.reset();
    quadTreeBuilding.reset();
}

int POI::countGetNearestAddress1() { return nearestAddressCalls.load(); }

void POI::ResetCountGetNearestAddress1() { nearestAddressCalls = 0; }

void POI::SetPositionMapper(std::shared_ptr<IPosMapper> mapper) {
    std::lock_guard lock(ServicesMutex());
    Mapper() = std::move(mapper);
}
// Gives a shared copy, so the mapper stays alive for the caller even if another one is set
// meanwhile.
std::shared_ptr<IPosMapper> POI::PositionMapper() {
    std::lock_guard lock(ServicesMutex());
    return Mapper();
}
void POI::SetPathfinder(engine::Pathfinder* pathfinder) { PathfinderSlot() = pathfinder; }

// For kinds that ought to be present: a miss is logged as an error. Where absence is normal the
// code calls Find directly.
const PoiObjects* POI::Entry(PoiType type) const {
    if (const PoiObjects* found = typeToArrayMap.Find(type)) return found;
    engine::Log::Error("nice dictionary catch1 key=" + std::string(ToString(type)));
    engine::Log::Error("Key/ID Not Found: '" + std::string(ToString(type)) + "'");
    return nullptr;
}

// ---- filling -------------------------------------------------------------

PoiObjects POI::DeleteClosePois(PoiObjects objects) const {
    // An object is dropped when any later one lies nearer than the minimum, even if that later one
    // is dropped as well. With a minimum of 5 and points at 0, 4 and 8 on a line, 0 goes because
    // of 4, 4 goes because of 8, and only 8 stays. Null entries are dropped too.
    const float minDistance = quadSize * POI_MIN_DISTANCE_SCALE();
    std::vector<engine::Vector3> points(objects.size());
    std::unordered_map<const IObjectOnMap*, engine::Vector3> seen;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        // The position is asked once per object. One listed twice thus has the same point both
        // times, and with a minimum above zero only its last entry stays.
        auto [it, fresh] = seen.try_emplace(objects[i].get());
        if (fresh) it->second = objects[i]->GetPoint();
        points[i] = it->second;
    }
    PoiObjects kept;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        bool close = false;
        // Looks only at later entries, so the cost grows with the square of the list: 1000 objects
        // can need 499500 comparisons.
        for (std::size_t j = i + 1; j < objects.size() && !close; ++j)
            close = objects[j] && Dist(points[i], points[j]) < minDistance;
        // Moving the object out does no harm, as the remaining rounds read only later entries.
        if (!close) kept.push_back(std::move(objects[i]));
    }
    return kept;
}

void POI::ProcessPoi(const CityData& city, PoiType type, const std::string& typeName) {
    ProcessPoi(city, type, std::vector<std::string>{typeName});
}

void POI::ProcessPoi(const CityData& city, PoiType type, const std::vector<std::string>& typeNames) {
    PoiObjects matching;
    for (const auto& p : city.poi)
        if (p && std::find(typeNames.begin(), typeNames.end(), p->type) != typeNames.end()) matching.push_back(p);
    // Replaces any earlier list of the kind and stores one even when nothing matched, so the kind
    // then counts as present in the table.
    typeToArrayMap.Item(type, DeleteClosePois(std::move(matching)));
}

// Works on a copy and puts it back whole. With thinOut the new object, being last, survives, and
// older ones too near it are removed; without it the list only grows.
void POI::AddPoi(std::shared_ptr<IObjectOnMap> object, PoiType type, bool thinOut) {
    PoiObjects list;
    if (const PoiObjects* existing = typeToArrayMap.Find(type)) list = *existing;
    list.push_back(std::move(object));
    if (thinOut) list = DeleteClosePois(std::move(list));
    typeToArrayMap.Item(type, std::move(list));
}

// Removes the object nearest to the position, however far away it is, so callers should pass a
// position close to the one they mean. The district is told only after the table has changed.
std::shared_ptr<IObjectOnMap> POI::DeletePoi(engine::Vector3 position, PoiType type, IMapDistrict* district) {
    const PoiObjects* entry = Entry(type);
    if (!entry || entry->empty()) return nullptr;
    PoiObjects list = *entry;
    std::size_t best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        const float d = Sqr(list[i]->GetPoint(), position);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    auto removed = list[best];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(best));
    typeToArrayMap.Item(type, std::move(list));
    if (district) district->RemoveExistingPois(type);
    return removed;
}

// Gives every kind without points the first road as its single point, so searches of all kinds
// find something. Without roads nothing is filled. The cast from a running number needs the
// enumerators to be consecutive from 0.
void POI::FillAllPoisForTest() {
    const PoiObjects* roads = typeToArrayMap.Find(PoiType::ROAD);
    if (!roads || roads->empty()) return;
    const auto first = roads->front();
    for (int i = 0; i < kPoiTypeCount; ++i) {
        const auto type = static_cast<PoiType>(i);
        if (!HasPoiOfType(type)) typeToArrayMap.Item(type, PoiObjects{first});
    }
}

// ---- queries ---------------------------------------------------------------

bool POI::HasPoiOfType(PoiType type) const {
    if (tableReleased_) {
        engine::Log::Error("POI.cs HasPoiOfType typeToArrayMap is null why?");
        engine::Log::Error("POI.cs HasPoiOfType type=" + std::string(ToString(type)));
        return false;
    }
    const PoiObjects* found = typeToArrayMap.Find(type);
    return found && !found->empty();
}

const PoiObjects* POI::GetPoisOfType(PoiType type) const { return typeToArrayMap.Find(type); }

// Draws from the provider's own generator, so other users of the shared random do not disturb its
// sequence. The empty check must come first, since size() - 1 would wrap round to a huge number.
PoiInfo POI::GetPoiOfType(PoiType type) {
    const PoiObjects* list = typeToArrayMap.Find(type);
    if (!list || list->empty()) return PoiInfo::UNKNOWN;
    std::uniform_int_distribution<std::size_t> pick(0, list->size() - 1);
    return PoiInfo::For((*list)[pick(rng)]);
}

PoiInfo POI::GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from, float distance) {
    PoiObjects* list = typeToArrayMap.Find(type);
    if (!list || list->empty()) return PoiInfo::UNKNOWN;
    // Shuffles the stored list itself, not a copy, so the kind's order in the table changes with
    // each call. Code that relies on an index into the list, such as the station cursors, sees
    // other objects afterwards.
    ListShuffle::Shuffle(*list);
    const float k = Geometry().offsetInSearchingPoiWithDistanceFromAnotherPoi;
    for (const auto& object : *list) {
        if (!object) continue;
        const float d = Dist(object->GetPoint(), from);
        // The distance must lie strictly inside a band: with distance 5 and an offset of 1, a
        // point 4.5 away fits, and one exactly 6 away does not.
        if (distance - k < d && d < distance + k) return PoiInfo::For(object);
    }
    engine::Log::Warning("None poi met requirements");
    return PoiInfo::UNKNOWN;
}

PoiInfo POI::GetPoiAwayFromUnitsAndIncydents(PoiType type, const std::vector<IMapUnit*>& units,
                                             const std::vector<IMapIncident*>& incidents, float minDistance) {
    const PoiObjects* list = typeToArrayMap.Find(type);
    if (!list || list->empty()) return PoiInfo::UNKNOWN;
    // Reused from call to call to save allocations, and one per thread, so threads do not share
    // it. It must be cleared first, or units of an earlier call would count.
    thread_local std::vector<engine::Vector3> unitPositions;
    unitPositions.clear();
    for (const IMapUnit* unit : units)
        if (unit && unit->VehicleVisibility() == 1) unitPositions.push_back(unit->AttachedToNode());
    // Up to 20 objects are all tried. From 21 on, only ten random draws are, which bounds the cost
    // but can miss a point that is far enough away.
    const auto picked = list->size() < 21 ? GetPoiInMinRange(*list, unitPositions, minDistance)
                                          : GetPoiInMinRange(*list, unitPositions, minDistance, 10);
    if (!picked) return PoiInfo::UNKNOWN;
    PoiInfo info = PoiInfo::For(picked);
    info.position = ChangePositionIfThereIsIncidentAlready(info.position, incidents, 0.02f, 0.08f);
    return info;
}

// Returns a random object at least minRange from every given point. If none is far enough, the one
// whose nearest point is farthest is taken. With no points at all, the first non-null object of
// the list is the answer, without a shuffle.
std::shared_ptr<IObjectOnMap> POI::GetPoiInMinRange(const PoiObjects& objects, const std::vector<engine::Vector3>& points,
                                                    float minRange) {
    if (points.empty()) return GetFarthestPoiFromArray(objects, points);
    thread_local PoiObjects listHelp;
    // A copy is shuffled, so the caller's list keeps its order.
    listHelp.assign(objects.begin(), objects.end());
    ListShuffle::Shuffle(listHelp);
    const float rangeSqr = minRange * minRange;
    for (const auto& object : listHelp) {
        if (!object) continue;
        const engine::Vector3 p = object->GetPoint();
        const bool farEnough = std::all_of(points.begin(), points.end(),
                                           [&](engine::Vector3 u) { return Sqr(p, u) >= rangeSqr; });
        if (farEnough) {
            // Copied out before the clear, because object refers into the very list being emptied.
            // The clear lets go of the shared objects, which the per-thread list would otherwise
            // keep alive until its next use.
            auto found = object;
            listHelp.clear();
            return found;
        }
    }
    listHelp.clear();
    return GetFarthestPoiFromArray(objects, points);
}

std::shared_ptr<IObjectOnMap> POI::GetPoiInMinRange(const PoiObjects& objects, const std::vector<engine::Vector3>& points,
                                                    float minRange, int objectsToDraw) {
    if (objects.empty()) return nullptr;
    PoiObjects drawn;
    drawn.reserve(static_cast<std::size_t>(std::max(0, objectsToDraw)));
    // Draws with repetition, so the ten may hold the same object more than once.
    for (int i = 0; i < objectsToDraw; ++i) drawn.push_back(ListExtensions::RandomElement(objects));
    return GetPoiInMinRange(drawn, points, minRange);
}

// Scores each object by its nearest point and keeps the highest score. With points at distances 3
// and 10 from one object and 5 and 6 from another, the scores are 9 and 25, and the second wins.
// On equal scores the earlier object stays.
std::shared_ptr<IObjectOnMap> POI::GetFarthestPoiFromArray(const PoiObjects& objects,
                                                           const std::vector<engine::Vector3>& points) {
    std::shared_ptr<IObjectOnMap> best = objects.empty() ? nullptr : objects.front();
    float bestScore = 0;
    for (const auto& object : objects) {
        if (!object) continue;
        float score = std::numeric_limits<float>::max();
        const engine::Vector3 p = object->GetPoint();
        for (const auto& u : points) score = std::min(score, Sqr(p, u));
        if (score > bestScore) {
            bestScore = score;
            best = object;
        }
    }
    return best;
}

// Moves the position when an incident scene already lies on it, that is, within about 0.032 units,
// the root of 0.001. The first match decides, and the shifted position is not tested against the
// scenes again.
engine::Vector3 POI::ChangePositionIfThereIsIncidentAlready(engine::Vector3 position,
                                                           const std::vector<IMapIncident*>& incidents, float minimum,
                                                           float maximum) {
    for (const IMapIncident* incident : incidents) {
        if (!incident) continue;
        for (const auto& scene : incident->ScenePositions())
            if (Sqr(scene, position) < 0.001f) return Vector3Extensions::OffsetInRandomRangeXZ(position, minimum, maximum);
    }
    return position;
}

PoiInfo POI::GetPoiOfTypeAwayFromFlood(PoiType type, const IFloodGrid& flood) {
    const PoiObjects* list = typeToArrayMap.Find(type);
    if (!list || list->empty()) return PoiInfo::UNKNOWN;
    std::uniform_int_distribution<std::size_t> pick(0, list->size() - 1);
    auto chosen = (*list)[pick(rng)];
    // At most 20 new draws; the last pick is then returned whatever its cell, so a fully flooded
    // kind cannot hang the search.
    for (int i = 0; i < 20 && chosen && flood.IsFloodCell(chosen->GetPoint()); ++i) chosen = (*list)[pick(rng)];
    return PoiInfo::For(chosen);
}

namespace {
// The first object of least key (the first of equals), or none.
template <class Key>
std::shared_ptr<IObjectOnMap> FirstBest(const PoiObjects& list, Key key, bool greatest) {
    std::shared_ptr<IObjectOnMap> best;
    float bestKey = 0;
    for (const auto& object : list) {
        if (!object) continue;
        const float k = key(*object);
        // The first non-null object is taken without a comparison, so the starting key of 0 plays
        // no part. The comparisons are strict, which keeps the earlier of equals.
        if (!best || (greatest ? k > bestKey : k < bestKey)) {
            best = object;
            bestKey = k;
        }
    }
    return best;
}
}  // namespace

PoiInfo POI::GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 point) const {
    const PoiObjects* list = typeToArrayMap.Find(type);
    if (!list || list->empty()) return PoiInfo::UNKNOWN;
    return PoiInfo::For(FirstBest(*list, [&](IObjectOnMap& o) { return Dist(o.GetPoint(), point); }, false));
}

PoiInfo POI::GetFarthestPoiOfType(PoiType type, engine::Vector3 point) const {
    const PoiObjects* list = typeToArrayMap.Find(type);
    if (!list || list->empty()) return PoiInfo::UNKNOWN;
    return PoiInfo::For(FirstBest(*list, [&](IObjectOnMap& o) { return Dist(o.GetPoint(), point); }, true));
}

// The nearest object is chosen first and cast afterwards, so the result is null if that object is
// not a NavConnection.
std::shared_ptr<NavConnection> POI::GetClosestRoad(engine::Vector3 point) const {
    const PoiObjects* roads = typeToArrayMap.Find(PoiType::ROAD);
    if (!roads || roads->empty()) return nullptr;
    return std::dynamic_pointer_cast<NavConnection>(
        FirstBest(*roads, [&](IObjectOnMap& o) { return Dist(o.GetPoint(), point); }, false));
}

std::string POI::GetNearestAddress2(engine::Vector3 point, const PoiObjects* objects) {
    if (!objects) return {};
    std::shared_ptr<IObjectOnMap> best;
    float bestD = 0;
    for (const auto& object : *objects) {
        if (!object) continue;
        const float d = Sqr(object->GetPoint(), point);
        // The address is asked only of a nearer object: asking every one made
        // an event's first places cost a long frame on a whole city.
        if ((best && d >= bestD) || !HasAddress(*object)) continue;
        best = object;
        bestD = d;
    }
    // The address is asked once, of the winner alone, since for a road each request makes a new
    // house number.
    return best ? best->GetAddress() : std::string();
}

// Buildings have precedence at any distance: one with an address far off wins over a road next to
// the point. Roads are asked only when no building has an address; if they are missing too, Entry
// logs it and the result is empty.
std::string POI::GetNearestAddress1(engine::Vector3 point) {
    ++nearestAddressCalls;
    if (const PoiObjects* buildings = typeToArrayMap.Find(PoiType::BUILDING)) {
        std::string address = GetNearestAddress2(point, buildings);
        if (!address.empty()) return address;
    } else {
        engine::Log::Info("no poi buildings");
    }
    return GetNearestAddress2(point, Entry(PoiType::ROAD));
}

// The response is set only when a point was found; on every other way out it is left untouched.
// Depending on the search type, the list size and the settings, the search goes by straight
// distance or by the pathfinder, and only the pathfinder branch yields between steps.
engine::Routine POI::GetClosestPoiOfType(PoiType type, engine::Vector3 point, std::shared_ptr<ClosestPoiResponse> response,
                                         SearchType searchType, std::vector<IMapIncident*> incidents,
                                         bool withIncidents) {
    if (Optimization().GetClosestPoiOfTypeTurnOff) {
        engine::Log::Error("GetClosestPoiOfType");
        co_return;
    }
    const PoiObjects* list = typeToArrayMap.Find(type);
    if (!list || list->empty()) co_return;
    // A single point is the answer straight away, even if it is marked full, and it is not shifted
    // for incidents.
    if (list->size() == 1) {
        if (list->front()) response->Set(list->front()->GetPoint());
        co_return;
    }
    std::optional<engine::Vector3> result;
    // Route searches are limited to short lists: with BY_ROADS_AND_DISTANCE, 10 points still pass
    // on to the branches below, while 11 are settled by distance.
    const bool byDistance = searchType == SearchType::ONLY_BY_DISTANCE ||
                            (searchType == SearchType::BY_ROADS_AND_DISTANCE && list->size() > 10);
    if (byDistance) {
        auto best = FirstBest(*list,
                              [&](IObjectOnMap& o) {
                                  // A full object gets the largest key, so it is chosen only when
                                  // all are full, and then the first in the list wins.
                                  return o.GetMarkFull() ? std::numeric_limits<float>::max() : Sqr(o.GetPoint(), point);
                              },
                              false);
        if (best) result = best->GetPoint();
    } else if (Optimization().useGetPoiFast2) {
        if (type == PoiType::ROAD || type == PoiType::BUILDING) {
            result = GetNearestPositionFast(type, point);
        } else {
            if (list->size() > 10000) engine::Log::Error("Realy big this array POI.cs");
            auto best = FirstBest(*list, [&](IObjectOnMap& o) { return Dist(o.GetPoint(), point); }, false);
            if (best) result = best->GetPoint();
        }
    } else {
        // The positions are copied out here, so the search works on its own set while the routine
        // waits.
        std::vector<engine::Vector3> targets;
        for (const auto& o : *list)
            if (o) targets.push_back(o->GetPoint());
        auto search = std::make_shared<ClosestPoint>(point, std::move(targets), PathfinderSlot());
        search->SearchClosest();
        while (!search->Finished()) co_yield nullptr;
        const auto& best = search->BestPath();
        if (!best || best->vectorPath.empty()) {
            // No route to any of them: the nearest by straight distance stands in.
            engine::Log::Warning("No points found!");
            auto nearest = FirstBest(*list, [&](IObjectOnMap& o) { return Dist(o.GetPoint(), point); }, false);
            if (nearest) result = nearest->GetPoint();
        } else {
            // The answer is the end of the route, not the position of the object itself.
            result = best->vectorPath.back();
        }
    }
    if (result && withIncidents) result = ChangePositionIfThereIsIncidentAlready(*result, incidents, 0.05f, 0.1f);
    if (result) response->Set(*result);
}

bool POI::IsWaterPoi(PoiType type) {
    return type == PoiType::WATER_COAST || type == PoiType::WATER_DEEP || type == PoiType::WATER_SEA;
}

// ---- markers and stations ------------------------------------------------

engine::Handle<engine::GameObject> POI::SpawnPoi(engine::GameObject* parent, const std::string& markerTemplate,
                                                 const std::shared_ptr<IObjectOnMap>& object,
                                                 const std::string& iconName, bool sellable) {
    // The kind comes from the icon name alone. Names such as "fire_bg_mobile" are not recognised
    // and give NONE, which is why AddCustomPoi sets the kind on the marker again.
    PoiType type = PoiType::NONE;
    if (iconName == "i_firestation") type = PoiType::FIRE_STATION;
    else if (iconName == "i_station") type = PoiType::POLICE_STATION;
    else if (iconName == "i_hospital") type = PoiType::HOSPITAL;
    engine::Handle<engine::GameObject> marker =
        SpawnMarker(parent, markerTemplate, object, type, iconName, sellable, quadSize);
    if (marker.Get() && iconName == "i_hospital") dictionaryHospital[object.get()] = marker;
    return marker;
}

engine::Handle<engine::GameObject> POI::SpawnMarker(engine::GameObject* parent, const std::string& markerTemplate,
                                                    const std::shared_ptr<IObjectOnMap>& object, PoiType type,
                                                    const std::string& iconName, bool sellable, float quadSize) {
    // A null object gives an empty handle, which callers test through Get().
    if (!object) return {};
    engine::Handle<engine::GameObject> marker;
    // Without a registered template the marker is a plain object the marker
    // services dress; only a registered one is spawned.
    if (TemplateDatabase* db = TemplateDatabase::instance(); db && db->Exists(markerTemplate))
        marker = db->Spawn(markerTemplate);
    if (!marker.Get()) marker = engine::GameObject::Create(markerTemplate);
    engine::GameObject* go = marker.Get();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetPosition(object->GetPoint());
    go->name = object->GetName();
    const float scale = quadSize * POI_ICON_SCALE();
    go->transform()->SetLocalScale({scale, scale, scale});
    auto& services = PoiMarkerServices::Current();
    services.SetPoiType(*go, type, object);
    const bool station = type == PoiType::FIRE_STATION || type == PoiType::POLICE_STATION || type == PoiType::HOSPITAL;
    // Only the three station kinds get a second sprite; for others it is an empty string.
    services.SetSprite(*go, "Graphics/Icons/POIs/" + iconName, station ? "Graphics/Icons/POIs/i_station_dead" : "");
    if (!sellable) services.DestroySellButton(*go);
    return marker;
}

namespace {
// Throws before anything has been made or removed, so a refused call leaves the table and the
// scene unchanged.
void CheckStationType(PoiType type, const char* function) {
    if (type != PoiType::HOSPITAL && type != PoiType::POLICE_STATION && type != PoiType::FIRE_STATION)
        throw std::out_of_range(std::string("poiType: Function ") + function +
                                " can only add HOSPITAL/POLICE_STATION/FIRE_STATION");
}
}  // namespace

// Anything that is neither fire nor hospital comes out as police. AddCustomPoi rules out other
// kinds beforehand with CheckStationType.
std::string POI::PoiTypeToName(PoiType type) {
    if (type == PoiType::FIRE_STATION) return FIRE;
    if (type == PoiType::HOSPITAL) return MEDIC;
    return POLICE;
}

std::string POI::PoiTypeToStationIcon(PoiType type) {
    if (type == PoiType::FIRE_STATION) return "fire_bg_mobile";
    if (type == PoiType::HOSPITAL) return "medic_bg_mobile";
    return "police_bg_mobile";
}

// Makes the station, then its marker, then the table entry, and last informs the district. AddPoi
// thins out, so an older station of the kind that is too near gives way to the new one. If no
// marker comes about, the station is still added.
std::shared_ptr<OsmPOI> POI::AddCustomPoi(engine::Vector3 worldPosition, PoiType type, IMapDistrict* district) {
    CheckStationType(type, "AddCustomPoi");
    auto poi = std::make_shared<OsmPOI>();
    poi->type = PoiTypeToName(type);
    poi->isBuilding = false;
    // The id is derived from the position, so the same spot gives the same id again: x 12.5 and z
    // 3 give -2999987.5, cut to -2999987.
    poi->id = static_cast<std::int64_t>(worldPosition.x - 1000000.0 * worldPosition.z);
    poi->worldCoordinates = {worldPosition};
    // Without a mapper x and y stay empty, and the station has only its world coordinates.
    if (auto mapper = PositionMapper()) {
        const engine::Vector2 m = mapper->ToWorldSpace(worldPosition);
        poi->x = {m.x};
        poi->y = {m.y};
    }
    auto marker = SpawnPoi(parentObject.Get(), "Models/POIBase", poi, PoiTypeToStationIcon(type), true);
    if (engine::GameObject* go = marker.Get()) {
        auto& services = PoiMarkerServices::Current();
        services.AllowSelectionOutline(*go);
        const char* sprite = type == PoiType::FIRE_STATION     ? "Graphics/Icons/POIs/fire_bg"
                             : type == PoiType::POLICE_STATION ? "Graphics/Icons/POIs/police_bg"
                                                               : "Graphics/Icons/POIs/medic_bg";
        services.SetSprite(*go, sprite, "Graphics/Icons/POIs/i_station_dead");
        services.SetPoiType(*go, type, poi);
        poi->poiObject = marker;
    }
    AddPoi(poi, type, true);
    if (district) district->AddExistingPois(type);
    return poi;
}

// Takes the nearest station of the kind, whether it was added during play or came with the map
// data.
std::shared_ptr<IObjectOnMap> POI::RemoveCustomPoi(engine::Vector3 worldPosition, PoiType type, IMapDistrict* district) {
    CheckStationType(type, "RemoveCustomPoi");
    return DeletePoi(worldPosition, type, district);
}

// The record is returned at once, but the station enters the table only when the deployment calls
// back, so searches do not find it before then. The record just points to the unit and this
// provider and owns neither.
std::shared_ptr<DeployedUnitInfo> POI::AddNewPoiFromUnit(IMapUnit& unit, PoiType type) {
    auto record = std::make_shared<DeployedUnitInfo>();
    auto poi = std::make_shared<OsmPOI>();
    poi->type = PoiTypeToName(type);
    poi->isBuilding = false;
    poi->worldCoordinates = {unit.WorldPosition()};
    record->poi = poi;
    record->unit = &unit;
    record->poiProvider = this;
    record->type = type;
    record->marker =
        SpawnPoi(parentObject.Get(), "Models/POIDeployed", poi, PoiTypeToStationIcon(type), false);
    // The callback holds the station weakly: if everything else has let go of it by then, nothing
    // is added. It also uses this provider, which must therefore outlive the deployment.
    std::weak_ptr<OsmPOI> weakPoi = poi;
    auto onDeployed = [this, weakPoi, type] {
        if (auto p = weakPoi.lock()) AddPoi(p, type, true);
    };
    if (engine::GameObject* go = record->marker.Get())
        PoiMarkerServices::Current().StartDeployment(*go, onDeployed, type, &unit);
    else
        onDeployed();
    return record;
}

// Finds the station by identity, not by position, so a neighbour of the same kind is never removed
// in its place. If the deployment has not finished, the station is not in the list yet and only
// the marker is destroyed. Failures, a null record among them, are logged and do not reach the
// caller.
void POI::RemoveDeployedPOI(const std::shared_ptr<DeployedUnitInfo>& record) {
    try {
        if (!record) throw std::invalid_argument("no deployed station record");
        if (PoiObjects* list = typeToArrayMap.Find(record->type))
            std::erase_if(*list, [&](const std::shared_ptr<IObjectOnMap>& o) { return o == record->poi; });
        if (record->marker.Get()) engine::Destroy(record->marker);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("failed to remove deployed poi ") + e.what());
    }
}

// ---- marker services ------------------------------------------------------

