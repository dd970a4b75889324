/*
 * Builds the city area of a map from district outlines and tile records. CreateCityArea drives it:
 * Init makes a district factory per record, a worker thread shares buildings, points and roads out
 * to them, and the resumed routine then sets up the scene side and hands over the area. Records
 * outside the districts feed the outside spawn points, together with points made along the map
 * border. The worker and the routine share the members without a lock, which works because the
 * routine waits for the worker before going on. The index of connected roads by plane cell is
 * filled on the worker and read by the later steps.
 */
#include "city/area/CityAreaFactory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/state/GameStateServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/IncidentsOverrides.h"
#include "citybuilder/builder/WorldCoordinatesCreator.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "foundation/maths/Math2d.h"
#include "foundation/random/PseudoRandom.h"
#include "citybuilder/geometry/Geometry.h"
#include "mapdata/poi/AdditionalPOISpawner.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/roads/FloodFillGroup.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/poi/SpawnedPois.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

using Clock = std::chrono::steady_clock;

// Read by both the routine and the worker between their longer steps, so that a shutdown ends the
// build early with the members only partly filled.
bool Stopped() { return MapRootThreads::END_THREADS.load(); }

long long ElapsedMs(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// The result's y holds the world z, so the rectangles and polygons compared with it have their
// height along z.
engine::Vector2 Plane(engine::Vector3 p) { return {p.x, p.z}; }

template <class S>
std::vector<std::shared_ptr<S>> WithCoordinates(const std::vector<std::shared_ptr<S>>& list) {
    std::vector<std::shared_ptr<S>> out;
    out.reserve(list.size());
    for (const auto& s : list)
        if (s && !s->worldCoordinates.empty()) out.push_back(s);
    return out;
}

// Empties the slots of the source but keeps its length, so whoever reads the tile afterwards has
// to skip null entries, as MergeRemnainingPois does.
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
    // The box test is half open: a centre exactly on the far x or z side is rejected before the
    // costlier polygon test is asked.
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
    // Only the records that were not taken stay in the tile, in their old order. A second district
    // working on the same tile therefore can't receive a record twice.
    from = std::move(left);
}

// A district factory as the road networks and the added stations see it.
class FillDistrict : public IFloodFillDistrict {
public:
    // Holds a plain reference, so the factory must outlive the adapter. SetRoadGraph makes the
    // adapters after it has erased the roadless districts.
    explicit FillDistrict(CityAreaFactory::Factory& factory) : factory(factory) {}
    DistrictBounds& Bounds() override { return *factory.DistrictBounds(); }
    const RouteList& Highways() const override { return factory.Highways; }
    POI* Poi() override { return factory.poi.get(); }
    CityAreaFactory::Factory& factory;
};

}  // namespace

CityAreaFactory::CityAreaFactory() { quadSize = static_cast<float>(DevSection<CityGeometryConfig>().quadSize); }

CityAreaFactory::~CityAreaFactory() {
    // A thread that is still joinable when destroyed terminates the program, and the worker uses
    // this object's members, so destruction waits for it to end.
    if (worker_.joinable()) worker_.join();
}

// The response is set only at the very end; a shutdown, or an area that was destroyed meanwhile,
// ends the routine without setting it.
engine::Routine CityAreaFactory::CreateCityArea(engine::Transform* parent, std::shared_ptr<DistrictsData> districtsData,
                                                int width, int height, std::shared_ptr<TerrabindMaterials> materials,
                                                std::vector<std::shared_ptr<CityData>> tiles,
                                                std::shared_ptr<engine::RoutineResponse<engine::Handle<CityArea>>> response,
                                                std::shared_ptr<SpawnedPois> spawned, bool previews) {
    w = width;
    h = height;
    spawnedPois = std::move(spawned);
    randomState_ = static_cast<std::uint64_t>(DevSection<CityGeometryConfig>().daughterPoiSeed);
    auto go = engine::GameObject::Create("cityArea", parent);
    cityArea_ = engine::Handle<CityArea>(go->AddComponent<CityArea>());
    co_yield Init(districtsData, width, height, materials);
    if (Stopped()) co_return;
    co_yield AssignPoisToDistricts(std::move(tiles));
    if (Stopped()) co_return;

    // The worker has been joined by now. The stations must exist before InitDistrict and Init,
    // because this call also links them into the road graph.
    SpawnPois();
    std::vector<District*> kept;
    for (auto& d : districts) {
        d->InitDistrict();
        // InitDistrict may leave a factory without a district; such a factory stays in the list
        // but its district is not passed to the area.
        if (District* district = d->District()) kept.push_back(district);
    }
    if (previews) InitPreviews();
    // Has to come before the area's Init, which receives the incident lists as they stand at that
    // moment.
    OverrideCountryIncidents(districtsData.get());
    CityArea* area = cityArea_.Get();
    if (!area) co_return;
    area->spawnPoints = spawnPoints;
    area->Init(countryIncidents, climate, kept, mapIndexes);

    std::vector<District*> schools;
    for (District* d : kept)
        if (std::find(d->existingPois.begin(), d->existingPois.end(), PoiType::SCHOOL) != d->existingPois.end())
            schools.push_back(d);
    // Needs the districts made by InitDistrict, since each facility is added together with its
    // district. The sorting of stations below comes last so that it also covers what is added
    // here.
    AddFacilitiesSpawnedPois();
    if (schools.empty())
        engine::Log::Warning("No district has a school; the daughter school is not placed");
    else if (auto index = DaughterSchoolIndex(static_cast<int>(schools.size())))
        schools[static_cast<std::size_t>(*index)]->AddDaughterSchoolPoi();
    for (District* d : kept) d->OrderStationsByDistance();
    if (response) response->Set(cityArea_);
}

// One temporary camera serves all districts and is destroyed after the last preview, so framing
// must not be used beyond this method.
void CityAreaFactory::InitPreviews() {
    engine::GameObject* camera = District::CreatePreviewCamera();
    const engine::Camera& framing = *camera->GetComponent<engine::CameraComponent>()->camera;
    for (auto& d : districts) d->InitPreviewTexture(framing);
    District::DestroyPreviewCamera(camera);
}

// Gives the position in the list of school districts, not a district id. The first draw is stored
// in the campaign, so later loads of that campaign keep the same school even if the seed changes.
// Without campaign data the draw is returned and stored nowhere.
std::optional<int> CityAreaFactory::DaughterSchoolIndex(int count) {
    if (count <= 0) return std::nullopt;
    // The generator is made anew on each call from the seed, so the same seed and count draw the
    // same index. The configured seed stands in when CreateCityArea has not set one.
    PseudoRandom random(static_cast<std::int64_t>(randomState_.value_or(
        static_cast<std::uint64_t>(DevSection<CityGeometryConfig>().daughterPoiSeed))));
    // With 3 districts a draw of 0.5 gives 1.5, cut to 1. The upper limit of count - 1 catches a
    // product that reaches count, for instance by float rounding.
    const int drawn = std::min(static_cast<int>(random.nextFloat() * static_cast<float>(count)), count - 1);
    auto game = LevelDataHelper::GetLevelData();
    if (!game || !game->campaignData) return drawn;
    auto& stored = game->campaignData->daughterSchoolDistrict;
    if (!stored) stored = MakeNullable<NullableInt>(drawn);
    // A saved 4 with only 3 school districts ends here with no index, and the caller then places
    // no school.
    if (stored->value < 0 || stored->value >= count) {
        // Kept as it is: the city may have had more school districts when it was saved.
        engine::Log::Warning("The saved daughter-school district " + std::to_string(stored->value) +
                             " is not below the " + std::to_string(count) +
                             " school districts; the daughter school is not placed");
        return std::nullopt;
    }
    return stored->value;
}

// Without districts data a single district covering the whole map is made, so that the later steps
// work the same way in both cases.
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
        // The ring reaches one tile beyond the map on each side. With q = 4, w = 2 and h = 3 the
        // map spans x 0 to 8 and z 0 to -12, and the ring x -4 to 12 and z 4 to -16.
        ring.worldCoordinates = {{-q, 0, q},
                                 {q * static_cast<float>(w + 1), 0, q},
                                 {q * static_cast<float>(w + 1), 0, -q * static_cast<float>(h + 1)},
                                 {-q, 0, -q * static_cast<float>(h + 1)}};
        record->bounds.push_back(std::move(ring));
        co_yield SpawnDistrict(record, materials);
    } else {
        // Marked as fake, the data takes the same short path as a missing one: whole tiles go to
        // the first district without any polygon test.
        defaultArea = districtsData->fake;
        climate = districtsData->climate;
        countryIncidents = districtsData->countryIncidents;
        engine::FrameBudget budget(DevSection<CityGeometryConfig>().generationFrameTime);
        for (const auto& record : districtsData->Districts()) {
            co_yield SpawnDistrict(record, materials);
            // Gives up the rest of the frame once the time budget is used, so a city with many
            // districts is spread over several frames.
            if (budget.Spent()) {
                co_yield nullptr;
                budget.Restart();
            }
        }
    }
    engine::Log::Info("Creating playable area took " + std::to_string(ElapsedMs(started)) + " ms");
}

engine::Routine CityAreaFactory::SpawnDistrict(std::shared_ptr<DistrictBounds> record,
                                               std::shared_ptr<TerrabindMaterials> materials) {
    CityArea* area = cityArea_.Get();
    auto factory = std::make_unique<Factory>(record, materials, area ? area->transform() : nullptr, TestMode);
    // The reference stays valid after the move into the list, because only the owning pointer
    // moves and the factory itself stays where it is. The list must not drop it while its Init is
    // running.
    Factory& made = *factory;
    districts.push_back(std::move(factory));
    co_yield made.Init(record, materials);
}

engine::Routine CityAreaFactory::AssignPoisToDistricts(std::vector<std::shared_ptr<CityData>> tiles) {
    // Shared between the thread and the waiting routine, so the flag lives on even if one of them
    // is gone first.
    auto done = std::make_shared<std::atomic<bool>>(false);
    worker_ = std::thread([this, done, tiles = std::move(tiles)]() mutable {
        try {
            AssignPoisToDistrictsThread(std::move(tiles));
        } catch (...) {
            // An exception leaving a thread function would terminate the program. It is kept
            // instead and thrown again in the routine, and the flag is still set, without which
            // the wait would never end.
            otherThreadException = std::current_exception();
        }
        done->store(true);
    });
    // The area is ready in the first frame after the worker, not at a fixed
    // real-time tick.
    co_yield engine::WaitForWorker(done);
    // The flag is set as the thread's last step, so this join is short. It also makes the members
    // written by the worker visible here and must precede the look at the stored exception.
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

// Runs on the worker. The order matters: tiles to districts, then the road graph that fills
// mapIndexes, then the border points that look roads up in it, and the outside spawn points last,
// once the remaining points are complete.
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
            // The records of a tile that meets no district stay where they are and are picked up
            // by MergeRemnainingPois.
            if (tile->intersectingAreas.empty()) continue;
            const float x = static_cast<float>(tile->localX), y = static_cast<float>(tile->localY);
            // Rows run towards negative z. With q = 4 the tile at x 2, y 1 covers x 8 to 12 and z
            // -4 to -8.
            auto square = Polygon::PolygonWithPoints(
                {{q * x, -q * y}, {q * (x + 1), -q * y}, {q * (x + 1), -q * (y + 1)}, {q * x, -q * (y + 1)}});
            std::vector<Factory*> hits;
            for (auto& d : districts)
                if (d->DistrictBounds() && std::find(tile->intersectingAreas.begin(), tile->intersectingAreas.end(),
                                                     d->DistrictBounds()->id) != tile->intersectingAreas.end())
                    hits.push_back(d.get());
            // The whole tile may be handed over only if a single district meets it and encloses
            // its square. Otherwise each record is tested by its centre, and one that lies in two
            // polygons goes to the district earlier in the list.
            if (hits.size() == 1 && hits.front()->SelectionArea &&
                Geometry::IsPolygonContainsPolygon(*hits.front()->SelectionArea, *square))
                MoveWholeCityDataToDistrict(*tile, *hits.front());
            else
                for (Factory* d : hits) MoveCityDataToDistrict(*tile, *d);
        }
        engine::Log::Info("CityData to Areas migration took " + std::to_string(ElapsedMs(started)) + " ms");
        remaining = MergeRemnainingPois(tiles);
        if (Stopped()) return;
        // A null group means no district has a road, and the search for missing stations below is
        // then skipped.
        FloodFillGroup* group = SetRoadGraph(*remaining);
        if (Stopped()) return;
        CreateBorderRoads(*remaining);
        for (auto& d : districts) d->SetPois(quadSize);
        AddSpawnedPois();
        // A city without saved added points still gets its missing stations;
        // they are then recorded nowhere.
        if (!spawnedPois) spawnedPois = std::make_shared<SpawnedPois>();
        if (group) AdditionalPOISpawner(group, spawnedPois.get()).SpawnIfNeeded();
        spawnPoints = std::make_shared<SpawnPoints>(remaining, quadSize);
        spawnPoints->Init(0);
    }
}

// Drops null records and those without coordinates; equal records are kept here. The moves that
// follow ask each record for its point and so rely on this having run first.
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

// A district without a selection polygon takes nothing, and the records stay available to the
// other districts.
void CityAreaFactory::MoveCityDataToDistrict(CityData& tile, Factory& district) {
    if (!district.SelectionArea) return;
    MoveArrayRows(tile.buildings, district.Buildings, *district.SelectionArea);
    MoveArrayRows(tile.poi, district.Pois, *district.SelectionArea);
    MoveArrayRows(tile.highways, district.Highways, *district.SelectionArea);
}

// Collects what the districts left over. Points are compared by value and roads by id, and the
// first one met is kept, so a road listed by two neighbouring tiles appears once. Leftover
// buildings are not carried over.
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

// Joins district and outside roads into networks and keeps the result as road graph and cell
// index. Districts without roads are erased here for good, so no later step sees them.
FloodFillGroup* CityAreaFactory::SetRoadGraph(CityData& rest) {
    // Walks backwards because an erase shifts only the entries behind it, which have been visited
    // already.
    for (std::size_t i = districts.size(); i-- > 0;)
        if (districts[i]->Highways.empty()) districts.erase(districts.begin() + static_cast<std::ptrdiff_t>(i));
    roadGraph_.clear();
    mapIndexes.clear();
    floodFillGroup_.reset();
    fillDistricts_.clear();
    if (districts.empty()) {
        // No district has a road: no network can be rooted; an empty road
        // graph, which the map root refuses as a city with too few roads.
        rest.poi.clear();
        rest.highways.clear();
        return nullptr;
    }
    RouteList all;
    std::unordered_set<std::int64_t> seen;
    auto add = [&](const std::shared_ptr<OsmRoute>& r) {
        if (r && seen.insert(r->id).second) all.push_back(r);
    };
    for (auto& d : districts) {
        // Roads cut off inside their district are not lost: they are offered to the whole network
        // too, as they may connect through roads outside. Kept roads are added first, so they win
        // when an id repeats.
        RouteList dropped = d->SetMaxConnectedSubgraph();
        for (auto& r : d->Highways) add(r);
        for (auto& r : dropped) add(r);
    }
    if (!rest.highways.empty()) {
        RouteList outside;
        // Roads of class 0 and below are left out beyond the districts, both from the network and
        // from the remaining data.
        for (auto& r : rest.highways)
            if (r && r->roadClass > 0) outside.push_back(r);
        rest.highways = outside;
        for (auto& r : outside) add(r);
    }
    std::vector<IFloodFillDistrict*> order;
    for (auto& d : districts) {
        // The group works with plain pointers to these adapters, so they are stored in a member
        // that lives as long as the group. The order of the list follows the districts, and the
        // first one is the root.
        fillDistricts_.push_back(std::make_unique<FillDistrict>(*d));
        order.push_back(fillDistricts_.back().get());
    }
    floodFillGroup_ = std::make_unique<FloodFillGroup>(std::move(all), order.front());
    floodFillGroup_->Init(order);
    roadGraph_ = floodFillGroup_->GetAllRoads();
    RemoveUnconnectedPois(rest, *floodFillGroup_);
    return floodFillGroup_.get();
}

// Fills the index for the whole city and one per network. A district is checked against its own
// network only, since a road of another network in the same cell can't be reached from it.
void CityAreaFactory::RemoveUnconnectedPois(CityData& rest, FloodFillGroup& group) {
    mapIndexes.clear();
    for (auto& fill : group.FloodFills) {
        RoadIndex own;
        for (const auto& r : fill.MaxConnectedGraph) {
            if (!r) continue;
            const std::int32_t key = Math2d::GetPlaneIndex(r->GetPoint());
            mapIndexes[key].push_back(r);
            own[key].push_back(r);
        }
        for (IFloodFillDistrict* d : fill.Districts)
            if (auto* district = dynamic_cast<FillDistrict*>(d)) district->factory.RemoveUnconnectedPois(own);
    }
    // Connected means that the record's plane cell holds a road of some network; the distance
    // within the cell is not looked at.
    auto connected = [&](const auto& s) { return s && mapIndexes.count(Math2d::GetPlaneIndex(s->GetPoint())); };
    std::erase_if(rest.poi, [&](const auto& p) { return !connected(p); });
    std::erase_if(rest.highways, [&](const auto& r) { return !connected(r); });
}

// Probes the four map edges at even steps and adds a point wherever a connected road lies in the
// probed cell. The points are appended after the unconnected ones were removed, so they don't pass
// through that filter.
void CityAreaFactory::CreateBorderRoads(CityData& rest) {
    const float q = quadSize;
    std::vector<std::shared_ptr<OsmPOI>> border;
    const float step = q / BORDER_ROADS_PER_QUAD;
    const float right = q * static_cast<float>(w), bottom = -q * static_cast<float>(h);
    // Each position is computed from the counter instead of being summed up, so rounding errors
    // don't grow along the edge. The top and bottom edges include both corners.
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
            // Stops short of the bottom edge, whose corners the first loop has already probed.
            if (!(z > bottom)) break;
            CreateBorderRoadPoi({0, 0, z}, border);
            CreateBorderRoadPoi({right, 0, z}, border);
        }
    rest.poi.insert(rest.poi.end(), border.begin(), border.end());
}

void CityAreaFactory::CreateBorderRoadPoi(engine::Vector3 position, std::vector<std::shared_ptr<OsmPOI>>& list) const {
    auto it = mapIndexes.find(Math2d::GetPlaneIndex(position));
    if (it == mapIndexes.end() || it->second.empty()) return;
    // The cell must hold at least one road of class 0 or higher, but the point is placed on the
    // first road of the cell.
    if (std::none_of(it->second.begin(), it->second.end(), [](const auto& r) { return r && r->roadClass >= 0; })) return;
    const auto& first = it->second.front();
    if (!first || first->worldCoordinates.empty()) return;
    auto p = std::make_shared<OsmPOI>();
    p->type = "border_road";
    p->isBuilding = false;
    // The id is derived from the probed position, so it is the same on each load: x 8 and z -4
    // give 8 + 4000000 = 4000008.
    p->id = static_cast<std::int64_t>(std::trunc(static_cast<double>(position.x) - 1000000.0 * position.z));
    // The point sits on the road's first coordinate, not on the probed edge position, so several
    // probes in one cell give points at the same place with different ids.
    p->worldCoordinates = {first->worldCoordinates.front()};
    list.push_back(std::move(p));
}

// Puts the saved added points back into the districts they were recorded for. An entry whose
// district is not in the list, for instance one erased for having no roads, is passed over.
void CityAreaFactory::AddSpawnedPois() {
    if (!spawnedPois) return;
    for (const auto& entry : spawnedPois->pois) {
        if (!entry || !entry->poi) continue;
        for (auto& d : districts)
            if (d->DistrictBounds() && d->DistrictBounds()->id == entry->districtId) {
                if (d->poi) d->poi->AddPoi(entry->poi, static_cast<PoiType>(entry->poiType), true);
                break;
            }
    }
}

// Works like AddSpawnedPois but for the facilities, and on the routine after InitDistrict instead
// of on the worker, because it hands over the finished district.
void CityAreaFactory::AddFacilitiesSpawnedPois() {
    if (!spawnedPois) return;
    auto mapper = POI::PositionMapper();
    for (const auto& entry : spawnedPois->facilitiesPois) {
        if (!entry || !entry->poi) continue;
        for (auto& d : districts) {
            if (!d->DistrictBounds() || d->DistrictBounds()->id != entry->districtId) continue;
            OsmPOI& point = *entry->poi;
            // Placed again on this map; without a mapper (no map root) the stored place stays.
            if (mapper) {
                // The old coordinates are cleared before the new ones are made, and the centre is
                // reset afterwards, so that GetPoint below doesn't answer from the former place.
                point.worldCoordinates.clear();
                WorldCoordinatesCreator::createWorldCoordinates(point, 0, *mapper);
                point.ResetCenter();
            }
            if (d->poi && !point.worldCoordinates.empty())
                d->poi->AddCustomPoi(point.GetPoint(), static_cast<PoiType>(entry->poiType), d->District());
            break;
        }
    }
}

void CityAreaFactory::SpawnPois() {
    for (auto& d : districts) d->SpawnPois();
    if (spawnPoints)
        if (CityArea* area = cityArea_.Get()) spawnPoints->SpawnPois(area->gameObject());
    AddRoadConnectionsToStations();
}

// An override replaces a country's incident list as a whole. If the data names no country at all,
// the first area's country code is tried, so overrides still work for such a city.
void CityAreaFactory::OverrideCountryIncidents(const DistrictsData* districtsData) {
    const auto& overrides = IncidentsOverrides::Current().countryPopularities;
    for (auto& country : countryIncidents)
        if (auto it = overrides.find(country.isoCode); it != overrides.end()) country.incidents = it->second;
    if (overrides.empty() || !countryIncidents.empty() || !districtsData || districtsData->areas.empty() ||
        !districtsData->areas.front())
        return;
    const std::string& iso = districtsData->areas.front()->isoCode;
    if (auto it = overrides.find(iso); it != overrides.end()) {
        ::CountryIncidents added;
        added.isoCode = iso;
        added.incidents = it->second;
        countryIncidents.push_back(std::move(added));
    }
}

// Gives each unit station a road graph entry of its own, tied to the nearest road in its plane
// cell. A station whose cell has no connected road gets none.
void CityAreaFactory::AddRoadConnectionsToStations() {
    std::vector<engine::Vector3> stations;
    for (auto& d : districts)
        for (const auto& s : d->GetUnitsStations())
            if (s) stations.push_back(s->GetPoint());
    // The links go into a copy that replaces the graph at the end. They don't enter mapIndexes, so
    // a link is never chosen as the road for another station.
    std::vector<std::shared_ptr<OsmRoute>> list = roadGraph_;
    std::unordered_set<std::int64_t> used;
    // Only the sources of the roads are gathered, and each new link takes the lowest free number
    // from 1 up. With sources 1, 2 and 4 in use, the first two links get 3 and 5.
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
        // The link ends at the nearer end of the road: 10 from the first coordinate and 25 from
        // the last gives the road's source. Equal distances give its target.
        link->target = toFirst < toLast ? road->source : road->target;
        // The negative class sets the link apart from real roads; CreateBorderRoadPoi and
        // GetClosestRoute use the same sign test to pass such entries over.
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
        // Later candidates are measured at their nearer end, not along their length, so a long
        // road passing close to the position can lose to one that ends nearby. On a tie the
        // earlier road stays.
        const float d = std::min(engine::Vector3::Distance(r->worldCoordinates.front(), position),
                                 engine::Vector3::Distance(r->worldCoordinates.back(), position));
        if (d < bestDistance) {
            best = r;
            bestDistance = d;
        }
    }
    return best;
}
