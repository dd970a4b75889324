#pragma once
// Point, rectangle, segment and polygon tests on plain values and on the
// polygon model, and rotation and component helpers of plane and world vectors.
#include <span>

#include "foundation/maths/Polygon.h"
#include "foundation/maths/Segment.h"
#include "engine/core/Math.h"

namespace Geometry {

// Equal when the distance is at most the accuracy.
bool ArePointsEqualWithAccuracy(engine::Vector2 a, engine::Vector2 b, float accuracy);
float PointDistanceFromLine(engine::Vector2 point, engine::Vector2 a, engine::Vector2 b);
bool PointIsLeftOfSegment(engine::Vector2 point, engine::Vector2 a, engine::Vector2 b);
// Same ends in either direction.
bool AreSegmentsEqualWithAccuracy(engine::Vector2 a1, engine::Vector2 b1, engine::Vector2 a2, engine::Vector2 b2,
                                  float accuracy);
bool HaveSegmentsCommonPointsWithAccuracy(engine::Vector2 a1, engine::Vector2 b1, engine::Vector2 a2,
                                          engine::Vector2 b2, float accuracy);
// Sizes only: rect1 is at least as wide and as high as rect2.
bool IsRectContainsRectSizeWithAccuracy(engine::Rect rect1, engine::Rect rect2);
bool IsRectContainsRectSizeWithAccuracy(engine::Rect rect1, engine::Rect rect2, float accuracy);
// Touching sides count as contained.
bool IsRectContainsRectWithAccuracy(engine::Rect rect1, engine::Rect rect2);
bool IsRectContainsRectWithAccuracy(engine::Rect rect1, engine::Rect rect2, float accuracy);

// IsPolygonContainsPolygon and IsPolygonContainsPolygonFast live with the
// polygon model (foundation/Polygon.h): the map data below uses them too.
// Some point of inner's own ring or direct sub-polygons lies inside outer.
bool IsPolygonContainsAnyPoint(const Polygon& outerPolygon, const Polygon& innerPolygon);
// Some edge of polygon2 (own ring and direct sub-polygons) crosses polygon1 at any depth.
bool ArePolygonsIntersecting(const Polygon& polygon1, const Polygon& polygon2);
// Area-weighted mean of the centroids, with the signed areas; not a number
// when the areas sum to 0.
engine::Vector2 CentroidOfPolygons(std::span<const Polygon::Ptr> polygons);

// lineVec is expected to have length 1.
engine::Vector3 ProjectPointOnLine(engine::Vector3 linePoint, engine::Vector3 lineVec, engine::Vector3 point);
float ProjectPointOnLineT(engine::Vector3 linePoint, engine::Vector3 lineVec, engine::Vector3 point);
// 0 between the ends, 1 on linePoint1's side, 2 beyond linePoint2.
int PointOnWhichSideOfLineSegment(engine::Vector3 linePoint1, engine::Vector3 linePoint2, engine::Vector3 point);
// The point of the segment nearest to the point; linePoint1 for a degenerate segment.
engine::Vector3 ProjectPointOnLineSegment(engine::Vector3 linePoint1, engine::Vector3 linePoint2,
                                          engine::Vector3 point);
engine::Vector2 GetPointOnEdge(const Segment& edge, engine::Vector2 point);

}  // namespace Geometry

namespace Vector2_Extensions {

// Counter-clockwise about the origin.
engine::Vector2 Rotated(engine::Vector2 v, float degrees);
engine::Vector2 RotatedAround(engine::Vector2 v, engine::Vector2 around, float degrees);
// Direction from v to `to` in degrees, in [0, 360).
float AngleTo(engine::Vector2 v, engine::Vector2 to);
float AngleTo(engine::Vector2 v, engine::Vector3 to);

}  // namespace Vector2_Extensions

namespace Vector3_Extensions {

inline engine::Vector2 xy(engine::Vector3 v) { return {v.x, v.y}; }
inline engine::Vector2 xz(engine::Vector3 v) { return {v.x, v.z}; }
inline engine::Vector2 yz(engine::Vector3 v) { return {v.y, v.z}; }
inline engine::Vector2 yx(engine::Vector3 v) { return {v.y, v.x}; }
inline engine::Vector2 zx(engine::Vector3 v) { return {v.z, v.x}; }
inline engine::Vector2 zy(engine::Vector3 v) { return {v.z, v.y}; }

}  // namespace Vector3_Extensions
