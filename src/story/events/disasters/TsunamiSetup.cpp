/*
 * Works out where waves start and where they strike, from a water district's polygons.
 * GetSetupForDistrict picks a target in the city, GetBorderEdges gathers the sea's outer edges
 * into chains, and the first chain whose middle has a valid line to the target gives the main
 * wave. That wave then derives its side waves by moving its own line sideways and putting each
 * through the same IsStartPointValid test. Flat points carry the world's z in their y. A failed
 * main wave throws, while a failed side wave is an empty optional that ends the fan.
 */
#include "story/events/disasters/TsunamiSetup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/maths/Vector2Extensions.h"
#include "foundation/maths/Vector3Extensions.h"
#include "mapdata/poi/Location.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/game/LevelDataHelper.h"

namespace {
// Edges and vertices are compared by the address of their polygon and their index, not by
// coordinates, so two corners at the same spot in different polygons are not the same.
bool SameEdge(const Edge& a, const Edge& b) { return &a.polygon() == &b.polygon() && a.index() == b.index(); }
bool SameVertex(const Vertex& a, const Vertex& b) { return &a.polygon() == &b.polygon() && a.index() == b.index(); }
bool Touches(const Edge& edge, const Vertex& vertex) {
    return SameVertex(edge.vertexA(), vertex) || SameVertex(edge.vertexB(), vertex);
}
float SquaredLength(const Edge& edge) { return (edge.b() - edge.a()).SqrMagnitude(); }

// Every crossing of the segment with the polygon's edges at any depth,
// nearest to the segment's start first (equal distances keep edge order).
std::vector<engine::Vector2> Crossings(engine::Vector2 start, engine::Vector2 target, const Polygon& polygon) {
    const Segment line = Segment::SegmentWithPoints(start, target);
    std::vector<engine::Vector2> points;
    polygon.EnumerateEdgesRecursive([&](const Edge& edge) {
        engine::Vector2 point;
        if (line.IntersectionWithSegment(edge, point)) points.push_back(point);
    });
    std::stable_sort(points.begin(), points.end(), [&](engine::Vector2 a, engine::Vector2 b) {
        return (a - start).SqrMagnitude() < (b - start).SqrMagnitude();
    });
    return points;
}

using Vector2Extensions::ToVector3WithoutY;
using Vector3Extensions::ToVector2WithoutY;
using Vector3Extensions::ToVector3WithoutY;

std::string NameOf(const WaterDistrict& district) { return district.DistrictName(); }
}  // namespace

// ---- the border chain

TsunamiEdge::TsunamiEdge(const Edge& first) { AddEdge(first); }

// Only the end of the chain is tested, so a chain grows at its end alone. Both neighbours are
// accepted because the edges may run either way round the polygon.
bool TsunamiEdge::IsConnected(const Edge& edge) const {
    if (edges.empty()) return false;
    const Edge& last = edges.back();
    return SameEdge(last.previousEdge(), edge) || SameEdge(last.nextEdge(), edge);
}

// Length sums squared lengths, so one long edge outweighs several short ones: a single edge of 10
// counts 100, two edges of 5 count 50. GetMiddlePoint and the sorting of the chains use the same
// measure.
void TsunamiEdge::AddEdge(const Edge& edge) {
    edges.push_back(edge);
    Length += SquaredLength(edge);
}

// Finds the end at which the chain enters the edge. For the first edge that is the vertex the
// second edge does not touch, for a later edge the one shared with its predecessor. Index 0
// therefore needs at least two edges, which GetMiddlePoint makes sure of.
Vertex TsunamiEdge::GetStartingVertex(int index) const {
    const Edge& edge = edges[static_cast<std::size_t>(index)];
    if (index == 0) return Touches(edges[1], edge.vertexA()) ? edge.vertexB() : edge.vertexA();
    return Touches(edges[static_cast<std::size_t>(index - 1)], edge.vertexA()) ? edge.vertexA() : edge.vertexB();
}

Vertex TsunamiEdge::GetOtherVertex(const Edge& edge, const Vertex& vertex) {
    return SameVertex(edge.vertexA(), vertex) ? edge.vertexB() : edge.vertexA();
}

engine::Vector2 TsunamiEdge::GetMiddlePoint() const {
    if (edges.empty()) return {};
    const engine::Vector2 firstMiddle = (edges[0].a() + edges[0].b()) * 0.5f;
    if (edges.size() < 2) return firstMiddle;
    // Walks along the chain until half of Length is used up, in squared units. Edges of 3 and 4
    // give 9 + 16 = 25 and a half of 12.5; the first edge takes 9, the remaining 3.5 of 16 is a
    // share of about 0.22, so the point lies about 0.88 into the second edge.
    float half = Length * 0.5f;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const float s = SquaredLength(edges[i]);
        if (half <= s) {
            const engine::Vector2 start = GetStartingVertex(static_cast<int>(i)).point();
            const engine::Vector2 other = GetOtherVertex(edges[i], GetStartingVertex(static_cast<int>(i))).point();
            // An edge without length would divide by zero; its starting vertex is used instead.
            const float f = s > 0 ? std::clamp(half / s, 0.0f, 1.0f) : 0.0f;
            return start + (other - start) * f;
        }
        half -= s;
    }
    return firstMiddle;
}

// ---- one wave and its fan

std::vector<TsunamiSetup> TsunamiSetup::GetParallelTsunamiSetups(const TsunamiEventConfig& config, int pairs) const {
    std::vector<TsunamiSetup> list;
    // The fan grows outwards from the main wave and stops at the first pair that fails, so it has
    // no gaps: if pair 2 fails, pair 3 is not tried.
    for (int i = 1; i <= pairs; ++i)
        if (!AddPair(list, config, i)) break;
    return list;
}

// A pair counts only as a whole. Both sides are worked out before either is added, so the fan
// stays even on both sides of the main wave.
bool TsunamiSetup::AddPair(std::vector<TsunamiSetup>& list, const TsunamiEventConfig& config, int index) const {
    std::optional<TsunamiSetup> right = GetParallelTsunami(config, 1, index);
    if (!right) return false;
    std::optional<TsunamiSetup> left = GetParallelTsunami(config, -1, index);
    if (!left) return false;
    list.push_back(std::move(*right));
    list.push_back(std::move(*left));
    return true;
}

// The sign picks the side and the index the distance: with a parallelWaveDistance of 50, pair 2
// aims 100 away from the main impact. The direction handed on points from the coast back out to
// the main start.
std::optional<TsunamiSetup> TsunamiSetup::GetParallelTsunami(const TsunamiEventConfig& config, int sign,
                                                             int index) const {
    const engine::Vector2 sideTarget = GetTargetWithOffset(impactPoint, startingPoint,
                                                           config.parallelWaveAngle * static_cast<float>(sign),
                                                           config.parallelWaveDistance * static_cast<float>(index));
    return FindStartingPoint(sideTarget, startingPoint - impactPoint, config);
}

engine::Vector2 TsunamiSetup::GetTargetWithOffset(engine::Vector3 baseTarget, engine::Vector3 baseStart,
                                                  float rotation, float distance) {
    const engine::Vector3 d = baseTarget - baseStart;
    // About the vertical axis: +90 degrees turns +x into -z.
    const float radians = rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // For a wave travelling along +x and a rotation of 90, this gives -z, so a distance of 50 from
    // an impact at (100, 0) leads to (100, -50).
    const engine::Vector3 v{d.x * c + d.z * s, d.y, -d.x * s + d.z * c};
    const float length = v.Magnitude();
    // Without a travel direction there is no side to turn to, and the division below would fail,
    // so the base target is returned.
    if (length <= 0.00001f) return ToVector2WithoutY(baseTarget);
    return ToVector2WithoutY(baseTarget + v * (distance / length));
}

std::optional<TsunamiSetup> TsunamiSetup::FindStartingPoint(engine::Vector2 sideTarget, engine::Vector3 direction,
                                                            const TsunamiEventConfig& config) const {
    if (!water || !water->polygons || !water->polygons->Water) return std::nullopt;
    const Polygon& polygon = *water->polygons->Water;
    const engine::Vector2 d = ToVector2WithoutY(direction);
    // Makes a line parallel to the main wave's, with the side target in its middle. For a main
    // start at (0, 0), an impact at (100, 0) and a side target at (100, -50), d is (-100, 0), p is
    // (0, -50) and t is (200, -50). Reaching beyond the side target lets the line still find a
    // coast that lies farther back.
    const engine::Vector2 p = sideTarget + d, t = sideTarget - d;
    // When p is outside the water polygon, FindBorderEdgePoint moves the start of the test to the
    // nearest crossing with the sea's border.
    engine::Vector2 checkFrom = p;
    // Why a fan ends is the map's answer, so it is told.
    if (!polygon.ContainsPoint(p) && !FindBorderEdgePoint(p, t, checkFrom)) {
        engine::Log::Info(fmt::format("Tsunami side wave towards {0:.2f},{1:.2f}: its start {2:.2f},{3:.2f} is off the "
                                      "sea and its line crosses no border stretch of it",
                                      sideTarget.x, sideTarget.y, p.x, p.y));
        return std::nullopt;
    }
    engine::Vector3 impact;
    if (!TsunamiSetupFactory::IsStartPointValid(checkFrom, t, polygon, config.minParallelLandLengthToBeImpactPointSqr,
                                                config.maxWaterWidthToIgnoreAfterImpactPointSqr, impact)) {
        engine::Log::Info(fmt::format("Tsunami side wave towards {0:.2f},{1:.2f}: its line from {2:.2f},{3:.2f} "
                                      "strikes no coast",
                                      sideTarget.x, sideTarget.y, checkFrom.x, checkFrom.y));
        return std::nullopt;
    }
    TsunamiSetup wave;
    // The wave still starts at p, even if the test began at a border crossing, so its start is the
    // main start moved by the same vector as the target.
    wave.startingPoint = ToVector3WithoutY(p);
    wave.impactPoint = impact;
    wave.target = t;
    wave.borderEdges = borderEdges;
    wave.water = water;
    wave.incidentId = config.tsunamiIncidentParId;
    return wave;
}

bool TsunamiSetup::FindBorderEdgePoint(engine::Vector2 start, engine::Vector2 target, engine::Vector2& point) const {
    // The result is cleared up front, so after a false return the point is (0, 0) and no longer
    // what the caller put in.
    point = {0, 0};
    const Segment line = Segment::SegmentWithPoints(start, target);
    bool found = false;
    float best = 0;
    for (const TsunamiEdge& chain : borderEdges)
        for (const Edge& edge : chain.Edges()) {
            engine::Vector2 crossing;
            if (!line.IntersectionWithSegment(edge, crossing)) continue;
            const float d = (crossing - start).SqrMagnitude();
            // The strict comparison keeps the first of several crossings at equal distance.
            if (!found || d < best) {
                found = true;
                best = d;
                point = crossing;
            }
        }
    return found;
}

// ---- the main wave

TsunamiSetup TsunamiSetupFactory::GetSetupForDistrict(WaterDistrict& district, const TsunamiEventConfig& config) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    std::optional<Location> target;
    if (city)
        target = city->GetClosestPoiOfTypeByDistance(PoiType::BUILDING, ToVector3WithoutY(city->MapCenterPoint()));
    // The target is the building closest to the map's centre, whichever district is tried, so a
    // city without such a building fails here for each of them.
    if (!target || target->unknown)
        throw std::runtime_error("incorrect impact location for district: " + NameOf(district));
    return GetStartingPoint(district, ToVector2WithoutY(target->position), config);
}

TsunamiSetup TsunamiSetupFactory::GetStartingPoint(WaterDistrict& district, engine::Vector2 target,
                                                   const TsunamiEventConfig& config) {
    const WaterDistrictPolygons* polygons = district.polygons.get();
    std::vector<TsunamiEdge> chains;
    if (polygons && polygons->SeaPolygon) chains = GetBorderEdges(*polygons->SeaPolygon, polygons->width, polygons->height);
    // Also catches missing polygons: they leave chains empty, so the code below can use the
    // pointer without a test.
    if (chains.empty()) throw std::runtime_error("no border edges for district: " + NameOf(district));
    if (polygons->Water)
        for (const TsunamiEdge& chain : chains) {
            const engine::Vector2 start = chain.GetMiddlePoint();
            engine::Vector3 impact;
            if (!IsStartPointValid(start, target, *polygons->Water, config.minLandLengthToBeImpactPointSqr,
                                   config.maxWaterWidthToIgnoreAfterImpactPointSqr, impact))
                continue;
            TsunamiSetup wave;
            wave.startingPoint = ToVector3WithoutY(start);
            wave.impactPoint = impact;
            wave.target = target;
            wave.borderEdges = chains;
            // The setup refers to the district rather than copying it, and side waves read its
            // polygons later, so the district must outlive the setup.
            wave.water = &district;
            wave.incidentId = config.tsunamiIncidentId;
            return wave;
        }
    throw std::runtime_error("no valid starting point for district: " + NameOf(district));
}

std::vector<TsunamiEdge> TsunamiSetupFactory::GetBorderEdges(const Polygon& sea, float width, float height) {
    // Shifts the border test out to where the sea's rim lies, with 0.01 of tolerance. With a
    // seaOffset of 5 the offset is -4.99, so on a map 1000 wide a vertex at x = 1005 passes the
    // limit of 1004.99 and one at x = 1000 does not.
    const float offset = 0.01f - DevSection<GameConfig>().waterConfig.waterGeometry.seaOffset;
    std::vector<TsunamiEdge> chains;
    sea.EnumerateEdgesRecursive([&](const Edge& edge) {
        if (!IsVertexOutsideBorder(edge.a(), offset, width, height) ||
            !IsVertexOutsideBorder(edge.b(), offset, width, height))
            return;
        // Only the newest chain is tried, which relies on neighbouring edges being visited one
        // after another.
        if (!chains.empty() && chains.back().IsConnected(edge))
            chains.back().AddEdge(edge);
        else
            chains.emplace_back(edge);
    });
    // GetStartingPoint takes the first chain that works, so this order is what makes it prefer the
    // largest stretch of border.
    std::stable_sort(chains.begin(), chains.end(),
                     [](const TsunamiEdge& a, const TsunamiEdge& b) { return a.Length > b.Length; });
    return chains;
}

// Decides whether a line from the water strikes real land, and gives the first crossing as the
// impact. One crossing is enough, as the line then does not leave the land again before the
// target; otherwise the first stretch of land must exceed minLandSqr. On failure impact is zero.
bool TsunamiSetupFactory::IsStartPointValid(engine::Vector2 start, engine::Vector2 target, const Polygon& polygon,
                                            float minLandSqr, float maxWaterSqr, engine::Vector3& impact) {
    impact = {0, 0, 0};
    const std::vector<engine::Vector2> crossings = Crossings(start, target, polygon);
    if (crossings.empty()) return false;
    bool valid = crossings.size() == 1 || (crossings[1] - crossings[0]).SqrMagnitude() > minLandSqr;
    if (!valid) {
        // With a thin first stretch the whole line is weighed: odd gaps between crossings are
        // land, even gaps water. Crossings at 100, 103, 104 and 110 give land 9 + 36 = 45 and
        // water 1, which is valid if maxWaterSqr is above 1. Squares are summed here too, and the
        // stretch behind the last crossing is not counted.
        float land = 0, water = 0;
        for (std::size_t k = 1; k < crossings.size(); ++k)
            ((k % 2 == 1) ? land : water) += (crossings[k] - crossings[k - 1]).SqrMagnitude();
        valid = water < maxWaterSqr && land > water;
    }
    if (valid) impact = ToVector3WithoutY(crossings[0]);
    return valid;
}

// The map spans x from 0 to width and y from 0 down to -height, hence the reversed signs for y.
// Passing one of the four sides is enough.
bool TsunamiSetupFactory::IsVertexOutsideBorder(engine::Vector2 vertex, float offset, float width, float height) {
    return vertex.x < offset || vertex.x > width - offset || vertex.y > -offset || vertex.y < -(height - offset);
}

// A polygon without points gives back the centre itself, and of several equally near points the
// first one visited wins.
engine::Vector3 TsunamiSetupFactory::FindSeaPointClosestToCenter(const Polygon& sea, engine::Vector3 center) {
    const engine::Vector2 c = ToVector2WithoutY(center);
    bool found = false;
    engine::Vector2 best;
    sea.EnumeratePointsRecursive([&](engine::Vector2 p) {
        if (!found || (p - c).SqrMagnitude() < (best - c).SqrMagnitude()) {
            found = true;
            best = p;
        }
    });
    return found ? ToVector3WithoutY(best) : center;
}

// The share from 0.3 to 0.7 keeps the point in the middle part of the edge, away from its corners.
engine::Vector3 TsunamiSetupFactory::RandomizeStartingPoint(const Edge& edge) {
    const float f = GameRandom::Shared().Range(0.3f, 0.7f);
    return ToVector3WithoutY(edge.a() + (edge.b() - edge.a()) * f);
}
