/*
 * Builds and refreshes polygons and segments from the positions of scene transforms, using x and y
 * and dropping z. PolygonWithSource creates a new polygon and recurses through child sources for
 * its sub-polygons, while the update functions move the points of existing shapes in place.
 * Segments follow the same pattern with their first two transforms. Each source's own setting
 * decides between local and world positions.
 */
#include "citybuilder/geometry/SourcePolygon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Source {
namespace {

engine::Vector2 PlanePoint(const engine::Transform* t, bool local) {
    const engine::Vector3 p = local ? t->localPosition() : t->position();
    return {p.x, p.y};
}

// Child objects' polygon sources, in child order (the source's own object excluded).
std::vector<Polygon*> ChildSources(const Polygon& source) {
    std::vector<Polygon*> out;
    if (!source.transform()) return out;
    for (engine::Transform* child : source.transform()->children())
        if (auto* s = child->gameObject()->GetComponent<Polygon>()) out.push_back(s);
    return out;
}

}  // namespace

// The offset polygon is derived from the moved points, so it has to come after the update.
void Polygon::UpdateModel() {
    if (!_polygon) return;
    UpdatePointPositionsWithSource(*_polygon, *this);
    if (offset != 0) _offsetPolygon = _polygon->OffsetPolygon(offset);
}

void Segment::Awake() { segment = SegmentWithSource(*this); }
void Segment::UpdateModel() { UpdateWithSource(segment, *this); }

::Polygon::Ptr PolygonWithPointTransforms(const std::vector<engine::Transform*>& pointTransforms,
                                          Polygon::Coordinates coordinates) {
    std::vector<engine::Vector2> pts;
    pts.reserve(pointTransforms.size());
    for (const engine::Transform* t : pointTransforms)
        if (t) pts.push_back(PlanePoint(t, coordinates == Polygon::Coordinates::Local));
    return ::Polygon::PolygonWithPoints(pts);
}

::Polygon::Ptr PolygonWithSource(const Polygon& polygonSource) {
    ::Polygon::Ptr polygon = PolygonWithPointTransforms(polygonSource.points, polygonSource.coordinates);
    // Without a polygon for this source there is nothing to attach sub-polygons to, so its
    // children are not visited.
    if (!polygon) return nullptr;
    for (Polygon* child : ChildSources(polygonSource)) polygon->AddPolygon(PolygonWithSource(*child));
    return polygon;
}

void UpdatePointPositionsWithTransforms(::Polygon& polygon, const std::vector<engine::Transform*>& pointTransforms,
                                        Polygon::Coordinates coordinates) {
    // Only indices present on both sides are updated: 4 points with 6 transforms use the first 4.
    // The number of points does not change.
    const int n = std::min(polygon.pointCount(), static_cast<int>(pointTransforms.size()));
    for (int i = 0; i < n; ++i)
        if (const engine::Transform* t = pointTransforms[static_cast<std::size_t>(i)])
            polygon.edge(i).SetA(PlanePoint(t, coordinates == Polygon::Coordinates::Local));
    // Runs once after all points have moved, not after each one.
    polygon.Calculate();
}

void UpdatePointPositionsWithSource(::Polygon& polygon, const Polygon& polygonSource) {
    UpdatePointPositionsWithTransforms(polygon, polygonSource.points, polygonSource.coordinates);
    // Goes one level down; each child is read with its own point list and coordinate setting.
    for (Polygon* child : ChildSources(polygonSource))
        if (::Polygon::Ptr p = child->polygon())
            UpdatePointPositionsWithTransforms(*p, child->points, child->coordinates);
}

::Segment SegmentWithPointTransforms(const std::vector<engine::Transform*>& pointTransforms,
                                     Segment::Coordinates coordinates) {
    ::Segment s;
    // If the transforms cannot supply both ends, s is returned as default-constructed.
    UpdateWithTransforms(s, pointTransforms, coordinates);
    return s;
}

::Segment SegmentWithSource(const Segment& segmentSource) {
    return SegmentWithPointTransforms(segmentSource.points, segmentSource.coordinates);
}

void UpdateWithTransforms(::Segment& segment, const std::vector<engine::Transform*>& pointTransforms,
                          Segment::Coordinates coordinates) {
    // Either both ends are set or neither, so a segment never mixes a new end with an old one.
    // Transforms after the second are ignored.
    if (pointTransforms.size() < 2 || !pointTransforms[0] || !pointTransforms[1]) return;
    // Any setting other than World is read as local.
    const bool local = coordinates != Segment::Coordinates::World;
    segment.SetA(PlanePoint(pointTransforms[0], local));
    segment.SetB(PlanePoint(pointTransforms[1], local));
}

void UpdateWithSource(::Segment& segment, const Segment& segmentSource) {
    UpdateWithTransforms(segment, segmentSource.points, segmentSource.coordinates);
}

}  // namespace Source
