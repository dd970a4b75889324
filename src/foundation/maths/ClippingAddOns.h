#pragma once
// The one door to the integer polygon clipping library: plane polygons become
// integer paths (coordinates times a scale, truncated toward zero) and back,
// and the offset, union and simplification run on those paths. Nothing else
// in the game sees the library.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/maths/Polygon.h"
#include "engine/core/Math.h"

struct ClipPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const ClipPoint&) const = default;
};
using ClipPath = std::vector<ClipPoint>;
using ClipPaths = std::vector<ClipPath>;

namespace ClippingAddOns {

// The integer point of (x, y) × scale, each product formed in single
// precision. None for a coordinate that is not finite or whose product falls
// outside the library's coordinate range (the integer conversion would be
// undefined).
std::optional<ClipPoint> ToClipPoint(engine::Vector2 p, float scale);
// The polygon's own ring, in order; none when a point cannot be converted.
std::optional<ClipPath> ClippingPath(const Polygon& polygon, float scale);
// One path per polygon of EnumeratePolygons (own ring, then each direct sub-polygon).
std::optional<ClipPaths> ClippingPaths(const Polygon& polygon, float scale);
// The path's points from last to first, each divided by the scale.
std::vector<engine::Vector2> PointsFromClippingPath(const ClipPath& path, float scale);
Polygon::Ptr PolygonFromClippingPath(const ClipPath& path, float scale);
// The first path as the polygon, every further path a sub-polygon; none for
// no paths. A ring function, when given, rewrites each ring's points first.
using RingFunction = std::function<std::vector<engine::Vector2>(std::vector<engine::Vector2>)>;
Polygon::Ptr PolygonFromClippingPaths(const ClipPaths& paths, float scale, const RingFunction& ringFunction = {});

enum class JoinType { Miter, Round };
// Closed-path offset by delta integer units. The library takes the rings wound
// like the lowest one as outer boundaries; outer results are counter-clockwise.
// Empty when the library fails.
ClipPaths Offset(const ClipPaths& paths, double delta, JoinType join, double miterLimit, double arcTolerance);
// Union of the subject and clip sets, both closed and filled even-odd.
ClipPaths Union(const ClipPaths& subject, const ClipPaths& clip);
ClipPaths SimplifyEvenOdd(const ClipPaths& paths);
// The subject set less the clip set, both filled non-zero (so overlapping
// rings of one orientation merge instead of cancelling).
ClipPaths DifferenceNonZero(const ClipPaths& subject, const ClipPaths& clip);

}  // namespace ClippingAddOns
