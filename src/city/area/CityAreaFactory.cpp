#include "city/area/CityAreaFactory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "app/Config.h"
#include "app/GameStateServices.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/Math2d.h"
#include "foundation/PseudoRandom.h"
#include "citybuilder/geometry/Geometry.h"
#include "mapdata/DistrictBounds.h"
#include "mapdata/Navigation.h"
#include "model/LevelData.h"
#include "model/LevelDataHelper.h"

namespace {

using Clock = std::chrono::steady_clock;

bool Stopped() { return MapRootThreads::END_THREADS.load(); }

long long ElapsedMs(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

engine::Vector2 Plane(engine::Vector3 p) { return {p.x, p.z}; }

template <class S>
std::vector<std::shared_ptr<S>> WithCoordinates(const std::vector<std::shared_ptr<S>>& list) {
    std::vector<std::shared_ptr<S>> out;
    out.reserve(list.size());
    for (const auto& s : list)
        if (s && !s->worldCoordinates.empty()) out.push_back(s);
    return out;
}

template <class S>
void MoveWholeArray(std::vector<std::shared_ptr<S>>& from, std::vector<std::shared_ptr<S>>& to) {
    for (auto& s : from) {
        if (s) to.push_back(s);
        s.reset();
    }
}

// Moves the records whose centre lies in the polygon (bounding box first).
template <class S>
void MoveArrayRows(std::vector<std::shared_ptr<S>>& from, std::vector<std::shared_ptr<S>>& to, const Polygon& area) {
    const engine::Rect b = area.bounds();
    std::vector<std::shared_ptr<S>> left;
    left.reserve(from.size());
    for (auto& s : from) {
        if (!s) continue;
        const engine::Vector2 p = Plane(s->GetPoint());
        if (p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height && area.ContainsPoint(p))
            to.push_back(s);
        else
            left.push_back(s);
    }
    from = std::move(left);
}

}  // namespace

CityAreaFactory::CityAreaFactory() { quadSize = static_cast<float>(Config::instance().devConfig.cityGeometry.quadSize); }

CityAreaFactory::~CityAreaFactory() {
    if (worker_.joinable()) worker_.join();
}

engine::Routine CityAreaFactory::CreateCityArea(engine::Transform* parent, std::shared_ptr<DistrictsData> districtsData,
                                                int width, int height, std::shared_ptr<TerrabindMaterials> materials,
                                                std::vector<std::shared_ptr<CityData>> tiles,
                                                std::shared_ptr<engine::RoutineResponse<engine::Handle<CityArea>>> response,
                                                std::shared_ptr<SpawnedPois> spawned, bool /*previews*/) {
    w = width;
    h = height;
    spawnedPois = std::move(spawned);
    randomState_ = static_cast<std::uint64_t>(Config::instance().devConfig.cityGeometry.daughterPoiSeed);
    auto go = engine::GameObject::Create("cityArea", parent);
    cityArea_ = engine::Handle<CityArea>(go->AddComponent<CityArea>());
    co_yield Init(districtsData, width, height, materials);
    if (Stopped()) co_return;
    co_yield AssignPoisToDistricts(std::move(tiles));
    if (Stopped()) co_return;

    // Stations: the police stations, hospitals and fire stations of every district.
    std::vector<engine::Vector3> stations;
    for (const char* kind : {"police", "hospital", "fire_station"})
        for (auto& d : districts)
            for (auto& p : d->Pois)
                if (p && p->type == kind) stations.push_back(p->GetPoint());
    AddRoadConnectionsToStations(stations);

    std::vector<District*> kept;
    std::vector<District*> schools;
    for (auto& d : districts) {
        District* district = d->District();
        if (!district) continue;
        district->Init(d->DistrictBounds(), d->renderedPolygonObject.Get(), d->GetCenterPoint(), d->SelectionArea);
        kept.push_back(district);
        if (std::any_of(d->Pois.begin(), d->Pois.end(), [](auto& p) { return p && p->type == "school"; }))
            schools.push_back(district);
    }
    CityArea* area = cityArea_.Get();
    if (!area) co_return;
    area->Init(countryIncidents, climate, kept, mapIndexes);

    if (schools.empty()) {
        engine::Log::Warning("No district has a school; the daughter school is not placed");
    } else if (auto index = DaughterSchoolIndex(static_cast<int>(schools.size()))) {
        engine::Log::Info("Daughter school in district " + schools[static_cast<std::size_t>(*index)]->DistrictName());
    }
    if (response) response->Set(cityArea_);
}

std::optional<int> CityAreaFactory::DaughterSchoolIndex(int count) {
    if (count <= 0) return std::nullopt;
    PseudoRandom random(static_cast<std::int64_t>(randomState_.value_or(
        static_cast<std::uint64_t>(Config::instance().devConfig.cityGeometry.daughterPoiSeed))));
    const int drawn = std::min(static_cast<int>(random.nextFloat() * static_cast<float>(count)), count - 1);
    auto game = LevelDataHelper::GetLevelData();
    if (!game || !game->campaignData) return drawn;
    auto& stored = game->campaignData->daughterSchoolDistrict;
    if (!stored) stored = MakeNullable<NullableInt>(drawn);
    if (stored->value < 0 || stored->value >= count) {
        // Kept as it is: the city may have had more school districts when it was saved.
        engine::Log::Warning("The saved daughter-school district " + std::to_string(stored->value) +
                             " is not below the " + std::to_string(count) +
                             " school districts; the daughter school is not placed");
        return std::nullopt;
    }
    return stored->value;
}

engine::Routine CityAreaFactory::Init(std::shared_ptr<DistrictsData> districtsData, int width, int height,
                                      std::shared_ptr<TerrabindMaterials> materials) {
    const auto started = Clock::now();
    districts.clear();
    countryIncidents.clear();
    w = width;
    h = height;
    if (!districtsData) {
        defaultArea = true;
        const float q = quadSize;
        auto record = std::make_shared<DistrictBounds>();
        record->name = "default";
        OsmPolygon ring;
        ring.worldCoordinates = {{-q, 0, q},
                                 {q * static_cast<float>(w + 1), 0, q},
                                 {q * static_cast<float>(w + 1), 0, -q * static_cast<float>(h + 1)},
                                 {-q, 0, -q * static_cast<float>(h + 1)}};
        record->bounds.push_back(std::move(ring));
        co_yield SpawnDistrict(record, materials);
    } else {
        defaultArea = districtsData->fake;
        climate = districtsData->climate;
        countryIncidents = districtsData->countryIncidents;
        const double budget = Config::instance().devConfig.cityGeometry.generationFrameTime;
        auto lastBreak = Clock::now();
        for (const auto& record : districtsData->Districts()) {
            co_yield SpawnDistrict(record, materials);
            if (std::chrono::duration<double>(Clock::now() - lastBreak).count() > budget) {
                co_yield nullptr;
                lastBreak = Clock::now();
            }
        }
    }
    engine::Log::Info("Creating playable area took " + std::to_string(ElapsedMs(started)) + " ms");
}

engine::Routine CityAreaFactory::SpawnDistrict(std::shared_ptr<DistrictBounds> record,
                                               std::shared_ptr<TerrabindMaterials> materials) {
    CityArea* area = cityArea_.Get();
    auto factory = std::make_unique<Factory>(record, materials, area ? area->transform() : nullptr, TestMode);
    Factory& made = *factory;
    districts.push_back(std::move(factory));
    co_yield made.Init(record, materials);
}

engine::Routine CityAreaFactory::AssignPoisToDistricts(std::vector<std::shared_ptr<CityData>> tiles) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    worker_ = std::thread([this, done, tiles = std::move(tiles)]() mutable {
        try {
            AssignPoisToDistrictsThread(std::move(tiles));
        } catch (...) {
            otherThreadException = std::current_exception();
        }
        done->store(true);
    });
    while (!done->load()) co_yield engine::WaitForSecondsRealtime(0.1f);
    worker_.join();
    if (otherThreadException) {
        try {
            std::rethrow_exception(otherThreadException);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            throw;
        }
    }
}

void CityAreaFactory::AssignPoisToDistrictsThread(std::vector<std::shared_ptr<CityData>> tiles) {
    {
        const auto started = Clock::now();
        const float q = quadSize;
        for (const auto& tile : tiles) {
            if (Stopped()) return;
            if (!tile) continue;
            RemoveDuplicates(*tile);
            if (defaultArea) {
                if (!districts.empty()) MoveWholeCityDataToDistrict(*tile, *districts.front());
                continue;
            }
            if (tile->intersectingAreas.empty()) continue;
            const float x = static_cast<float>(tile->localX), y = static_cast<float>(tile->localY);
            auto square = Polygon::PolygonWithPoints(
                {{q * x, -q * y}, {q * (x + 1), -q * y}, {q * (x + 1), -q * (y + 1)}, {q * x, -q * (y + 1)}});
            std::vector<Factory*> hits;
            for (auto& d : districts)
                if (d->DistrictBounds() && std::find(tile->intersectingAreas.begin(), tile->intersectingAreas.end(),
                                                     d->DistrictBounds()->id) != tile->intersectingAreas.end())
                    hits.push_back(d.get());
            if (hits.size() == 1 && hits.front()->SelectionArea &&
                Geometry::IsPolygonContainsPolygon(*hits.front()->SelectionArea, *square))
                MoveWholeCityDataToDistrict(*tile, *hits.front());
            else
                for (Factory* d : hits) MoveCityDataToDistrict(*tile, *d);
        }
        engine::Log::Info("CityData to Areas migration took " + std::to_string(ElapsedMs(started)) + " ms");
        remaining = MergeRemnainingPois(tiles);
        if (Stopped()) return;
        SetRoadGraph(*remaining);
        if (Stopped()) return;
        CreateBorderRoads(*remaining);
    }
}

void CityAreaFactory::RemoveDuplicates(CityData& tile) {
    tile.buildings = WithCoordinates(tile.buildings);
    tile.poi = WithCoordinates(tile.poi);
    tile.highways = WithCoordinates(tile.highways);
}

void CityAreaFactory::MoveWholeCityDataToDistrict(CityData& tile, Factory& district) {
    MoveWholeArray(tile.buildings, district.Buildings);
    MoveWholeArray(tile.poi, district.Pois);
    MoveWholeArray(tile.highways, district.Highways);
}

void CityAreaFactory::MoveCityDataToDistrict(CityData& tile, Factory& district) {
    if (!district.SelectionArea) return;
    MoveArrayRows(tile.buildings, district.Buildings, *district.SelectionArea);
    MoveArrayRows(tile.poi, district.Pois, *district.SelectionArea);
    MoveArrayRows(tile.highways, district.Highways, *district.SelectionArea);
}

std::shared_ptr<CityData> CityAreaFactory::MergeRemnainingPois(const std::vector<std::shared_ptr<CityData>>& tiles) {
    auto out = std::make_shared<CityData>();
    std::unordered_set<std::int64_t> roadIds;
    std::vector<std::shared_ptr<OsmPOI>> pois;
    for (const auto& tile : tiles) {
        if (!tile) continue;
        for (const auto& p : tile->poi)
            if (p && std::none_of(pois.begin(), pois.end(), [&](const auto& o) { return *o == *p; })) pois.push_back(p);
        for (const auto& r : tile->highways)
            if (r && roadIds.insert(r->id).second) out->highways.push_back(r);
    }
    out->poi = std::move(pois);
    return out;
}

void CityAreaFactory::SetRoadGraph(CityData& rest) {
    for (std::size_t i = districts.size(); i-- > 0;)
        if (districts[i]->Highways.empty()) districts.erase(districts.begin() + static_cast<std::ptrdiff_t>(i));
    roadGraph_.clear();
    mapIndexes.clear();
    if (districts.empty()) {
        // No district has a road: an empty road graph, which the map root
        // refuses as a city with too few roads.
        rest.poi.clear();
        rest.highways.clear();
        return;
    }
    RouteList all;
    std::unordered_set<std::int64_t> seen;
    auto add = [&](const std::shared_ptr<OsmRoute>& r) {
        if (r && seen.insert(r->id).second) all.push_back(r);
    };
    for (auto& d : districts) {
        RouteList dropped = d->SetMaxConnectedSubgraph();
        for (auto& r : d->Highways) add(r);
        for (auto& r : dropped) add(r);
    }
    RouteList outside;
    for (auto& r : rest.highways)
        if (r && r->roadClass > 0) outside.push_back(r);
    rest.highways = outside;
    for (auto& r : outside) add(r);

    // Road networks: roads joined through shared nodes to some district's first road.
    UnionSet sets = Navigation::GetUnionSet(all);
    std::unordered_map<const OsmRoute*, UnionFindNode*> nodeOf;
    for (std::size_t i = 0; i < all.size() && i < sets.nodes.size(); ++i) nodeOf[all[i].get()] = sets.nodes[i].get();
    std::vector<UnionFindNode*> roots;
    std::vector<UnionFindNode*> districtRoot;
    for (auto& d : districts) {
        UnionFindNode* root = nodeOf.count(d->FirstNode().get()) ? nodeOf[d->FirstNode().get()]->Find() : nullptr;
        districtRoot.push_back(root);
        if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    std::unordered_map<UnionFindNode*, RoadIndex> networkIndex;
    for (auto& r : all) {
        auto it = nodeOf.find(r.get());
        if (it == nodeOf.end()) continue;
        UnionFindNode* root = it->second->Find();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) continue;
        roadGraph_.push_back(r);
        const std::int32_t key = Math2d::GetPlaneIndex(r->GetPoint());
        mapIndexes[key].push_back(r);
        networkIndex[root][key].push_back(r);
    }
    for (std::size_t i = 0; i < districts.size(); ++i) districts[i]->RemoveUnconnectedPois(networkIndex[districtRoot[i]]);
    RemoveUnconnectedPois(rest);
}

void CityAreaFactory::RemoveUnconnectedPois(CityData& rest) {
    auto connected = [&](const auto& s) { return s && mapIndexes.count(Math2d::GetPlaneIndex(s->GetPoint())); };
    std::erase_if(rest.poi, [&](const auto& p) { return !connected(p); });
    std::erase_if(rest.highways, [&](const auto& r) { return !connected(r); });
}

void CityAreaFactory::CreateBorderRoads(CityData& rest) {
    const float q = quadSize;
    std::vector<std::shared_ptr<OsmPOI>> border;
    const float step = q / BORDER_ROADS_PER_QUAD;
    const float right = q * static_cast<float>(w), bottom = -q * static_cast<float>(h);
    for (int i = 0;; ++i) {
        const float x = step * static_cast<float>(i);
        if (x > right) break;
        CreateBorderRoadPoi({x, 0, 0}, border);
        CreateBorderRoadPoi({x, 0, bottom}, border);
    }
    // The side edges start one default tile down, a fixed value.
    if (q * static_cast<float>(h) > 4)
        for (int i = 0;; ++i) {
            const float z = -4 - step * static_cast<float>(i);
            if (!(z > bottom)) break;
            CreateBorderRoadPoi({0, 0, z}, border);
            CreateBorderRoadPoi({right, 0, z}, border);
        }
    rest.poi.insert(rest.poi.end(), border.begin(), border.end());
}

void CityAreaFactory::CreateBorderRoadPoi(engine::Vector3 position, std::vector<std::shared_ptr<OsmPOI>>& list) const {
    auto it = mapIndexes.find(Math2d::GetPlaneIndex(position));
    if (it == mapIndexes.end() || it->second.empty()) return;
    if (std::none_of(it->second.begin(), it->second.end(), [](const auto& r) { return r && r->roadClass >= 0; })) return;
    const auto& first = it->second.front();
    if (!first || first->worldCoordinates.empty()) return;
    auto p = std::make_shared<OsmPOI>();
    p->type = "border_road";
    p->isBuilding = false;
    p->id = static_cast<std::int64_t>(std::trunc(static_cast<double>(position.x) - 1000000.0 * position.z));
    p->worldCoordinates = {first->worldCoordinates.front()};
    list.push_back(std::move(p));
}

void CityAreaFactory::AddRoadConnectionsToStations(const std::vector<engine::Vector3>& stations) {
    std::vector<std::shared_ptr<OsmRoute>> list = roadGraph_;
    std::unordered_set<std::int64_t> used;
    for (const auto& r : roadGraph_) used.insert(r->source);
    std::int64_t counter = 1;
    for (const engine::Vector3& station : stations) {
        auto it = mapIndexes.find(Math2d::GetPlaneIndex(station));
        if (it == mapIndexes.end() || it->second.empty()) continue;
        auto road = GetClosestRoute(it->second, station);
        if (!road || road->worldCoordinates.empty()) continue;
        while (used.count(counter)) ++counter;
        used.insert(counter);
        auto link = std::make_shared<OsmRoute>();
        link->source = counter;
        const float toFirst = engine::Vector3::Distance(road->worldCoordinates.front(), station);
        const float toLast = engine::Vector3::Distance(road->worldCoordinates.back(), station);
        link->target = toFirst < toLast ? road->source : road->target;
        link->roadClass = -1;
        link->worldCoordinates = {station};
        link->districtId = road->districtId;
        list.push_back(std::move(link));
    }
    roadGraph_ = std::move(list);
}

std::shared_ptr<OsmRoute> CityAreaFactory::GetClosestRoute(const std::vector<std::shared_ptr<OsmRoute>>& roads,
                                                           engine::Vector3 position) {
    if (roads.empty()) return nullptr;
    std::shared_ptr<OsmRoute> best = roads.front();
    float bestDistance = engine::Vector3::Distance(best->GetPoint(), position);
    for (std::size_t i = 1; i < roads.size(); ++i) {
        const auto& r = roads[i];
        if (!r || r->roadClass < 0 || r->worldCoordinates.empty()) continue;
        const float d = std::min(engine::Vector3::Distance(r->worldCoordinates.front(), position),
                                 engine::Vector3::Distance(r->worldCoordinates.back(), position));
        if (d < bestDistance) {
            best = r;
            bestDistance = d;
        }
    }
    return best;
}
