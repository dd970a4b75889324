/*
 * Provides the baker's plane geometry: projection, measures, point and segment tests, and polygon
 * operations through Clipper. The polygon operations share one path: rings are rounded to whole
 * centimetres, Clipper works on the integers and returns a tree of nested contours, and the tree
 * is flattened into polygons with their holes. The other tests and measures work on the doubles
 * directly. No state is kept between calls.
 */
#include "tools/citybake/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <polyclipping/clipper.hpp>

namespace citybake {

// The y value grows without bound toward the poles, so latitudes must stay short of 90 degrees. At
// the equator the tangent is 1 and its logarithm 0, which puts y = 0 there.
Vec2 Project(double lon, double lat) {
    const double phi = lat * std::numbers::pi / 180.0;
    return {lon * std::numbers::pi / 180.0 * kEarthRadius,
            std::log(std::tan(std::numbers::pi / 4.0 + phi / 2.0)) * kEarthRadius};
}
double LonOf(double x) { return x / kEarthRadius * 180.0 / std::numbers::pi; }
double LatOf(double y) { return (2.0 * std::atan(std::exp(y / kEarthRadius)) - std::numbers::pi / 2.0) * 180.0 / std::numbers::pi; }
// Mercator stretches lengths by 1/cos(latitude): at 60 degrees, 100 map metres are 50 on the
// ground. Areas need the factor squared.
double GroundScale(double lat) { return std::cos(lat * std::numbers::pi / 180.0); }

// Shoelace sum, with the modulo supplying the closing edge that an open ring leaves out. The
// square (0,0), (2,0), (2,2), (0,2) sums to 8 and gives 4; walked the other way it gives -4. An
// empty ring gives 0.
double SignedArea(const Ring& ring) {
    double sum = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const Vec2& a = ring[i];
        const Vec2& b = ring[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2.0;
}

// Absolute values make the result independent of ring direction. Holes are expected to lie inside
// the outer ring without overlapping, as each is subtracted in full.
double Area(const Polygon& polygon) {
    double area = std::fabs(SignedArea(polygon.outer));
    for (const Ring& hole : polygon.holes) area -= std::fabs(SignedArea(hole));
    return std::max(area, 0.0);
}

double Area(const MultiPolygon& polygons) {
    double area = 0;
    for (const Polygon& p : polygons) area += Area(p);
    return area;
}

Vec2 MeanVertex(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    double sx = 0, sy = 0;
    for (const Vec2& p : points) {
        sx += p.x;
        sy += p.y;
    }
    return {sx / static_cast<double>(points.size()), sy / static_cast<double>(points.size())};
}

Vec2 Centroid(const MultiPolygon& polygons) {
    double cx = 0, cy = 0, total = 0;
    auto add = [&](const Ring& ring, double sign) {
        const double area = SignedArea(ring);
        // A ring without area is skipped, because its area is a divisor below.
        if (area == 0) return;
        const double s = sign * (area > 0 ? 1.0 : -1.0);
        // Relative to the first vertex, to keep precision at large coordinates.
        const Vec2 o = ring.front();
        double rx = 0, ry = 0;
        for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
            const Vec2 a{ring[i].x - o.x, ring[i].y - o.y};
            const Vec2 b{ring[(i + 1) % n].x - o.x, ring[(i + 1) % n].y - o.y};
            const double c = a.x * b.y - b.x * a.y;
            rx += (a.x + b.x) * c;
            ry += (a.y + b.y) * c;
        }
        const double a6 = 6.0 * area;
        cx += s * std::fabs(area) * (o.x + rx / a6);
        cy += s * std::fabs(area) * (o.y + ry / a6);
        total += s * std::fabs(area);
    };
    for (const Polygon& p : polygons) {
        add(p.outer, 1.0);
        for (const Ring& hole : p.holes) add(hole, -1.0);
    }
    if (total <= 0) {
        std::vector<Vec2> all;
        for (const Polygon& p : polygons) all.insert(all.end(), p.outer.begin(), p.outer.end());
        return MeanVertex(all);
    }
    return {cx / total, cy / total};
}

// Starting inside out lets the first point set all four limits. With no points the inverted box is
// returned as it is, with xMin above xMax, so callers must expect that for empty input.
Box BoxOf(const std::vector<Vec2>& points) {
    Box box{1e300, 1e300, -1e300, -1e300};
    for (const Vec2& p : points) {
        box.xMin = std::min(box.xMin, p.x);
        box.yMin = std::min(box.yMin, p.y);
        box.xMax = std::max(box.xMax, p.x);
        box.yMax = std::max(box.yMax, p.y);
    }
    return box;
}

// Holes lie within their outer ring and cannot widen the box, so they are left out.
Box BoxOf(const MultiPolygon& polygons) {
    std::vector<Vec2> all;
    for (const Polygon& p : polygons) all.insert(all.end(), p.outer.begin(), p.outer.end());
    return BoxOf(all);
}

double Length(const std::vector<Vec2>& line) {
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    return length;
}

// Works on a copy so that the closing vertex can be appended. The whole length is scaled by the
// first point's latitude, which is accurate only while the line spans little latitude.
float GroundLength(const std::vector<Vec2>& line, bool closed) {
    std::vector<Vec2> l = line;
    if (closed && !l.empty()) l.push_back(l.front());
    if (l.empty()) return 0;
    return static_cast<float>(Length(l) * GroundScale(LatOf(l.front().y)));
}

std::vector<float> Floats(const std::vector<Vec2>& points, bool xs) {
    std::vector<float> out;
    out.reserve(points.size());
    for (const Vec2& p : points) out.push_back(static_cast<float>(xs ? p.x : p.y));
    return out;
}

// Counts how many edges a ray from p toward greater x crosses; an odd number means inside. For
// (1,1) in a square from 0 to 2, only the side at x = 2 is crossed.
bool RingContains(const Ring& ring, Vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
        const Vec2& a = ring[i];
        const Vec2& b = ring[j];
        // Comparing with > on both ends counts a vertex at the ray's height for just one of two
        // edges passing through it. It also skips horizontal edges, so the division never sees b.y
        // equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool PolygonContains(const Polygon& polygon, Vec2 p) {
    if (!RingContains(polygon.outer, p)) return false;
    for (const Ring& hole : polygon.holes)
        if (RingContains(hole, p)) return false;
    return true;
}

bool Contains(const MultiPolygon& polygons, Vec2 p) {
    for (const Polygon& polygon : polygons)
        if (PolygonContains(polygon, p)) return true;
    return false;
}

namespace {
// Centimetres: far finer than the float32 the tiles store.
constexpr double kScale = 100.0;

// Clipper works on integers, so coordinates are rounded to the nearest centimetre: 1.234 m becomes
// 123 and returns from ToRing as 1.23. Points closer together than that can merge.
ClipperLib::Path ToPath(const Ring& ring) {
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const Vec2& p : ring)
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
    return path;
}

Ring ToRing(const ClipperLib::Path& path) {
    Ring ring;
    ring.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path)
        ring.push_back({static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale});
    return ring;
}

// The flat list no longer says which ring is a hole. The even-odd rule used by the callers
// recovers it, since a point in a hole lies inside two rings.
ClipperLib::Paths ToPaths(const MultiPolygon& polygons) {
    ClipperLib::Paths paths;
    for (const Polygon& p : polygons) {
        paths.push_back(ToPath(p.outer));
        for (const Ring& hole : p.holes) paths.push_back(ToPath(hole));
    }
    return paths;
}

// Outer rings counter-clockwise, holes clockwise, each outer with its holes;
// the order is Clipper's, which only depends on the input.
MultiPolygon FromTree(const ClipperLib::PolyTree& tree) {
    MultiPolygon out;
    // A worklist of outer contours. Their children in the tree are holes, and a hole's children
    // are islands, which become polygons of their own and are queued at the end. Walking by index
    // matters, because push_back may reallocate the vector.
    std::vector<const ClipperLib::PolyNode*> stack;
    for (const ClipperLib::PolyNode* child : tree.Childs) stack.push_back(child);
    std::size_t i = 0;
    while (i < stack.size()) {
        const ClipperLib::PolyNode* node = stack[i++];
        if (node->IsHole()) continue;
        Polygon polygon;
        polygon.outer = ToRing(node->Contour);
        for (const ClipperLib::PolyNode* hole : node->Childs) {
            polygon.holes.push_back(ToRing(hole->Contour));
            for (const ClipperLib::PolyNode* island : hole->Childs) stack.push_back(island);
        }
        // Anything with fewer than three vertices encloses no area and is dropped.
        if (polygon.outer.size() >= 3) out.push_back(std::move(polygon));
    }
    return out;
}

// Both sides are filled even-odd, so ring direction does not matter, but parts that overlap within
// one multipolygon cancel each other there. Use Union first when the parts may overlap. An empty
// clip is allowed: a union then just resolves the subject, and a difference returns it whole.
MultiPolygon Run(ClipperLib::ClipType type, const ClipperLib::Paths& subject, const ClipperLib::Paths& clip) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    if (!clip.empty()) clipper.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(type, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return FromTree(tree);
}
}  // namespace

MultiPolygon ClipToBox(const MultiPolygon& polygons, const Box& box) {
    const Ring rect{{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    return Run(ClipperLib::ctIntersection, ToPaths(polygons), {ToPath(rect)});
}

MultiPolygon Intersection(const MultiPolygon& a, const MultiPolygon& b) {
    return Run(ClipperLib::ctIntersection, ToPaths(a), ToPaths(b));
}

// Joins parts that may overlap one another. Running even-odd over everything at once would punch
// out the overlaps: two areas of 4 sharing 1 would give 6 instead of 7.
MultiPolygon Union(const std::vector<MultiPolygon>& parts) {
    ClipperLib::Clipper clipper;
    for (const MultiPolygon& part : parts) {
        // Each part is even-odd on its own; the parts are then joined non-zero
        // by orienting every part's outer rings alike.
        ClipperLib::Paths paths = ToPaths(part);
        ClipperLib::Clipper single;
        single.AddPaths(paths, ClipperLib::ptSubject, true);
        ClipperLib::Paths normalised;
        single.Execute(ClipperLib::ctUnion, normalised, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        clipper.AddPaths(normalised, ClipperLib::ptSubject, true);
    }
    // After the step above holes run opposite to outer rings, so inside a hole the winding adds up
    // to 0 and it stays open, unless another part covers the spot and raises the count to 1.
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return FromTree(tree);
}

MultiPolygon Difference(const MultiPolygon& a, const MultiPolygon& b) {
    return Run(ClipperLib::ctDifference, ToPaths(a), ToPaths(b));
}

// Rings may come in any order and direction. With three nested rings the middle band is a hole and
// the innermost area is filled again.
MultiPolygon FillEvenOdd(const std::vector<Ring>& rings) {
    ClipperLib::Paths paths;
    for (const Ring& ring : rings) paths.push_back(ToPath(ring));
    return Run(ClipperLib::ctUnion, paths, {});
}

bool ClipSegment(Vec2 a, Vec2 b, const Box& box, double& t0, double& t1) {
    // Liang-Barsky.
    t0 = 0;
    t1 = 1;
    // Each side of the box gives one p and q. A negative p means the segment is entering across
    // that side and raises t0; a positive p means it is leaving and lowers t1. From (-1,1) to
    // (3,1) with a box from 0 to 2, the left side gives 1/4 and the right side 3/4.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.xMin, box.xMax - a.x, a.y - box.yMin, box.yMax - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it either lies wholly beyond it or is not
        // limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        // Equal values pass, so merely touching the box counts as meeting it. On a false return t0
        // and t1 hold intermediate values and must not be used.
        if (t0 > t1) return false;
    }
    return true;
}

bool LineMeetsBox(const std::vector<Vec2>& line, const Box& box) {
    double t0, t1;
    // A lone point is tested as a segment of zero length; an empty line falls through to false.
    if (line.size() == 1) return ClipSegment(line[0], line[0], box, t0, t1);
    for (std::size_t i = 1; i < line.size(); ++i)
        if (ClipSegment(line[i - 1], line[i], box, t0, t1)) return true;
    return false;
}

std::vector<Vec2> EdgeCrossings(Vec2 a, Vec2 b, const Box& box) {
    std::vector<std::pair<double, Vec2>> hits;
    const double dx = b.x - a.x, dy = b.y - a.y;
    auto tryX = [&](double x) {
        if (dx == 0) return;
        const double t = (x - a.x) / dx;
        if (t < 0 || t > 1) return;
        const double y = a.y + t * dy;
        // The strict side test counts an endpoint lying on the edge with the greater side, so two
        // consecutive segments that cross at a shared vertex report it once. The edge's own x is
        // stored rather than a computed one, so the point lies exactly on the edge.
        if (y >= box.yMin && y <= box.yMax && ((a.x < x) != (b.x < x))) hits.push_back({t, {x, y}});
    };
    auto tryY = [&](double y) {
        if (dy == 0) return;
        const double t = (y - a.y) / dy;
        if (t < 0 || t > 1) return;
        const double x = a.x + t * dx;
        if (x >= box.xMin && x <= box.xMax && ((a.y < y) != (b.y < y))) hits.push_back({t, {x, y}});
    };
    tryX(box.xMin);
    tryX(box.xMax);
    tryY(box.yMin);
    tryY(box.yMax);
    // The sides are tried in a fixed order, so the hits need sorting by their position along the
    // segment.
    std::sort(hits.begin(), hits.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::vector<Vec2> out;
    for (const auto& [t, p] : hits) out.push_back(p);
    return out;
}

// The distance is in map metres and carries no sign, so points inside and outside both get
// positive values. Without any ring the result is infinity.
double DistanceToEdge(const MultiPolygon& polygons, Vec2 p) {
    double best = std::numeric_limits<double>::infinity();
    auto ring = [&](const Ring& r) {
        for (std::size_t i = 0, n = r.size(), j = n - 1; i < n; j = i++) {
            const Vec2 a = r[j], b = r[i];
            const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
            // Projects p onto the edge and clamps to its ends. For the edge (0,0) to (4,0) and p =
            // (6,0), t is 1.5, clamped to 1, and the distance is 2. An edge of zero length is
            // treated as its start point.
            const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
    };
    for (const Polygon& polygon : polygons) {
        ring(polygon.outer);
        for (const Ring& hole : polygon.holes) ring(hole);
    }
    return best;
}

}  // namespace citybake
