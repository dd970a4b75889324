#pragma once
// A plane polygon: its own ring of points and nested sub-polygons, each a
// further ring of the same shape. Holes and islands carry no flag: point
// containment counts crossings over every ring at every depth (even-odd).
//
// Polygons are shared: AddPolygon keeps the very object it is given, so a
// caller holding it sees the same ring inside the parent. Copies and the
// results of offset and union share nothing with their source.
//
// Construction, the walks and point containment are inline: they are the
// hot paths of every containment test.
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/maths/Segment.h"
#include "engine/core/Math.h"

class Polygon;
class Edge;

// One corner of a ring: a view of (polygon, index), valid while the polygon lives.
class Vertex {
public:
    Vertex(const Polygon* polygon, int index) : polygon_(polygon), index_(index) {}
    static Vertex VertexAtIndexInPolygon(int index, const Polygon& polygon) { return {&polygon, index}; }

    int index() const { return index_; }
    const Polygon& polygon() const { return *polygon_; }
    Vertex previousVertex() const;
    Vertex nextVertex() const;
    Edge previousEdge() const;
    Edge nextEdge() const;
    engine::Vector2 point() const;
    float x() const { return point().x; }
    float y() const { return point().y; }
    // Sum of the two adjacent edges' normals, and its unit vector ((0, 0) when degenerate).
    engine::Vector2 bisector() const;
    engine::Vector2 normal() const;

private:
    const Polygon* polygon_;
    int index_;
};

// Edge i runs from point i to point i + 1 (the last back to point 0). Its end
// points are read from the polygon when the edge is taken; setting one writes
// it into the polygon's ring.
class Edge : public Segment {
public:
    Edge(Polygon* polygon, int index);
    static Edge EdgeAtIndexWithVertices(int index, Vertex vertexA, Vertex vertexB);

    int index() const { return index_; }
    const Polygon& polygon() const { return *polygon_; }
    Vertex vertexA() const;
    Vertex vertexB() const;
    Edge previousEdge() const;
    Edge nextEdge() const;
    void SetA(engine::Vector2 a) override;
    void SetB(engine::Vector2 b) override;

    // Walks forward from the edge two places ahead looking for a crossing with
    // this edge; it stops before the last edge of the ring or, checking the
    // entire loop, at the edge two places behind this one. Rings of fewer than
    // four edges have none.
    bool ForwardIntersection(Edge& intersectingEdge, engine::Vector2& intersectionPoint,
                             bool checkEntirePolygonLoop) const;

private:
    Polygon* polygon_;
    int index_;
};

class Polygon : public std::enable_shared_from_this<Polygon> {
public:
    using Ptr = std::shared_ptr<Polygon>;
    enum class Winding { CCW = 0, CW = 1 };

    // The largest factor by which coordinates are multiplied for clipping, and
    // the base of the arc tolerance of rounded offsets.
    static constexpr float clippingScale = 1000000.0f;
    static constexpr float clippingArcTolerance = 10000.0f;

    int index = 0;
    std::string name;

    // A new polygon of the points (copied), each rotated about the origin by
    // angle degrees. No points: no polygon.
    static Ptr PolygonWithPoints(std::span<const engine::Vector2> points, float angle = 0);
    static Ptr PolygonWithPoints(std::initializer_list<engine::Vector2> points, float angle = 0) {
        return PolygonWithPoints(std::span<const engine::Vector2>(points.begin(), points.size()), angle);
    }
    // This ring and its direct sub-polygons' rings; deeper rings are not carried over.
    static Ptr PolygonWithPolygon(const Polygon& polygon);
    Ptr Copy() const { return PolygonWithPolygon(*this); }

    Polygon(const Polygon&) = delete;
    Polygon& operator=(const Polygon&) = delete;
    // Releases deep nesting without recursing once per level.
    ~Polygon();

    const std::vector<engine::Vector2>& points() const { return points_; }
    const std::vector<Ptr>& Polygons() const { return polygons_; }
    // Bounds of this ring and of every nested ring at any depth.
    engine::Rect bounds() const { return bounds_; }
    // Signed: this ring's area plus each direct sub-polygon's stored area;
    // positive for a counter-clockwise ring.
    float area() const { return area_; }
    float absArea() const { return std::fabs(area_); }
    // Mean of this ring's own points.
    engine::Vector2 centroid() const { return centroid_; }
    bool isCCW() const { return area_ >= 0; }
    bool isCW() const { return area_ < 0; }
    Winding winding() const { return isCCW() ? Winding::CCW : Winding::CW; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    int vertexCount() const { return pointCount(); }
    int edgeCount() const { return pointCount(); }
    int polygonCount() const { return static_cast<int>(polygons_.size()); }
    // Own points plus the direct sub-polygons' points (one level).
    int pointCountRecursive() const;

    Vertex vertex(int i) const { return {this, i}; }
    Edge edge(int i) { return {this, i}; }
    Edge edge(int i) const { return {const_cast<Polygon*>(this), i}; }

    // Appends a sub-polygon and recalculates this polygon (not its parents).
    // Refuses none, and a polygon that holds this one at any depth (a cycle).
    bool AddPolygon(Ptr polygon);
    void Calculate();

    // Own ring only, in index order.
    template <class F> void EnumeratePoints(F&& f) const {
        for (engine::Vector2 p : points_) f(p);
    }
    template <class F> void EnumerateVertices(F&& f) const {
        for (int i = 0; i < pointCount(); ++i) f(vertex(i));
    }
    template <class F> void EnumerateEdges(F&& f) const {
        for (int i = 0; i < pointCount(); ++i) f(edge(i));
    }
    // This polygon, then each direct sub-polygon.
    template <class F> void EnumeratePolygons(F&& f) const {
        f(*this);
        for (const Ptr& p : polygons_) f(*p);
    }
    // This polygon, then every sub-polygon depth-first in insertion order.
    // Iterative, so deep nesting cannot overflow the stack.
    template <class F> void EnumeratePolygonsRecusrive(F&& f) const {
        std::vector<const Polygon*> stack{this};
        while (!stack.empty()) {
            const Polygon* p = stack.back();
            stack.pop_back();
            f(*p);
            for (auto it = p->polygons_.rbegin(); it != p->polygons_.rend(); ++it) stack.push_back(it->get());
        }
    }
    template <class F> void EnumeratePointsRecursive(F&& f) const {
        EnumeratePolygonsRecusrive([&](const Polygon& p) { p.EnumeratePoints(f); });
    }
    template <class F> void EnumerateVerticesRecursive(F&& f) const {
        EnumeratePolygonsRecusrive([&](const Polygon& p) { p.EnumerateVertices(f); });
    }
    template <class F> void EnumerateEdgesRecursive(F&& f) const {
        EnumeratePolygonsRecusrive([&](const Polygon& p) { p.EnumerateEdges(f); });
    }
    // Calls f(a, b) for every edge of every ring at any depth until f answers true.
    template <class F> bool AnyEdgeRecursive(F&& f) const {
        std::vector<const Polygon*> stack{this};
        while (!stack.empty()) {
            const Polygon* p = stack.back();
            stack.pop_back();
            const std::size_t n = p->points_.size();
            for (std::size_t i = 0; i < n; ++i)
                if (f(p->points_[i], p->points_[i + 1 == n ? 0 : i + 1])) return true;
            for (auto it = p->polygons_.rbegin(); it != p->polygons_.rend(); ++it) stack.push_back(it->get());
        }
        return false;
    }

    // Own ring, then each direct sub-polygon's (one level).
    std::vector<engine::Vector2> GetAllPoints() const;
    std::vector<Edge> GetAllEdges() const;
    std::vector<const Polygon*> GetAllPolygons() const;

    bool ContainsPoint(engine::Vector2 point) const;
    // Some edge of any ring at any depth contains the point.
    bool PermiterContainsPoint(engine::Vector2 point, float accuracy = Segment::defaultAccuracy,
                               Segment::ContainmentMethod method = Segment::defaultContainmentMethod) const;
    bool IsIntersectingWithSegment(const Segment& segment) const;

    // Offset copies (mitre joins; round joins; round joins then simplified).
    // None when nothing is left, when the offset shrinks the polygon away
    // (at or below -max(width, height) / 3) or when a coordinate is not finite.
    // Outer rings come back clockwise, holes counter-clockwise.
    Ptr OffsetPolygon(float offset) const;
    Ptr RoundedOffsetPolygon(float offset) const;
    Ptr SimplifiedAndRoundedOffsetPolygon(float offset) const;
    // Union of the own ring with the direct sub-polygons' rings, even-odd.
    Ptr UnionPolygon() const;
    Ptr UnionPolygon(const std::function<std::vector<engine::Vector2>(std::vector<engine::Vector2>)>&
                         simplificationFunc) const;

    // In place, recursing into the sub-polygons; each recalculates.
    void Translate(engine::Vector2 translation);
    void Scale(engine::Vector2 scale);
    void AlignCentered();

private:
    friend class Edge;
    struct Key {};
    // Calculate, taking the sub-polygons' bounds as they stand (they were
    // just recalculated): keeps transforms of deep trees linear.
    void CalculateOverFreshChildren();

public:
    Polygon(Key, std::vector<engine::Vector2> points) : points_(std::move(points)) {}

private:
    std::vector<engine::Vector2> points_;
    std::vector<Ptr> polygons_;
    engine::Rect bounds_;
    float area_ = 0;
    engine::Vector2 centroid_;
};

namespace Geometry {

// Even-odd count of the edges of every ring crossed by a horizontal segment
// from the left of the bounds to the point.
inline bool IsPolygonContainsPoint(const Polygon& polygon, engine::Vector2 point) {
    const engine::Rect b = polygon.bounds();
    const engine::Vector2 left{b.x - b.width, point.y};
    bool inside = false;
    polygon.AnyEdgeRecursive([&](engine::Vector2 a, engine::Vector2 c) {
        if (AreSegmentsIntersecting(left, point, a, c)) inside = !inside;
        return false;
    });
    return inside;
}

// Every point of inner at any depth lies inside outer, and no edge of inner's
// own ring touches or crosses outer's boundary.
bool IsPolygonContainsPolygon(const Polygon& outerPolygon, const Polygon& innerPolygon);
// The same, looking at inner's points one level deep and stopping at the first outside.
bool IsPolygonContainsPolygonFast(const Polygon& outerPolygon, const Polygon& innerPolygon);

}  // namespace Geometry

// ---- inline definitions ----

inline Polygon::Ptr Polygon::PolygonWithPoints(std::span<const engine::Vector2> points, float angle) {
    if (points.empty()) return nullptr;
    std::vector<engine::Vector2> copy(points.begin(), points.end());
    if (angle != 0) {
        const float r = angle * 0.017453292f;
        if (r != 0 && r != 6.2831855f) {
            const float c = std::cos(r), s = std::sin(r);
            for (auto& p : copy) p = {p.x * c - p.y * s, p.x * s + p.y * c};
        }
    }
    auto polygon = std::make_shared<Polygon>(Key{}, std::move(copy));
    polygon->Calculate();
    return polygon;
}

inline Polygon::Ptr Polygon::PolygonWithPolygon(const Polygon& polygon) {
    Ptr copy = PolygonWithPoints(polygon.points_);
    for (const Ptr& sub : polygon.polygons_) copy->AddPolygon(PolygonWithPoints(sub->points_));
    return copy;
}

inline bool Polygon::AddPolygon(Ptr polygon) {
    if (!polygon) return false;
    bool holdsThis = false;
    polygon->EnumeratePolygonsRecusrive([&](const Polygon& p) { holdsThis = holdsThis || &p == this; });
    if (holdsThis) return false;
    polygons_.push_back(std::move(polygon));
    Calculate();
    return true;
}

inline void Polygon::Calculate() {
    constexpr float kMax = 3.4028235e38f;
    float xMin = kMax, yMin = kMax, xMax = -kMax, yMax = -kMax;
    EnumeratePointsRecursive([&](engine::Vector2 p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    });
    bounds_ = {xMin, yMin, xMax - xMin, yMax - yMin};

    const std::size_t n = points_.size();
    float s1 = 0, s2 = 0, sx = 0, sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector2 p = points_[i], q = points_[i + 1 == n ? 0 : i + 1];
        s1 += p.x * q.y;
        s2 += p.y * q.x;
        sx += p.x;
        sy += p.y;
    }
    area_ = 0.5f * (s1 - s2);
    for (const Ptr& sub : polygons_) area_ += sub->area_;
    centroid_ = n ? engine::Vector2{sx / static_cast<float>(n), sy / static_cast<float>(n)} : engine::Vector2{};
}

inline Polygon::~Polygon() {
    std::vector<Ptr> pending = std::move(polygons_);
    while (!pending.empty()) {
        Ptr last = std::move(pending.back());
        pending.pop_back();
        if (last && last.use_count() == 1)
            for (Ptr& sub : last->polygons_) pending.push_back(std::move(sub));
    }
}

inline bool Polygon::ContainsPoint(engine::Vector2 point) const { return Geometry::IsPolygonContainsPoint(*this, point); }

inline Vertex Vertex::previousVertex() const {
    const int n = polygon_->pointCount();
    return {polygon_, (index_ + n - 1) % n};
}
inline Vertex Vertex::nextVertex() const { return {polygon_, (index_ + 1) % polygon_->pointCount()}; }
inline Edge Vertex::previousEdge() const { return polygon_->edge(previousVertex().index()); }
inline Edge Vertex::nextEdge() const { return polygon_->edge(index_); }
inline engine::Vector2 Vertex::point() const { return polygon_->points()[static_cast<std::size_t>(index_)]; }

inline Edge::Edge(Polygon* polygon, int index)
    : Segment(polygon->points_[static_cast<std::size_t>(index)],
              polygon->points_[static_cast<std::size_t>((index + 1) % polygon->pointCount())]),
      polygon_(polygon),
      index_(index) {}
inline Vertex Edge::vertexA() const { return {polygon_, index_}; }
inline Vertex Edge::vertexB() const { return {polygon_, (index_ + 1) % polygon_->pointCount()}; }
inline Edge Edge::previousEdge() const {
    const int n = polygon_->pointCount();
    return {polygon_, (index_ + n - 1) % n};
}
inline Edge Edge::nextEdge() const { return {polygon_, (index_ + 1) % polygon_->pointCount()}; }
