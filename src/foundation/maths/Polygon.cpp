/*
 * Edits polygon rings, collects their parts, derives new polygons by offset and union, and tests
 * containment. Offset and union multiply the coordinates by a scale, work on the resulting
 * clipping paths and hand the same scale to the conversion back; a null result means there is no
 * polygon. Transforms move every ring of the tree first and then refresh the stored bounds, area
 * and centroid from the deepest ring up, because a parent's values build on those of its children.
 */
#include "foundation/maths/Polygon.h"

#include <algorithm>

#include "foundation/maths/ClippingAddOns.h"

using engine::Vector2;

Vector2 Vertex::bisector() const { return previousEdge().normal() + nextEdge().normal(); }

Vector2 Vertex::normal() const {
    const Vector2 b = bisector();
    const float m = b.Magnitude();
    // Where the adjacent normals cancel out, as on a spike that folds back on itself, the length
    // is near zero and dividing by it would give a meaningless direction.
    return m > 0.00001f ? b / m : Vector2{0, 0};
}

Edge Edge::EdgeAtIndexWithVertices(int index, Vertex vertexA, Vertex) {
    return {const_cast<Polygon*>(&vertexA.polygon()), index};
}

// Updates both the ring and this edge's own copy. Edges taken earlier keep their old end points,
// and the polygon's bounds, area and centroid stay stale until Calculate runs.
void Edge::SetA(Vector2 a) {
    polygon_->points_[static_cast<std::size_t>(index_)] = a;
    a_ = a;
}

void Edge::SetB(Vector2 b) {
    // vertexB wraps around, so on the last edge this writes point 0.
    polygon_->points_[static_cast<std::size_t>(vertexB().index())] = b;
    b_ = b;
}

bool Edge::ForwardIntersection(Edge& intersectingEdge, Vector2& intersectionPoint,
                               bool checkEntirePolygonLoop) const {
    // Without a crossing the point stays (0, 0) and intersectingEdge is left untouched, so callers
    // must go by the return value.
    intersectionPoint = {0, 0};
    const int n = polygon_->edgeCount();
    if (n < 4) return false;
    const int stop = checkEntirePolygonLoop ? (index_ + n - 2) % n : n - 1;
    // The search skips the next edge, because it shares an end point with this one and would meet
    // it there.
    Edge edge = nextEdge().nextEdge();
    // At most one round of the ring, whatever the stop edge.
    for (int step = 0; step < n; ++step) {
        Vector2 point;
        if (IntersectionWithSegmentWithAccuracy(edge, 0.0f, point)) {
            intersectingEdge = edge;
            intersectionPoint = point;
            return true;
        }
        edge = edge.nextEdge();
        if (edge.index() == stop) break;
    }
    return false;
}

int Polygon::pointCountRecursive() const {
    int count = pointCount();
    for (const Ptr& p : polygons_) count += p->pointCount();
    return count;
}

std::vector<Vector2> Polygon::GetAllPoints() const {
    std::vector<Vector2> all;
    EnumeratePolygons([&](const Polygon& p) { all.insert(all.end(), p.points_.begin(), p.points_.end()); });
    return all;
}

std::vector<Edge> Polygon::GetAllEdges() const {
    std::vector<Edge> all;
    EnumeratePolygons([&](const Polygon& p) { p.EnumerateEdges([&](Edge e) { all.push_back(e); }); });
    return all;
}

// The pointers are non-owning and hold only while the polygons themselves are kept alive.
std::vector<const Polygon*> Polygon::GetAllPolygons() const {
    std::vector<const Polygon*> all;
    EnumeratePolygons([&](const Polygon& p) { all.push_back(&p); });
    return all;
}

bool Polygon::PermiterContainsPoint(Vector2 point, float accuracy, Segment::ContainmentMethod method) const {
    return AnyEdgeRecursive([&](Vector2 a, Vector2 b) {
        return Segment::SegmentWithPoints(a, b).ContainsPoint(point, accuracy, method);
    });
}

bool Polygon::IsIntersectingWithSegment(const Segment& segment) const {
    return AnyEdgeRecursive(
        [&](Vector2 a, Vector2 b) { return segment.IsIntersectingWithSegment(Segment::SegmentWithPoints(a, b)); });
}

namespace {

enum class OffsetKind { Miter, Round, SimplifiedRound };

// Own ring first, then each direct sub-polygon's; none when a coordinate
// cannot be converted.
std::optional<ClipPaths> RingPaths(const Polygon& polygon, float scale) {
    return ClippingAddOns::ClippingPaths(polygon, scale);
}

Polygon::Ptr Offset(const Polygon& polygon, float offset, OffsetKind kind) {
    const engine::Rect b = polygon.bounds();
    const float size = std::max(b.width, b.height);
    // At or below a third of the larger side, the scale below is no longer a
    // positive factor: such a shrink leaves nothing.
    if (!(offset > -size / 3.0f)) return nullptr;
    // The divisor is the larger side plus three offsets, so large shapes get a smaller factor:
    // side 10000 with offset 0 gives about 214748 instead of the cap of 1000000.
    const float scale = std::min(Polygon::clippingScale, 2147483648.0f / ((offset + offset) + size + offset));
    // An infinite offset, for example, brings the factor down to 0 and ends here.
    if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
    auto paths = RingPaths(polygon, scale);
    if (!paths) return nullptr;
    const bool round = kind != OffsetKind::Miter;
    // The paths are already scaled, so the offset must be scaled too; doubles keep that product
    // from being rounded to float.
    ClipPaths result = ClippingAddOns::Offset(
        *paths, static_cast<double>(offset) * static_cast<double>(scale),
        round ? ClippingAddOns::JoinType::Round : ClippingAddOns::JoinType::Miter, 2.0,
        round ? static_cast<double>(Polygon::clippingArcTolerance) * 0.25 : 0.25);
    if (kind == OffsetKind::SimplifiedRound) result = ClippingAddOns::SimplifyEvenOdd(result);
    return ClippingAddOns::PolygonFromClippingPaths(result, scale);
}

float UnionScale(const Polygon& polygon) {
    const engine::Rect b = polygon.bounds();
    // A polygon without extent divides by zero, which gives infinity, and the cap is then the
    // smaller value.
    return std::min(Polygon::clippingScale, 2147483648.0f / std::max(b.width, b.height));
}

std::optional<ClipPaths> UnionPaths(const Polygon& polygon, float scale) {
    auto subject = ClippingAddOns::ClippingPath(polygon, scale);
    if (!subject || !(scale > 0) || !std::isfinite(scale)) return std::nullopt;
    ClipPaths clip;
    for (const Polygon::Ptr& sub : polygon.Polygons()) {
        auto path = ClippingAddOns::ClippingPath(*sub, scale);
        // One ring that cannot be converted voids the whole union; skipping it would return a
        // shape that silently lacks a part.
        if (!path) return std::nullopt;
        clip.push_back(std::move(*path));
    }
    return ClippingAddOns::SimplifyEvenOdd(ClippingAddOns::Union({std::move(*subject)}, clip));
}

}  // namespace

Polygon::Ptr Polygon::OffsetPolygon(float offset) const { return Offset(*this, offset, OffsetKind::Miter); }
Polygon::Ptr Polygon::RoundedOffsetPolygon(float offset) const { return Offset(*this, offset, OffsetKind::Round); }
Polygon::Ptr Polygon::SimplifiedAndRoundedOffsetPolygon(float offset) const {
    return Offset(*this, offset, OffsetKind::SimplifiedRound);
}

Polygon::Ptr Polygon::UnionPolygon() const {
    const float scale = UnionScale(*this);
    auto paths = UnionPaths(*this, scale);
    if (!paths) return nullptr;
    return ClippingAddOns::PolygonFromClippingPaths(*paths, scale);
}

Polygon::Ptr Polygon::UnionPolygon(
    const std::function<std::vector<Vector2>(std::vector<Vector2>)>& simplificationFunc) const {
    const float scale = UnionScale(*this);
    auto paths = UnionPaths(*this, scale);
    if (!paths) return nullptr;
    return ClippingAddOns::PolygonFromClippingPaths(*paths, scale, simplificationFunc);
}

namespace {

// Every polygon of the tree in depth-first order; recalculating from the back
// recalculates each sub-polygon before the polygons that hold it.
std::vector<Polygon*> Tree(Polygon& root) {
    std::vector<Polygon*> all;
    // The walk hands out const references, but the transforms need to write. The cast is sound
    // because the root comes in as non-const.
    root.EnumeratePolygonsRecusrive([&](const Polygon& p) { all.push_back(const_cast<Polygon*>(&p)); });
    return all;
}

}  // namespace

void Polygon::Translate(Vector2 translation) {
    std::vector<Polygon*> all = Tree(*this);
    for (Polygon* p : all)
        for (Vector2& point : p->points_) point += translation;
    // Depth-first order puts parents before children, so for R holding A holding B the reverse
    // pass refreshes B, A, then R. A polygon that holds this one is not refreshed and keeps its
    // old bounds.
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->CalculateOverFreshChildren();
}

void Polygon::Scale(Vector2 scale) {
    // Factors within about 0.00001 of (1, 1) count as no change and spare the recalculation.
    // Scaling is about the origin, so it also moves polygons that lie away from it, and a single
    // negative factor reverses the winding.
    if ((scale - Vector2{1, 1}).SqrMagnitude() < 1e-10f) return;
    std::vector<Polygon*> all = Tree(*this);
    for (Polygon* p : all)
        for (Vector2& point : p->points_) point = {point.x * scale.x, point.y * scale.y};
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->CalculateOverFreshChildren();
}

void Polygon::CalculateOverFreshChildren() {
    // The children are set aside because Calculate walks the whole subtree. Repeating that at each
    // level of a deep chain would cost quadratic time, whereas merging the children's stored
    // bounds looks one level down.
    std::vector<Ptr> children = std::move(polygons_);
    polygons_.clear();
    Calculate();  // own ring only
    polygons_ = std::move(children);
    float xMin = bounds_.xMin(), yMin = bounds_.yMin(), xMax = bounds_.xMax(), yMax = bounds_.yMax();
    for (const Ptr& sub : polygons_) {
        const engine::Rect b = sub->bounds_;
        xMin = std::min(xMin, b.xMin());
        yMin = std::min(yMin, b.yMin());
        xMax = std::max(xMax, b.xMax());
        yMax = std::max(yMax, b.yMax());
        // Calculate saw no children, so their signed areas are added here: a ring of 16 with a
        // clockwise child of -4 ends at 12.
        area_ += sub->area_;
    }
    bounds_ = {xMin, yMin, xMax - xMin, yMax - yMin};
}

void Polygon::AlignCentered() {
    // The centre of the bounds, not the centroid, goes to the origin: an x range of 2 to 6 shifts
    // by -4 to become -2 to 2.
    const engine::Rect b = bounds_;
    Translate(-Vector2{b.x + b.width / 2, b.y + b.height / 2});
}

namespace Geometry {

namespace {

// Steps 2 and 3 of the containment: no end of inner's own edges on outer's
// boundary, and no own edge crossing it.
bool OwnRingClearOfBoundary(const Polygon& outer, const Polygon& inner) {
    bool clear = true;
    inner.EnumerateEdges([&](const Edge& edge) {
        if (outer.PermiterContainsPoint(edge.a()) || outer.PermiterContainsPoint(edge.b())) clear = false;
    });
    // Edges need their own test, since both ends can lie inside a concave outline while the edge
    // between them cuts across a notch.
    inner.EnumerateEdges([&](const Edge& edge) {
        if (outer.IsIntersectingWithSegment(edge)) clear = false;
    });
    return clear;
}

}  // namespace

bool IsPolygonContainsPolygon(const Polygon& outer, const Polygon& inner) {
    bool all = true;
    inner.EnumeratePointsRecursive([&](Vector2 p) {
        if (!IsPolygonContainsPoint(outer, p)) all = false;
    });
    // The boundary test runs only when every point passed, which spares its edge-by-edge
    // comparison for most clear misses.
    return all && OwnRingClearOfBoundary(outer, inner);
}

bool IsPolygonContainsPolygonFast(const Polygon& outer, const Polygon& inner) {
    // Looping over a collected list allows an immediate return, which the callback walk above
    // cannot do.
    for (Vector2 p : inner.GetAllPoints())
        if (!IsPolygonContainsPoint(outer, p)) return false;
    return OwnRingClearOfBoundary(outer, inner);
}

}  // namespace Geometry
