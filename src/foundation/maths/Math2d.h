#pragma once
// Plane maths: polyline simplification, vertex containment between polygons,
// box tests and integer keys of map positions.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/maths/Bbox.h"
#include "foundation/maths/Polygon.h"
#include "foundation/maths/Segment.h"

namespace Math2d {

struct FarthestPoint {
    FarthestPoint() = default;
    FarthestPoint(int index, float distance) : Index(index), Distance(distance) {}
    int Index = 0;
    float Distance = 0;
};

// Ramer-Douglas-Peucker. A split point occurs once; a point equal to one
// already kept is not repeated from a later part. A negative tolerance counts as 0.
// The search is bounded by a budget of a few distances per point: a curve that
// would take longer (every split peeling one point) keeps the points of the
// parts left unsearched.
std::vector<engine::Vector2> SimplifyCurvePoints(const std::vector<engine::Vector2>& points, float e);
// In one pass: the first point, then each point at least `spacing` from the
// last one kept. Every point left out lies within `spacing` of a kept one.
std::vector<engine::Vector2> ReduceBySpacing(const std::vector<engine::Vector2>& points, float spacing);
// The interior point farthest from the first-to-last segment; the earliest of equals.
FarthestPoint GetFarthestPoint(const std::vector<engine::Vector2>& points);
float PointLineDistance(engine::Vector2 p, const Segment& segment);

// Whether a vertex of polygon2 lies inside polygon1 (crossing edges alone do not count).
bool PolygonPolygonIntersection(const Polygon& polygon1, const Polygon& polygon2);
// The same, testing the vertices of polygon2's part polygons first.
bool PolygonPolygonIntersection2(const Polygon& polygon1, const Polygon& polygon2);
// Boxes that only touch do not intersect.
bool BboxBboxIntersection(const Bbox& bbox1, const Bbox& bbox2);

// A point given as a fraction of the canvas rectangle, as a fraction of the
// target rectangle (both UI rectangles with screenRect(), in one space).
template <class W>
engine::Vector2 GetRelativeTexCoord(const W& canvas, const W& target, engine::Vector2 canvasUv) {
    const engine::Rect c = canvas.screenRect(), t = target.screenRect();
    return {(c.xMin() + canvasUv.x * (c.xMax() - c.xMin()) - t.xMin()) / (t.xMax() - t.xMin()),
            (c.yMin() + canvasUv.y * (c.yMax() - c.yMin()) - t.yMin()) / (t.yMax() - t.yMin())};
}

// Key of a position snapped to half units.
std::int32_t GetPlaneIndex(engine::Vector3 position);
// Key of the grid cell of a position.
std::int32_t GetPlaneIndex(engine::Vector3 position, float cellSize);

// Simplifies outlines of more than 16000 points on the ground plane, with a
// tolerance growing fivefold per pass while it is at most 10.
std::vector<engine::Vector3> RecursiveSimplification(const std::vector<engine::Vector3>& points,
                                                     float simplification);

}  // namespace Math2d
