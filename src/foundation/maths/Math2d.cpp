#include "foundation/maths/Math2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_set>

namespace Math2d {
namespace {

using engine::Vector2;

struct PointHash {
    std::size_t operator()(Vector2 p) const {
        // +0 and -0 compare equal, so they must hash alike.
        float x = p.x == 0 ? 0.0f : p.x, y = p.y == 0 ? 0.0f : p.y;
        std::uint32_t bx, by;
        std::memcpy(&bx, &x, 4);
        std::memcpy(&by, &y, 4);
        return std::hash<std::uint64_t>()((std::uint64_t{bx} << 32) | by);
    }
};

FarthestPoint Farthest(std::span<const Vector2> points) {
    FarthestPoint best(0, 0);
    if (points.size() < 3) return best;
    Segment chord = Segment::SegmentWithPoints(points.front(), points.back());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        float d = PointLineDistance(points[i], chord);
        if (d > best.Distance) best = FarthestPoint(static_cast<int>(i), d);
    }
    return best;
}

// Ramer-Douglas-Peucker with an explicit stack of index ranges: an outline
// of any length cannot overflow the call stack. The kept points come out in
// index order with later copies of an already kept point left out, which is
// what joining the two halves of every split with that rule gives.
//
// A split that peels one point at a time makes the search quadratic (a
// zig-zag of n points costs n^2/2 distances). The searches are given a
// budget of distances, a few times the point count; once it is spent, the
// parts still to search keep all their points: the result then has more
// points than it might, never a point farther than the tolerance.
std::vector<Vector2> Simplify(std::span<const Vector2> points, float e) {
    if (points.size() < 3) return {points.begin(), points.end()};
    std::vector<char> keep(points.size(), 0);
    keep.front() = keep.back() = 1;
    std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, points.size() - 1}};
    const std::size_t budget = 16 * points.size() + (std::size_t{1} << 20);
    std::size_t spent = 0;
    while (!ranges.empty()) {
        const auto [first, last] = ranges.back();
        ranges.pop_back();
        if (last - first < 2) continue;
        if (spent > budget) {
            std::fill(keep.begin() + static_cast<std::ptrdiff_t>(first), keep.begin() + static_cast<std::ptrdiff_t>(last),
                      1);
            continue;
        }
        spent += last - first;
        FarthestPoint far = Farthest(points.subspan(first, last - first + 1));
        // With e >= 0 a split needs a positive distance, hence an interior index.
        if (far.Distance > e) {
            const std::size_t index = first + static_cast<std::size_t>(far.Index);
            keep[index] = 1;
            ranges.emplace_back(index, last);
            ranges.emplace_back(first, index);
        }
    }
    // The first kept pair is one undivided part, kept whole even when its two
    // ends are equal (a closed outline that collapses keeps both ends).
    std::vector<Vector2> result{points.front()};
    std::unordered_set<Vector2, PointHash> held{points.front()};
    std::size_t i = 1;
    while (!keep[i]) ++i;
    result.push_back(points[i]);
    held.insert(points[i]);
    for (++i; i < points.size(); ++i)
        if (keep[i] && held.insert(points[i]).second) result.push_back(points[i]);
    return result;
}

}  // namespace

std::vector<Vector2> SimplifyCurvePoints(const std::vector<Vector2>& points, float e) {
    return Simplify(points, e < 0 ? 0.0f : e);
}

std::vector<Vector2> ReduceBySpacing(const std::vector<Vector2>& points, float spacing) {
    if (points.size() < 3) return points;
    std::vector<Vector2> kept{points.front()};
    const float squared = spacing * spacing;
    for (std::size_t i = 1; i < points.size(); ++i)
        if ((points[i] - kept.back()).SqrMagnitude() >= squared) kept.push_back(points[i]);
    return kept;
}

FarthestPoint GetFarthestPoint(const std::vector<Vector2>& points) { return Farthest(points); }

float PointLineDistance(Vector2 p, const Segment& segment) {
    Vector2 a = segment.a(), d = segment.b() - a;
    if (d.x == 0 && d.y == 0) return (p - a).Magnitude();
    float t = Vector2::Dot(d, p - a) / Vector2::Dot(d, d);
    if (t > 1) t = 1;
    if (t < 0) t = 0;
    return (a + d * t - p).Magnitude();
}

bool PolygonPolygonIntersection(const Polygon& polygon1, const Polygon& polygon2) {
    for (Vector2 v : polygon2.points())
        if (polygon1.ContainsPoint(v)) return true;
    return false;
}

bool PolygonPolygonIntersection2(const Polygon& polygon1, const Polygon& polygon2) {
    for (const Polygon::Ptr& part : polygon2.Polygons())
        for (Vector2 v : part->points())
            if (polygon1.ContainsPoint(v)) return true;
    return PolygonPolygonIntersection(polygon1, polygon2);
}

bool BboxBboxIntersection(const Bbox& bbox1, const Bbox& bbox2) {
    return !(bbox1.xMax <= bbox2.xMin || bbox1.xMin >= bbox2.xMax || bbox1.yMin >= bbox2.yMax ||
             bbox1.yMax <= bbox2.yMin);
}

std::int32_t GetPlaneIndex(engine::Vector3 position) {
    double x = std::round(2.0 * position.x) / 2.0;  // halves away from zero
    double z = std::round(2.0 * position.z) / 2.0;
    auto key = static_cast<std::int64_t>(z * 10.0) + static_cast<std::int64_t>(x * 100000.0);
    return static_cast<std::int32_t>(key);
}

std::int32_t GetPlaneIndex(engine::Vector3 position, float cellSize) {
    auto column = static_cast<std::int32_t>(std::floor(position.x / cellSize));
    auto row = static_cast<std::int32_t>(std::floor(-position.z / cellSize));
    return static_cast<std::int32_t>(static_cast<std::int64_t>(column) * 100000 + row);
}

std::vector<engine::Vector3> RecursiveSimplification(const std::vector<engine::Vector3>& points,
                                                     float simplification) {
    std::vector<engine::Vector3> current = points;
    while (simplification <= 10 && current.size() > 16000) {
        std::vector<Vector2> flat;
        flat.reserve(current.size());
        for (const auto& p : current) flat.emplace_back(p.x, p.z);
        std::vector<Vector2> simplified = SimplifyCurvePoints(flat, simplification);
        current.clear();
        for (Vector2 p : simplified) current.emplace_back(p.x, 0.0f, p.y);
        simplification *= 5;
    }
    return current;
}

}  // namespace Math2d
