/*
 * Turns water tiles into separate water bodies and hands out what lies in or near them. The
 * constructor runs everything through GeneratePolygons: rings are read and checked, united with
 * the holes cut out, split into bodies by area, and each body gets its set of district polygons.
 * Seas, markers, beaches and rivers are then matched against the water of those sets, so the sets
 * must exist first. Each step reads the members filled by the one before, and an early return
 * leaves no sets, which IsValid reports as false.
 */
#include "mapdata/water/WaterArea.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "foundation/maths/ClippingAddOns.h"
#include "foundation/maths/Math2d.h"
#include "mapdata/tiles/ShapeWorldCoordinates.h"

using engine::Log;
using engine::Vector2;
using engine::Vector3;

namespace {

const WaterGeometry& Settings() { return DevSection<GameConfig>().waterConfig.waterGeometry; }

// Drops the height; the world's z becomes the plane's y.
Vector2 Plane(Vector3 p) { return {p.x, p.z}; }

// Reads tile rings within the limits, warning once per kind of refusal.
class RingReader {
public:
    explicit RingReader(const IPosMapper& mapper) : mapper_(mapper) {}

    // The shape's world points at height 0 as a ring, or none when it cannot be used.
    Polygon::Ptr Ring(OsmShape& shape) {
        // Conversion comes before the checks, so a refused shape has its world coordinates filled
        // too.
        ShapeWorldCoordinates::Create(shape, 0, mapper_);
        std::vector<Vector2> points;
        points.reserve(shape.worldCoordinates.size());
        for (Vector3 p : shape.worldCoordinates) {
            if (!std::isfinite(p.x) || !std::isfinite(p.z)) return Refuse("a coordinate that is not finite", shape);
            points.push_back(Plane(p));
        }
        if (points.size() < 3) return Refuse("fewer than three points", shape);
        // A ring of 100000 points passes as it is, while one of 100001 must come down to 10000.
        // The spacing starts at 0.001 at least, because 0 would never grow by multiplication. From
        // there it runs 0.001, 0.004, 0.016 up to 4.096, seven passes at most before it exceeds
        // 10.
        if (points.size() > WaterDataReader::kMaxRingPoints) {
            // Thin out with a growing spacing, one linear pass each whatever
            // the ring's shape, down to the reduced ring's budget. A ring that
            // stays above it is a comb of spikes (every point far from the
            // last), on which the polygon offsets and unions that follow are
            // far worse than linear: it is skipped.
            for (float tolerance = std::max(Settings().polygonSimplification, 0.001f);
                 points.size() > WaterDataReader::kMaxReducedRingPoints && tolerance <= 10; tolerance *= 4)
                points = Math2d::ReduceBySpacing(points, tolerance);
            // The lower bound is tested again because a wide spacing can leave a small, dense ring
            // with fewer than three points.
            if (points.size() > WaterDataReader::kMaxReducedRingPoints || points.size() < 3)
                return Refuse("too many points", shape);
            Log::Warning("Water polygon " + std::to_string(shape.id) + " simplified to " +
                         std::to_string(points.size()) + " points");
        }
        // One budget covers water, holes and seas, counted after thinning. A refused ring uses
        // none of it, so a smaller one that comes later may still fit.
        if (total_ + points.size() > WaterDataReader::kMaxWaterPoints) return Refuse("the water's point limit", shape);
        total_ += points.size();
        return Polygon::PolygonWithPoints(points);
    }

private:
    Polygon::Ptr Refuse(const std::string& why, const OsmShape& shape) {
        // The reason text is the key, so the log names only the first shape refused for it. The
        // null result lets Ring refuse in a single return.
        if (warned_.insert(why).second)
            Log::Warning("Water polygon " + std::to_string(shape.id) + " skipped: " + why);
        return nullptr;
    }

    const IPosMapper& mapper_;
    std::size_t total_ = 0;
    std::set<std::string> warned_;
};

// A ring that still exists shrunk by 0.01 and whose first point then lies in
// the water: a lake on an island, not an island.
bool IsInnerPolygon(const Polygon& ring, const Polygon& whole) {
    // The ring comes from the whole polygon itself, so its own points lie on an edge, where a
    // containment test is ambiguous; shrinking moves the tested point clearly to one side. A ring
    // that vanishes when shrunk counts as not inner.
    Polygon::Ptr shrunk = ring.OffsetPolygon(-0.01f);
    return shrunk && !shrunk->points().empty() && whole.ContainsPoint(shrunk->points().front());
}

}  // namespace

namespace WaterDataReader {

WaterRings ReadWaterData(const std::vector<std::shared_ptr<WaterData>>& tiles, const IPosMapper& mapper,
                         std::vector<std::shared_ptr<OsmPOI>>& beaches, std::vector<Polygon::Ptr>& seaPolygons,
                         std::vector<std::shared_ptr<OsmNamedPolygon>>& rivers) {
    RingReader reader(mapper);
    WaterRings rings;
    std::set<std::tuple<int64_t, std::string, bool>> beachKeys;
    std::set<int64_t> riverIds;
    for (const auto& tile : tiles) {
        // Skipping the tile also skips its seas, beaches, rivers and markers.
        if (!tile || tile->water.empty()) continue;
        // The markers are converted here because AssignWaterPoiMarkers passes over those without
        // world coordinates.
        for (const auto& marker : tile->poi)
            if (marker) ShapeWorldCoordinates::Create(static_cast<OsmShape&>(*marker), 0, mapper);
        for (const auto& water : tile->water) {
            if (!water) continue;
            // Water holes go into one flat list, to be cut from the united water later, so they
            // are read even when their outer ring was refused. A sea's holes are attached to its
            // polygon instead and are lost with it.
            if (Polygon::Ptr ring = reader.Ring(*water)) rings.water.push_back(ring);
            if (water->holes)
                for (OsmShape& hole : *water->holes)
                    if (Polygon::Ptr ring = reader.Ring(hole)) rings.holes.push_back(ring);
        }
        for (const auto& sea : tile->sea) {
            if (!sea) continue;
            Polygon::Ptr polygon = reader.Ring(*sea);
            if (!polygon) continue;
            if (sea->holes)
                for (OsmShape& hole : *sea->holes)
                    if (Polygon::Ptr ring = reader.Ring(hole)) polygon->AddPolygon(ring);
            seaPolygons.push_back(polygon);
        }
        for (const auto& beach : tile->beaches) {
            if (!beach) continue;
            ShapeWorldCoordinates::Create(*beach, 0, mapper);
            // An id seen again with another type or building flag counts as a different beach and
            // is kept.
            if (beachKeys.emplace(beach->id, beach->type, beach->isBuilding).second) beaches.push_back(beach);
        }
        for (const auto& river : tile->rivers) {
            if (!river) continue;
            ShapeWorldCoordinates::Create(*river, 0, mapper);
            if (riverIds.insert(river->id).second) rivers.push_back(river);
        }
    }
    return rings;
}

Polygon::Ptr UniteWater(const WaterRings& rings, float simplification) {
    if (rings.water.empty()) return nullptr;
    // The largest size or absolute coordinate over water and holes alike, since both are converted
    // at one scale.
    float extent = 0;
    for (const auto* set : {&rings.water, &rings.holes})
        for (const Polygon::Ptr& ring : *set) extent = std::max({extent, ring->bounds().width, ring->bounds().height,
                                                                 std::fabs(ring->bounds().xMin()), std::fabs(ring->bounds().xMax()),
                                                                 std::fabs(ring->bounds().yMin()), std::fabs(ring->bounds().yMax())});
    // Lowers the scale where needed so that scaled coordinates stay within 1073741824: an extent
    // of 4096 allows at most 262144. The lower bound of 1 avoids a division by zero. The same
    // scale must be used for converting back, or the result would have the wrong size.
    const float scale = std::min(Polygon::clippingScale, 1073741824.0f / std::max(extent, 1.0f));
    // One winding for every ring, so that the non-zero fill merges them.
    const auto paths = [scale](const std::vector<Polygon::Ptr>& set) {
        ClipPaths result;
        for (const Polygon::Ptr& ring : set) {
            auto path = ClippingAddOns::ClippingPath(*ring, scale);
            if (!path) continue;
            // Where two water rings overlap, opposite windings would add up to 0 and leave a gap;
            // with equal windings the sum is 2 or -2, which is filled.
            if (ring->area() < 0) std::reverse(path->begin(), path->end());
            result.push_back(std::move(*path));
        }
        return result;
    };
    const ClipPaths united = ClippingAddOns::DifferenceNonZero(paths(rings.water), paths(rings.holes));
    // Holes can cover all the water, so an empty result is possible even with water rings.
    if (united.empty()) return nullptr;
    return ClippingAddOns::PolygonFromClippingPaths(
        united, scale, [simplification](std::vector<Vector2> ring) { return Math2d::SimplifyCurvePoints(ring, simplification); });
}

}  // namespace WaterDataReader

WaterArea::WaterArea(std::vector<std::shared_ptr<WaterData>> tiles, std::shared_ptr<const WebMercatorMapper> mapper,
                     bool hadWaterPreviously, float mapWidth, float mapHeight)
    : posMapper(std::move(mapper)), tiles_(std::move(tiles)), width_(mapWidth), height_(mapHeight) {
    GeneratePolygons(hadWaterPreviously);
}

void WaterArea::GeneratePolygons(bool hadWaterPreviously) {
    if (!posMapper) return;
    const WaterDataReader::WaterRings rings =
        WaterDataReader::ReadWaterData(tiles_, *posMapper, beaches, seaPolygons, rivers);
    Polygon::Ptr united = WaterDataReader::UniteWater(rings, Settings().polygonSimplification);
    if (!united) return;
    const float minArea = Settings().minWaterArea;
    waterPolygons = SplitPolygon(*united, minArea, false);
    // The second try changes something only for polygons large enough to be shrunk in
    // SplitPolygon, since the flag has no other use there: the shrinking may have pushed the
    // largest ring below the minimum area.
    if (waterPolygons.empty() && hadWaterPreviously) waterPolygons = SplitPolygon(*united, minArea, true);
    // Leaving here keeps beaches, seas and rivers in their members, not handed to any set.
    if (waterPolygons.empty()) return;
    CreateWaterDistrictPolygons();
    AssignWaterPoiMarkers();
    AssignBeachesToWater();
    AssignRiversToWater();
}

// Sorts every ring into one of three fates: a body of its own, an island added to a body, or
// dropped. With a minimum of 50 and rings of 1000, 80 and 30, the 1000 is the first body; the 80,
// if water, becomes a second one; the 30 becomes a hole if it is land inside a body, and is
// dropped if it is water.
std::vector<Polygon::Ptr> WaterArea::SplitPolygon(const Polygon& polygon, float minWaterArea, bool dontSimplify) {
    Polygon::Ptr whole = Polygon::PolygonWithPolygon(polygon);
    float smallRing = 0.01f;
    // From 20001 points on, the polygon is shrunk by 0.1, and the size below which a ring cannot
    // be an island rises with it. The offset may leave nothing, which gives no bodies.
    if (whole->pointCountRecursive() >= 20001 && !dontSimplify) {
        whole = whole->OffsetPolygon(-0.1f);
        smallRing = 0.1f;
        if (!whole) return {};
    }
    // The rings are copied without their sub-polygons, so area and containment alone decide what
    // each becomes.
    std::vector<Polygon::Ptr> rings{Polygon::PolygonWithPoints(whole->points())};
    for (const Polygon::Ptr& sub : whole->Polygons()) rings.push_back(Polygon::PolygonWithPoints(sub->points()));
    // Largest first, so that a body able to hold a ring is already in the list when that ring is
    // reached.
    std::stable_sort(rings.begin(), rings.end(),
                     [](const Polygon::Ptr& a, const Polygon::Ptr& b) { return a->absArea() > b->absArea(); });
    std::vector<Polygon::Ptr> bodies;
    // The area must exceed the minimum, not just equal it. If the largest ring fails, no other can
    // pass.
    if (rings.empty() || !(rings.front()->absArea() > minWaterArea)) return bodies;
    bodies.push_back(rings.front());
    for (std::size_t i = 1; i < rings.size(); ++i) {
        const Polygon::Ptr& ring = rings[i];
        const float area = ring->absArea();
        if (area > smallRing && !IsInnerPolygon(*ring, *whole)) {
            auto holder = std::find_if(bodies.begin(), bodies.end(), [&](const Polygon::Ptr& body) {
                return Geometry::IsPolygonContainsPolygonFast(*body, *ring);
            });
            if (holder != bodies.end()) {
                (*holder)->AddPolygon(ring);
                continue;
            }
        }
        if (area > minWaterArea) bodies.push_back(ring);
    }
    return bodies;
}

void WaterArea::CreateWaterDistrictPolygons() {
    for (const Polygon::Ptr& body : waterPolygons) {
        try {
            // A body whose set throws is logged and left out, so indexes into waterPolygons and
            // waterDistrictPolygons need not match.
            waterDistrictPolygons.push_back(std::make_shared<WaterDistrictPolygons>(body, posMapper, width_, height_));
        } catch (const std::exception& e) {
            Log::Warning(std::string("Error creating water district: ") + e.what());
        }
    }
    for (const Polygon::Ptr& sea : seaPolygons) {
        Polygon::Ptr shrunk = sea->OffsetPolygon(-0.1f);
        for (const auto& set : waterDistrictPolygons) {
            // The centroid of a curved sea can lie outside it, so a point just inside its edge is
            // tried as well. The first set that matches takes the sea; one that matches none goes
            // to none.
            if (set->Water->ContainsPoint(sea->centroid()) ||
                (shrunk && !shrunk->points().empty() && set->Water->ContainsPoint(shrunk->points().front()))) {
                set->AddSeaPolygon(sea);
                break;
            }
        }
    }
    // Runs after the loop above, so that each set has received all its seas.
    for (const auto& set : waterDistrictPolygons) set->OffsetSeaPolygon();
}

void WaterArea::AssignWaterPoiMarkers() {
    if (waterDistrictPolygons.empty()) return;
    const std::size_t count = waterDistrictPolygons.size();
    std::size_t start = 0;
    for (const auto& tile : tiles_) {
        if (!tile) continue;
        for (const auto& marker : tile->poi) {
            if (!marker || marker->worldCoordinates.empty()) continue;
            const Vector2 centre = Plane(marker->GetPoint());
            for (std::size_t k = 0; k < count; ++k) {
                // The search starts at the set that took the last marker and wraps around: with
                // three sets and a last hit at 2, the order is 2, 0, 1. A run of markers in the
                // same water is thus usually settled by the first test.
                const std::size_t i = (start + k) % count;
                if (!waterDistrictPolygons[i]->Water->ContainsPoint(centre)) continue;
                waterDistrictPolygons[i]->AddPoiMarker(marker);
                start = i;
                break;
            }
        }
    }
    std::vector<std::string> usedTypeNames;
    for (const auto& set : waterDistrictPolygons) set->GetDataFromMarkers(usedTypeNames);
}

void WaterArea::AssignBeachesToWater() {
    const float reach = Settings().beachMaxDistance;
    for (const auto& set : waterDistrictPolygons) {
        // Growing the outline by the reach turns the distance check into a containment test: one
        // beach point inside is enough.
        Polygon::Ptr grown = set->Water->OffsetPolygon(reach);
        if (!grown) continue;
        // Runs backwards so that erasing does not shift the entries still to be visited. A beach
        // taken by one set is gone for the later ones, and each set receives its beaches in
        // reverse order.
        for (std::size_t i = beaches.size(); i-- > 0;) {
            const auto& points = beaches[i]->worldCoordinates;
            const bool near = std::any_of(points.begin(), points.end(),
                                          [&](Vector3 p) { return grown->ContainsPoint(Plane(p)); });
            if (!near) continue;
            set->Beaches.push_back(beaches[i]);
            beaches.erase(beaches.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Beaches out of reach of all sets are dropped here.
    beaches.clear();
}

void WaterArea::AssignRiversToWater() {
    std::vector<std::pair<WaterDistrictPolygons*, std::vector<std::shared_ptr<OsmNamedPolygon>>>> groups;
    for (const auto& line : rivers) {
        const auto& points = line->worldCoordinates;
        if (points.empty()) continue;
        WaterDistrictPolygons* owner = nullptr;
        // The ends of the line are tested against all sets before any inner point, so a set
        // holding an end wins over an earlier set the line merely crosses. Sets without deep water
        // get no rivers.
        for (const auto& set : waterDistrictPolygons)
            if (set->DeepWater &&
                (set->Water->ContainsPoint(Plane(points.front())) || set->Water->ContainsPoint(Plane(points.back())))) {
                owner = set.get();
                break;
            }
        for (std::size_t s = 0; !owner && s < waterDistrictPolygons.size(); ++s) {
            const auto& set = waterDistrictPolygons[s];
            if (!set->DeepWater) continue;
            // Tests every second inner point: 1 and 3 of a line with six points, none for a line
            // with two.
            for (std::size_t i = 1; i + 1 < points.size(); i += 2)
                if (set->Water->ContainsPoint(Plane(points[i]))) {
                    owner = set.get();
                    break;
                }
        }
        if (!owner) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == owner; });
        if (group == groups.end())
            groups.push_back({owner, {line}});
        else
            group->second.push_back(line);
    }
    // The lines are gathered first so that each set gets all of its own in a single call. The
    // groups follow the order in which their first lines were met.
    for (auto& [set, lines] : groups) set->CreateRivers(lines);
}

float WaterArea::TotalAreaOfWater() const {
    float total = 0;
    for (const auto& set : waterDistrictPolygons) total += set->Water->absArea();
    return total;
}

float WaterArea::TotalAreaOfDeepWater() const {
    float total = 0;
    for (const auto& set : waterDistrictPolygons) total += set->DeepWaterArea();
    return total;
}

// The result is cached, so later changes to a set's water do not show in it, and callers share one
// polygon. Without sets nothing is cached and the result is null.
Polygon::Ptr WaterArea::GetTotalPolygon() {
    if (totalPolygon || waterDistrictPolygons.empty()) return totalPolygon;
    // A copy is needed because the calls below add sub-polygons, which would otherwise end up in
    // the first set's own water.
    totalPolygon = waterDistrictPolygons.front()->Water->Copy();
    for (std::size_t i = 1; i < waterDistrictPolygons.size(); ++i)
        totalPolygon->AddPolygon(waterDistrictPolygons[i]->Water->Copy());
    return totalPolygon;
}
