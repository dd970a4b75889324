/*
 * Answers the game's questions about points on one body of water: its ports, coast, deep water and
 * sea. AddPorts restores and places the ports, SpawnPorts then shows them and picks where the
 * station cycle starts. The queries first ask HasPoiOfType, and that check is what lets them index
 * lists and use meshes without testing again. Coast points, polygons and meshes are read from the
 * owning district through a plain pointer, so the answers follow its current state. Operations
 * that make no sense on water throw.
 */
#include "mapdata/water/WaterPOI.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/state/LEManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "foundation/random/ListShuffle.h"
#include "foundation/maths/MeshExtensions.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/poi/POI.h"
#include "mapdata/water/WaterCityHooks.h"
#include "mapdata/water/WaterDistrictPolygons.h"

using engine::Vector2;
using engine::Vector3;

WaterPOI::WaterPOI(WaterDistrictPolygons* waterPolygons_) : indexes(waterPolygons_), waterPolygons(waterPolygons_) {}

void WaterPOI::AddPorts(ExistingWater& existingWater, std::optional<Vector2> botLeftCorner,
                        std::optional<Vector2> topRightCorner, const WebMercatorMapper& mapper) {
    // Rebuilt from the saved ports first, so calling this again does not double them.
    ports.clear();
    for (Vector3 saved : existingWater.ports) {
        Vector3 world = mapper.toSceneSpace(saved.y, saved.x, 0);
        world.y = 0;
        ports.push_back(std::make_shared<PortPOI>(world));
    }
    // Has to be read before the walk, because placePort appends to the same saved list.
    const bool hadSavedPorts = !existingWater.ports.empty();
    // Bounds in Mercator metres, edges excluded. Without both corners no point counts as inside
    // the previous map.
    const auto insidePreviousMap = [&](Vector2 p) {
        if (!botLeftCorner || !topRightCorner) return false;
        return p.x > botLeftCorner->x && p.x < topRightCorner->x && p.y > botLeftCorner->y && p.y < topRightCorner->y;
    };
    const float minArea = DevSection<GameConfig>().waterConfig.waterGeometry.minWaterArea;
    const float spacing = DevSection<GameConfig>().waterConfig.distanceBetweenPorts;
    const float width = waterPolygons->width, height = waterPolygons->height;
    // A new port goes into the live list and into the saved record together, so that the next load
    // restores it.
    const auto placePort = [&](Vector2 p) {
        ports.push_back(std::make_shared<PortPOI>(Vector3{p.x, 0, p.y}));
        const Vector2 metres = mapper.ToWorldSpace(Vector3{p.x, 0, p.y});
        existingWater.ports.push_back({metres.x, metres.y, 0});
    };
    bool placed = false;
    // Distance still to go along the shore before the next port is due. It starts at 0, so the
    // first usable point gets one, and it carries over from ring to ring.
    float running = 0;
    for (const Polygon* ring : waterPolygons->Water->GetAllPolygons()) {
        if (ring->absArea() < minArea) continue;
        const auto& pts = ring->points();
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const Vector2 p = pts[i];
            // Where the body already had ports, the part on the previous map is left as it was,
            // and only shore outside it gets new ones. The distance walked there is not counted.
            if (hadSavedPorts && insidePreviousMap(mapper.ToWorldSpace(p))) continue;
            // With a spacing of 10 and points 4 apart, the rest runs 6, 2, -2, so the third point
            // after a port gets the next one.
            running -= Vector2::Distance(pts[i - 1], p);
            if (running > 0) continue;
            // Leaves out the same 0.5 strip as IsPointOnBorder. The rest stays at or below 0, so
            // the first point past the strip takes the port that was due.
            if (p.x < 0.5f || p.y > -0.5f || p.x > width - 0.5f || p.y < 0.5f - height) continue;
            placePort(p);
            placed = true;
            running = spacing;
        }
    }
    // A body must not end up without a port: the first shore point is taken, even at the map
    // border.
    if (ports.empty() && !waterPolygons->Water->points().empty()) {
        engine::Log::Error("0 ports spawned for water");
        placePort(waterPolygons->Water->points().front());
    }
    (void)placed;
}

void WaterPOI::SpawnPorts(engine::Transform* parent) {
    // Kept so that ports added later by AddPortObject hang under the same parent.
    portsParent = parent;
    for (const auto& port : ports) SpawnPort(parent, port, "i_port", false);
    // A random start for GetNextStation, which steps on before it answers, so the first port
    // handed out is the one after this.
    portIndex = ports.empty() ? 0 : GameRandom::Shared().Range(0, static_cast<int>(ports.size()));
}

void WaterPOI::SpawnPort(engine::Transform* parent, const std::shared_ptr<IObjectOnMap>& object,
                         const std::string& icon, bool sellable) {
    POI::SpawnMarker(parent ? parent->gameObject() : nullptr, "Models/POIBase", object, PoiType::PORT, icon, sellable,
                     static_cast<float>(DevSection<CityGeometryConfig>().quadSize));
}

// Shows the port but does not add it to `ports`; AddCustomPoi does that. These ports differ from
// the generated ones in icon and in being sellable.
std::shared_ptr<PortPOI> WaterPOI::AddPortObject(Vector3 worldPosition) {
    auto port = std::make_shared<PortPOI>(worldPosition);
    SpawnPort(portsParent, port, "i_harbor", true);
    return port;
}

namespace {

// Marked noreturn so that the overrides below need no return value after calling it.
[[noreturn]] void NotOffered(const char* operation) {
    throw std::logic_error(std::string("WaterPOI does not offer ") + operation);
}

PoiInfo At(Vector3 position) {
    PoiInfo info;
    info.position = position;
    return info;
}

Vector2 Plane(Vector3 p) { return {p.x, p.z}; }

// A point of the polygon within range of `from` (Plane), lifted to the ground.
std::optional<Vector3> GetPointFromPolygonInRange(const Polygon& polygon, Vector2 from, float range) {
    IRandomSource& random = GameRandom::Shared();
    if (polygon.ContainsPoint(from)) {
        // Ten tries within a circle that halves after each miss: a range of 80 goes 80, 40, 20 and
        // so on down to about 0.16. A start close to the shore thus soon finds a point, and if
        // none fits the start itself is the answer.
        for (int i = 0; i < 10; ++i) {
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area. Without it they would crowd at the
            // centre.
            const float r = std::sqrt(random.Value()), angle = random.Value() * 6.2831853f;
            const Vector2 p = from + Vector2{std::cos(angle), std::sin(angle)} * (r * range);
            if (polygon.ContainsPoint(p)) return Vector3{p.x, 0, p.y};
            range /= 2;
        }
        return Vector3{from.x, 0, from.y};
    }
    // From outside, only ring points are candidates. After the shuffle the first one in range is a
    // random pick among all in range.
    std::vector<Vector2> points;
    polygon.EnumeratePointsRecursive([&](Vector2 p) { points.push_back(p); });
    ListShuffle::Shuffle(points);
    for (Vector2 p : points)
        if (Vector2::Distance(p, from) < range) return Vector3{p.x, 0, p.y};
    return std::nullopt;
}

// The point when the polygon holds it, else its nearest ring point.
Vector3 ClosestInPolygon(const Polygon& polygon, Vector3 point) {
    // A point inside comes back unchanged, height included. Otherwise the result is a corner of a
    // ring at height 0, not the nearest spot on an edge.
    const Vector2 at = Plane(point);
    if (polygon.ContainsPoint(at)) return point;
    Vector2 best = at;
    float bestDistance = std::numeric_limits<float>::max();
    polygon.EnumeratePointsRecursive([&](Vector2 p) {
        const float d = (p - at).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    });
    return {best.x, 0, best.y};
}

// Null only for an empty list; on a tie the earlier item wins. The pointer leads into `items`, so
// it holds only until that list changes.
template <class T, class F>
const T* Nearest(const std::vector<T>& items, Vector3 point, F position) {
    const T* best = nullptr;
    float bestDistance = 0;
    for (const T& item : items) {
        const float d = (position(item) - point).SqrMagnitude();
        if (!best || d < bestDistance) {
            best = &item;
            bestDistance = d;
        }
    }
    return best;
}

Vector3 PortPoint(const std::shared_ptr<PortPOI>& port) { return port->point; }
Vector3 Same(const Vector3& p) { return p; }

}  // namespace

// The direction word picks the text and the nearest address fills it in. Without a direction hook
// the word is "center".
std::string WaterPOI::GetNearestAddress1(Vector3 point) {
    const auto& direction = WaterCityHooks::Get().directionWord;
    const std::string word = direction ? direction(point) : std::string("center");
    return LEManager::GetFormat("text.descriptions.city_" + word, indexes.GetNearestAddress(point));
}

// These belong to the common interface but have no meaning for water. Calling one is a programming
// error and throws std::logic_error.
void WaterPOI::FillAllPoisForTest() { NotOffered("FillAllPoisForTest"); }
const PoiObjects* WaterPOI::GetPoisOfType(PoiType) const { NotOffered("GetPoisOfType"); }
void WaterPOI::OrderStationsByDistance() { NotOffered("OrderStationsByDistance"); }
std::shared_ptr<IObjectOnMap> WaterPOI::DeletePoi(Vector3, PoiType, IMapDistrict*) { NotOffered("DeletePoi"); }
void WaterPOI::AddPoi(std::shared_ptr<IObjectOnMap>, PoiType, bool) { NotOffered("AddPoi"); }
void WaterPOI::AddNavConnections(const std::vector<std::shared_ptr<NavConnection>>&) {
    NotOffered("AddNavConnections");
}
void WaterPOI::GenerateBeterPoi() { NotOffered("GenerateBeterPoi"); }

// Deep water and sea are judged by their meshes, not their polygons, so both are absent until
// GenerateMeshes has built them. Kinds not listed are never present.
bool WaterPOI::HasPoiOfType(PoiType type) const {
    switch (type) {
        case PoiType::WATER_COAST: return !waterPolygons->WaterCoastPoints.empty();
        case PoiType::WATER_DEEP: return waterPolygons->DeepWaterMesh != nullptr;
        case PoiType::WATER_SEA: return waterPolygons->SeaMesh != nullptr;
        case PoiType::PORT: return !ports.empty();
        default: return false;
    }
}

std::vector<PoiType> WaterPOI::GetExistingPois() const {
    std::vector<PoiType> kinds;
    for (PoiType type : {PoiType::PORT, PoiType::WATER_COAST, PoiType::WATER_DEEP, PoiType::WATER_SEA})
        if (HasPoiOfType(type)) kinds.push_back(type);
    return kinds;
}

PoiInfo WaterPOI::GetPoiOfType(PoiType type) {
    // Past this check the lists are not empty and the meshes exist, so the cases below can index
    // and dereference directly.
    if (!HasPoiOfType(type)) return PoiInfo::UNKNOWN;
    IRandomSource& random = GameRandom::Shared();
    const auto& coast = waterPolygons->WaterCoastPoints;
    switch (type) {
        case PoiType::WATER_COAST: return At(coast[static_cast<std::size_t>(random.Range(0, static_cast<int>(coast.size())))]);
        case PoiType::WATER_DEEP: return At(MeshExtensions::GetRandomPointOnMesh(*waterPolygons->DeepWaterMesh));
        case PoiType::WATER_SEA: return At(MeshExtensions::GetRandomPointOnMesh(*waterPolygons->SeaMesh));
        case PoiType::PORT: return At(ports[static_cast<std::size_t>(random.Range(0, static_cast<int>(ports.size())))]->point);
        default: return PoiInfo::UNKNOWN;
    }
}

PoiInfo WaterPOI::GetPoiOfTypeWithDistanceFromPosition(PoiType type, Vector3 from, float distance) {
    if (!HasPoiOfType(type)) return PoiInfo::UNKNOWN;
    switch (type) {
        case PoiType::WATER_COAST: {
            // Shuffles a copy, since the district's own list must keep its order. The first point
            // in range is then a random one among those in range.
            std::vector<Vector3> coast = waterPolygons->WaterCoastPoints;
            ListShuffle::Shuffle(coast);
            for (Vector3 p : coast)
                if (Vector3::Distance(p, from) < distance) return At(p);
            return PoiInfo::UNKNOWN;
        }
        case PoiType::PORT: {
            std::vector<std::shared_ptr<PortPOI>> shuffled = ports;
            ListShuffle::Shuffle(shuffled);
            for (const auto& port : shuffled)
                if (Vector3::Distance(port->point, from) < distance) {
                    PoiInfo info = At(port->point);
                    // Of the kinds handled here, only a port also carries an address.
                    info.address = port->GetAddress();
                    return info;
                }
            return PoiInfo::UNKNOWN;
        }
        case PoiType::WATER_DEEP:
        case PoiType::WATER_SEA: {
            const Polygon::Ptr& polygon =
                type == PoiType::WATER_DEEP ? waterPolygons->DeepWater : waterPolygons->SeaPolygon;
            // The check above looked at the mesh, while the search needs the polygon, which is
            // therefore tested on its own.
            if (!polygon) return PoiInfo::UNKNOWN;
            const auto point = GetPointFromPolygonInRange(*polygon, Plane(from), distance);
            return point ? At(*point) : PoiInfo::UNKNOWN;
        }
        default: return PoiInfo::UNKNOWN;
    }
}

PoiInfo WaterPOI::GetNextStation(PoiType type) {
    if (type != PoiType::PORT || ports.empty()) return PoiInfo::UNKNOWN;
    // Steps on and wraps: with 3 ports, index 2 goes to 0. An index left too high after ports were
    // removed goes back to 0 as well.
    portIndex = portIndex + 1 >= static_cast<int>(ports.size()) ? 0 : portIndex + 1;
    return At(ports[static_cast<std::size_t>(portIndex)]->point);
}

// Coast and ports give the exact nearest entry. For deep water and sea the point itself is
// returned if it lies inside, else the nearest ring point.
PoiInfo WaterPOI::GetClosestPoiOfTypeByDistance(PoiType type, Vector3 point) const {
    if (!HasPoiOfType(type)) return PoiInfo::UNKNOWN;
    switch (type) {
        case PoiType::WATER_COAST: return At(*Nearest(waterPolygons->WaterCoastPoints, point, Same));
        case PoiType::PORT: return At((*Nearest(ports, point, PortPoint))->point);
        case PoiType::WATER_DEEP:
            return waterPolygons->DeepWater ? At(ClosestInPolygon(*waterPolygons->DeepWater, point)) : PoiInfo::UNKNOWN;
        case PoiType::WATER_SEA:
            return waterPolygons->SeaPolygon ? At(ClosestInPolygon(*waterPolygons->SeaPolygon, point))
                                             : PoiInfo::UNKNOWN;
        default: return PoiInfo::UNKNOWN;
    }
}

// The routine form of the closest search. For deep water and sea it only approximates: it draws
// random mesh points and keeps the nearest, so two calls can differ. The whole search runs without
// giving up the frame in between.
engine::Routine WaterPOI::GetClosestPoiOfType(
    PoiType type, Vector3 point, std::shared_ptr<engine::RoutineResponse<std::optional<Vector3>>> response,
    SearchType, std::vector<IMapIncident*>, bool) {
    std::optional<Vector3> found;
    if (HasPoiOfType(type)) {
        switch (type) {
            case PoiType::WATER_COAST: found = *Nearest(waterPolygons->WaterCoastPoints, point, Same); break;
            case PoiType::PORT: found = (*Nearest(ports, point, PortPoint))->point; break;
            case PoiType::WATER_DEEP:
            case PoiType::WATER_SEA: {
                const engine::Mesh& mesh =
                    type == PoiType::WATER_DEEP ? *waterPolygons->DeepWaterMesh : *waterPolygons->SeaMesh;
                float best = 0;
                for (int i = 0; i < howManyTimeSearchMax; ++i) {
                    const Vector3 candidate = MeshExtensions::GetRandomPointOnMesh(mesh);
                    const float d = Vector3::Distance(candidate, point);
                    // `found` is still empty on the first draw, so that candidate is taken
                    // whatever the starting value of `best`.
                    if (!found || d < best) {
                        found = candidate;
                        best = d;
                    }
                }
                break;
            }
            default: break;
        }
    }
    // Set before the yield, so the answer is ready when the caller resumes. An empty value means
    // the body has no point of that kind.
    if (response) response->Set(found);
    co_yield nullptr;
}

// Water has no roads: the request is logged and the caller has to cope with null.
std::shared_ptr<NavConnection> WaterPOI::GetClosestRoad(Vector3) const {
    engine::Log::Error("Asking WaterPOI for road");
    return nullptr;
}

std::shared_ptr<OsmPOI> WaterPOI::PortRecord(Vector3 worldPosition) const {
    auto poi = std::make_shared<OsmPOI>();
    poi->type = "port";
    poi->isBuilding = false;
    // The id is computed from the position alone, so adding and removing at the same position give
    // the same id. For x = 12.5 and z = -3 it is 3000012, the fraction being cut off.
    poi->id = static_cast<std::int64_t>(worldPosition.x - 1000000.0 * worldPosition.z);
    poi->worldCoordinates = {worldPosition};
    if (waterPolygons->posMapper) {
        const Vector2 metres = waterPolygons->posMapper->ToWorldSpace(worldPosition);
        poi->x = {metres.x};
        poi->y = {metres.y};
    }
    return poi;
}

std::shared_ptr<OsmPOI> WaterPOI::AddCustomPoi(Vector3 worldPosition, PoiType type, IMapDistrict*) {
    // Refused before anything is spawned or stored.
    if (type != PoiType::PORT) throw std::invalid_argument("Can't spawn non-port poi on water");
    ports.push_back(AddPortObject(worldPosition));
    return PortRecord(worldPosition);
}

std::shared_ptr<IObjectOnMap> WaterPOI::RemoveCustomPoi(Vector3 worldPosition, PoiType type, IMapDistrict*) {
    if (type != PoiType::PORT) throw std::out_of_range("poiType: Function RemoveCustomPoi can only remove PORT");
    // Removes the nearest port however far away it is. The pointer's distance from the start of
    // the list is the index to erase.
    if (const auto* nearest = Nearest(ports, worldPosition, PortPoint))
        ports.erase(ports.begin() + (nearest - ports.data()));
    // Describes the position asked for, not that of the removed port, and is returned even when
    // there was no port.
    return PortRecord(worldPosition);
}

PoiInfo WaterPOI::GetFarthestCoastPointByDistance(Vector3 point) const {
    const Vector3* best = nullptr;
    float bestDistance = 0;
    for (const Vector3& p : waterPolygons->WaterCoastPoints) {
        const float d = Vector3::Distance(p, point);
        if (!best || d > bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    // Without coast points this is a default position, not PoiInfo::UNKNOWN, so the caller cannot
    // tell the two cases apart by that.
    return At(best ? *best : Vector3{});
}

// Points at the map border come first, so that units enter from the edge. Ports are considered
// only if there are no border points, even when a port is closer, and a default position is the
// last resort.
Vector3 WaterPOI::GetClosestWaterSpawnPoint(Vector3 target) const {
    if (const Vector3* p = Nearest(waterPolygons->ReinforcementPoints, target, Same)) return *p;
    if (const auto* port = Nearest(ports, target, PortPoint)) return (*port)->point;
    return {};
}
