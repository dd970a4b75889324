/*
 * Turns one body of water into what the game uses: coast points, points along the map border, deep
 * water, a port zone, the sea, rivers, a name and meshes. The constructor derives the geometry
 * that depends on the water polygon alone. Sea pieces, rivers and markers come in later through
 * their own calls, and the name and meshes are made from what has been gathered by then. Polygons
 * live in a plane whose y is the world's z, so a point on the map has x from 0 to width and y from
 * -height to 0. At the end, free functions pair the body with a saved one and derive its district
 * id.
 */
#include "mapdata/water/WaterDistrictPolygons.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/state/LEManager.h"
#include "engine/core/FrameBudget.h"
#include "foundation/maths/Math2d.h"
#include "foundation/maths/Math3d.h"
#include "foundation/maths/MathUtils.h"
#include "mapdata/water/WaterCityHooks.h"
#include "mapdata/water/WaterPOI.h"

using engine::Vector2;
using engine::Vector3;

namespace {

const WaterGeometry& Settings() { return DevSection<GameConfig>().waterConfig.waterGeometry; }

// Drops the height: the polygon plane's y is the world's z, so it is negative inside the map.
Vector2 Plane(Vector3 p) { return {p.x, p.z}; }

// The most frequent non-empty value, the first met on a tie.
template <class F>
std::string MostFrequent(const std::vector<std::shared_ptr<OsmPOI>>& markers, F value) {
    // A list in order of first sight, not a sorted map, because the order settles ties: for a, b,
    // b, a both counts are 2, and the strict comparison below keeps a.
    std::vector<std::pair<std::string, int>> counts;
    for (const auto& marker : markers) {
        const std::string& v = value(*marker);
        if (v.empty()) continue;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == v; });
        if (it == counts.end())
            counts.emplace_back(v, 1);
        else
            ++it->second;
    }
    const std::pair<std::string, int>* best = nullptr;
    for (const auto& c : counts)
        if (!best || c.second > best->second) best = &c;
    return best ? best->first : std::string();
}

}  // namespace

WaterDistrictPolygons::WaterDistrictPolygons(Polygon::Ptr water, std::shared_ptr<const WebMercatorMapper> mapper,
                                             float mapWidth, float mapHeight)
    : Water(std::move(water)), posMapper(std::move(mapper)), width(mapWidth), height(mapHeight) {
    if (!Water) throw std::runtime_error("no water polygon");
    const WaterGeometry& settings = Settings();
    // Coast points come from the offset outline, not from the shore itself. Water that yields no
    // outline cannot form a district, so construction fails here.
    Polygon::Ptr coast = Water->OffsetPolygon(settings.coastPointsOffset);
    if (!coast) throw std::runtime_error("water polygon vanishes at the coast offset");
    for (const Polygon* ring : coast->GetAllPolygons())
        for (Vector2 p : ring->points()) WaterCoastPoints.push_back({p.x, 0, p.y});
    // Coast points at the map border move over to ReinforcementPoints. Walking from the end keeps
    // the indexes still to be visited valid after an erase, and leaves ReinforcementPoints in
    // reverse ring order.
    for (std::size_t i = WaterCoastPoints.size(); i-- > 0;) {
        if (!IsPointOnBorder(WaterCoastPoints[i])) continue;
        ReinforcementPoints.push_back(WaterCoastPoints[i]);
        WaterCoastPoints.erase(WaterCoastPoints.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // DeepWater may be null, either because the offset leaves nothing or because the rest is too
    // small, so its users have to check it.
    DeepWater = Water->OffsetPolygon(settings.deepWaterOffset);
    if (DeepWater && DeepWater->absArea() < settings.minDeepWaterArea) DeepWater = nullptr;
    PortsPolygon = Water->OffsetPolygon(-0.35f);
    // The provider gets a plain pointer back to this object. It must not be queried once the
    // district is gone, even if someone still shares it.
    WaterPOI = std::make_shared<::WaterPOI>(this);
}

WaterDistrictPolygons::~WaterDistrictPolygons() = default;

// A null piece is ignored. The first piece is kept as it is and later ones are added to that same
// polygon, so all pieces have to be in before OffsetSeaPolygon runs.
void WaterDistrictPolygons::AddSeaPolygon(Polygon::Ptr seaPolygon) {
    if (!seaPolygon) return;
    if (!SeaPolygon)
        SeaPolygon = std::move(seaPolygon);
    else
        SeaPolygon->AddPolygon(std::move(seaPolygon));
}

// The ring's points on the map's edge moved out across it by `reach`.
std::vector<Vector2> WaterDistrictPolygons::PastTheMapEdge(const std::vector<Vector2>& ring, float reach) const {
    // The tiles' pieces end within a few thousandths of the edge.
    constexpr float onEdge = 0.01f;
    // Works on a copy. With reach 2, a point at x = 0 goes to -2 and one at y = -height to -height
    // - 2; a corner point matches two tests and moves both ways. Other points stay put.
    std::vector<Vector2> moved = ring;
    for (Vector2& p : moved) {
        if (std::fabs(p.x) < onEdge) p.x -= reach;
        if (std::fabs(p.x - width) < onEdge) p.x += reach;
        if (std::fabs(p.y) < onEdge) p.y += reach;
        if (std::fabs(p.y + height) < onEdge) p.y -= reach;
    }
    return moved;
}

// Meant to run once, after the last AddSeaPolygon and before GenerateMeshes: a second call would
// shrink the sea again.
void WaterDistrictPolygons::OffsetSeaPolygon() {
    if (!SeaPolygon) return;
    Polygon::Ptr united = SeaPolygon->UnionPolygon();
    // The open sea keeps its distance from the coast, not from the map's edge,
    // past which the sea goes on: the sea's rings along the edge move out by
    // the shrink first, so that the shrink brings them back to the edge. A
    // small map's strip of sea would otherwise be eaten from both sides.
    const float reach = -Settings().seaOffset;
    // Only a negative sea offset shrinks the sea, so only then do the edge points have to move out
    // first. The outer ring and its sub-polygons are both moved.
    if (united && reach > 0) {
        Polygon::Ptr across = Polygon::PolygonWithPoints(PastTheMapEdge(united->points(), reach));
        for (const Polygon::Ptr& ring : united->Polygons())
            if (ring && across) across->AddPolygon(Polygon::PolygonWithPoints(PastTheMapEdge(ring->points(), reach)));
        united = across;
    }
    Polygon::Ptr sea = united ? united->OffsetPolygon(Settings().seaOffset) : nullptr;
    // A sea that vanished or fell below the minimum area becomes null, which later means no sea
    // mesh and no sea points.
    SeaPolygon = sea && sea->absArea() >= Settings().minWaterArea ? sea : nullptr;
}

// Changes the line in place. When both ends lie in the water the line is left whole, even if
// points between them are outside. Otherwise the first point stays wherever it lies, and of the
// rest only those in the water: out, in, in, out becomes out, in, in.
void WaterDistrictPolygons::RemoveRiverOutsidePoints(OsmNamedPolygon& river) const {
    auto& points = river.worldCoordinates;
    if (points.empty()) return;
    if (Water->ContainsPoint(Plane(points.front())) && Water->ContainsPoint(Plane(points.back()))) return;
    std::vector<Vector3> kept{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i)
        if (Water->ContainsPoint(Plane(points[i]))) kept.push_back(points[i]);
    points = std::move(kept);
}

void WaterDistrictPolygons::CreateRivers(const std::vector<std::shared_ptr<OsmNamedPolygon>>& rivers) {
    for (const auto& river : rivers)
        if (river) RemoveRiverOutsidePoints(*river);
    Rivers = River::CreateRivers(rivers, width, height);
}

// Each marker serves two purposes: the list feeds the body's name in GetDataFromMarkers, and the
// index answers address lookups for single points.
void WaterDistrictPolygons::AddPoiMarker(const std::shared_ptr<OsmPOI>& marker) {
    if (!marker) return;
    poiMarkers.push_back(marker);
    WaterPOI->AddPoiIndex(marker);
}

// Call after the last AddPoiMarker. A real name wins and leaves usedTypeNames alone, so named
// lakes do not use up numbers. "sea" counts as a type word, not as a name.
void WaterDistrictPolygons::GetDataFromMarkers(std::vector<std::string>& usedTypeNames) {
    const std::string name = MostFrequent(poiMarkers, [](const OsmPOI& m) -> const std::string& { return m.name; });
    if (!name.empty() && name != "sea") {
        Name = name;
        return;
    }
    const std::string type = WaterMarkersIndexes::NormalisedType(
        MostFrequent(poiMarkers, [](const OsmPOI& m) -> const std::string& { return m.type; }));
    // Counted before this body's own type is added: the first lake finds 0 and gets the plain
    // text, the third finds 2 and gets "III".
    const auto used = std::count(usedTypeNames.begin(), usedTypeNames.end(), type);
    usedTypeNames.push_back(type);
    Name = LEManager::Get("text.descriptions.waterType_" + type);
    if (used > 0) Name.append(" ").append(MathUtils::ToRomanNumber(static_cast<int>(used) + 1));
}

// The result is saved and later tested against the water by SetExistingWater, so it should lie
// inside. The centroid of a curved body can fall on land; then the first point of the offset coast
// is taken, and the centroid stays only if there is none.
Vector2 WaterDistrictPolygons::GetPointForIdentifier() const {
    Vector2 point = Water->centroid();
    if (!Water->ContainsPoint(point)) {
        Polygon::Ptr coast = Water->OffsetPolygon(Settings().coastPointsOffset);
        if (coast && !coast->points().empty()) point = coast->points().front();
    }
    return posMapper->ToWorldSpace(point);
}

// WaterPOI offers deep-water and sea points only once their meshes exist, so those kinds appear
// after this routine has got to them. Without a mesher every job is skipped and the meshes stay as
// they were.
engine::Routine WaterDistrictPolygons::GenerateMeshes(std::shared_ptr<WaterDistrictPolygons> set) {
    const WaterCityHooks::Mesher mesher = WaterCityHooks::Get().meshXZ;
    engine::FrameBudget budget;
    struct Job {
        Polygon::Ptr polygon;
        std::shared_ptr<engine::Mesh> WaterDistrictPolygons::*target;
        const char* name;
    };
    if (!set) co_return;
    // The jobs take hold of the polygons here; a polygon replaced on the set afterwards is not
    // picked up by this run.
    const Job jobs[] = {{set->Water, &WaterDistrictPolygons::WaterMesh, "waterPolygon"},
                        {set->DeepWater, &WaterDistrictPolygons::DeepWaterMesh, ""},
                        {set->SeaPolygon, &WaterDistrictPolygons::SeaMesh, ""}};
    for (const Job& job : jobs) {
        if (!job.polygon || !mesher) continue;
        auto response = std::make_shared<WaterMeshResponse>();
        // The mesher's routine runs first and fills the response, which is why the mesh is read
        // only after this yield.
        co_yield mesher(job.polygon, response, job.name);
        (*set).*job.target = response->mesh;
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
    }
}

bool WaterDistrictPolygons::IsPointOnBorder(Vector3 p) const {
    return p.x < 0.5f || p.z > -0.5f || p.x > width - 0.5f || p.z < 0.5f - height;
}

bool WaterDistrictPolygons::IsGoodPointForPort(Vector2 point) const {
    // PortsPolygon is the water shrunk by 0.35, so a point in the water is good only near the
    // shore. Points outside the water pass too, as does every point when the shrink left nothing.
    return !PortsPolygon || !PortsPolygon->ContainsPoint(point);
}

Vector2 WaterDistrictPolygons::GetPointForPort(Vector2 point) const {
    Vector2 best{0, 0};
    float bestDistance = 0;
    bool found = false;
    for (const Polygon* ring : Water->GetAllPolygons()) {
        const auto& pts = ring->points();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // The last point joins back to the first, so the closing edge is searched as well.
            const Vector2 a = pts[i], b = pts[i + 1 == pts.size() ? 0 : i + 1];
            // An edge is left out only when both ends are at the border; a shore edge that merely
            // runs into the border still counts.
            if (IsPointOnBorder({a.x, 0, a.y}) && IsPointOnBorder({b.x, 0, b.y})) continue;
            const Vector3 q = Math3d::ProjectPointOnLineSegment({a.x, a.y, 0}, {b.x, b.y, 0}, {point.x, point.y, 0});
            const float d = (Vector2{q.x, q.y} - point).SqrMagnitude();
            if (!found || d < bestDistance) {
                found = true;
                bestDistance = d;
                best = {q.x, q.y};
            }
        }
    }
    return best;
}

// Replaces Beaches with single-point records, keeping only those the city area accepted. A beach
// with five points on road cells can become five records, each with the beach's id, name and type;
// points off any district's road cell are dropped.
void WaterDistrictPolygons::AssignBeachesToLandDistricts(IWaterCityArea& cityArea) {
    std::vector<std::shared_ptr<OsmPOI>> converted;
    for (std::size_t i = Beaches.size(); i-- > 0;) {
        const auto& beach = Beaches[i];
        if (!beach) continue;
        for (Vector3 point : beach->worldCoordinates) {
            const auto district = cityArea.DistrictOfRoadCell(Math2d::GetPlaneIndex(point));
            if (!district) continue;
            auto poi = std::make_shared<OsmPOI>();
            poi->id = beach->id;
            poi->name = beach->name;
            poi->type = beach->type;
            poi->worldCoordinates = {point};
            if (cityArea.AddBeach(*district, poi)) converted.push_back(std::move(poi));
        }
    }
    Beaches = std::move(converted);
}

namespace WaterDistrictSetup {

MatchedWater SetExistingWater(const WaterDistrictPolygons& polygons,
                              std::vector<std::shared_ptr<ExistingWater>>& knownWaters,
                              std::vector<std::shared_ptr<ExistingWater>>& unmatched) {
    for (std::size_t i = unmatched.size(); i-- > 0;) {
        const auto& saved = unmatched[i];
        if (!saved) continue;
        const Vector2 point = polygons.posMapper->toSceneSpace(saved->identifier);
        if (!polygons.Water->ContainsPoint(point)) continue;
        // Copies the pointer before the erase, since `saved` refers to the very element that is
        // removed. Taking it out means a saved body is matched only once.
        MatchedWater matched{saved, false};
        unmatched.erase(unmatched.begin() + static_cast<std::ptrdiff_t>(i));
        return matched;
    }
    auto created = std::make_shared<ExistingWater>();
    // The count is read before the new body is appended: with 3 known bodies the new one gets id 3
    // and so district id -1003.
    created->id = static_cast<int64_t>(knownWaters.size());
    created->identifier = polygons.GetPointForIdentifier();
    knownWaters.push_back(created);
    return {created, true};
}

int64_t DistrictId(const ExistingWater& existingWater) { return -existingWater.id + WATER_ID; }

std::string SceneObjectName(int64_t districtId) { return "Water" + std::to_string(districtId); }

}  // namespace WaterDistrictSetup

// One shared set of hooks, created on first use. A hook may be unset, so callers here test it
// before calling.
WaterCityHooks& WaterCityHooks::Get() {
    static WaterCityHooks hooks;
    return hooks;
}
