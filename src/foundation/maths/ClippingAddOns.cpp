/*
 * Carries polygons into the clipping library's integer space, runs offset, union, difference and
 * simplification there, and carries the rings back. Callers convert with ClippingPath or
 * ClippingPaths, chain operations on the integer paths, and return through PolygonFromClippingPath
 * or PolygonFromClippingPaths using the same scale. Conversion reports failure with nullopt, while
 * the library operations log a warning and return no paths. No state is kept between calls.
 */
#include "foundation/maths/ClippingAddOns.h"

#include <cmath>
#include <exception>
#include <polyclipping/clipper.hpp>

#include "engine/log/Log.h"

namespace ClippingAddOns {
namespace {

// The library's own limit for coordinates (beyond it, it refuses paths).
constexpr double kRange = 4611686018427387903.0;  // 0x3FFFFFFFFFFFFFFF

// Path order and point order are kept, and an empty path stays as an empty entry, so indices match
// on both sides.
ClipperLib::Paths ToLib(const ClipPaths& paths) {
    ClipperLib::Paths out(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        out[i].reserve(paths[i].size());
        for (ClipPoint p : paths[i]) out[i].emplace_back(p.X, p.Y);
    }
    return out;
}

ClipPaths FromLib(const ClipperLib::Paths& paths) {
    ClipPaths out(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        out[i].reserve(paths[i].size());
        for (const ClipperLib::IntPoint& p : paths[i]) out[i].push_back({p.X, p.Y});
    }
    return out;
}

std::optional<std::int64_t> ToInteger(float value) {
    const double d = static_cast<double>(value);
    // As a double, kRange rounds up to 2^62, one more than the library's limit, so the test must
    // be >= to refuse that value as well. NaN and infinity are caught first.
    if (!std::isfinite(d) || std::fabs(d) >= kRange) return std::nullopt;
    // The range test above makes this cast defined; 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<std::int64_t>(d);  // toward zero
}

}  // namespace

std::optional<ClipPoint> ToClipPoint(engine::Vector2 p, float scale) {
    // A product too large for single precision becomes infinite, and ToInteger then refuses it.
    auto x = ToInteger(p.x * scale), y = ToInteger(p.y * scale);
    if (!x || !y) return std::nullopt;
    return ClipPoint{*x, *y};
}

std::optional<ClipPath> ClippingPath(const Polygon& polygon, float scale) {
    ClipPath path;
    path.reserve(polygon.points().size());
    for (engine::Vector2 p : polygon.points()) {
        auto point = ToClipPoint(p, scale);
        // One bad point rejects the whole ring, because leaving it out would silently change the
        // shape.
        if (!point) return std::nullopt;
        path.push_back(*point);
    }
    return path;
}

std::optional<ClipPaths> ClippingPaths(const Polygon& polygon, float scale) {
    ClipPaths paths;
    bool ok = true;
    polygon.EnumeratePolygons([&](const Polygon& p) {
        // The callback returns nothing to its caller, so after a failure this flag makes it pass
        // over the remaining rings.
        if (!ok) return;
        auto path = ClippingPath(p, scale);
        if (path)
            paths.push_back(std::move(*path));
        else
            ok = false;
    });
    if (!ok) return std::nullopt;
    return paths;
}

std::vector<engine::Vector2> PointsFromClippingPath(const ClipPath& path, float scale) {
    std::vector<engine::Vector2> points;
    points.reserve(path.size());
    // Reading backwards flips the winding: a counter-clockwise path gives clockwise points.
    // ClippingPath does not reverse, so a trip there and back turns a ring around. At scale 100,
    // (250, -100) becomes (2.5, -1).
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        points.emplace_back(static_cast<float>(it->X) / scale, static_cast<float>(it->Y) / scale);
    return points;
}

Polygon::Ptr PolygonFromClippingPath(const ClipPath& path, float scale) {
    return Polygon::PolygonWithPoints(PointsFromClippingPath(path, scale));
}

Polygon::Ptr PolygonFromClippingPaths(const ClipPaths& paths, float scale, const RingFunction& ringFunction) {
    Polygon::Ptr result;
    for (const ClipPath& path : paths) {
        std::vector<engine::Vector2> points = PointsFromClippingPath(path, scale);
        Polygon::Ptr ring = Polygon::PolygonWithPoints(ringFunction ? ringFunction(std::move(points)) : points);
        // A ring that yields no polygon is skipped, so the outer polygon is the first usable ring
        // and not necessarily the first path.
        if (!ring) continue;
        if (!result)
            result = std::move(ring);
        else
            result->AddPolygon(std::move(ring));
    }
    return result;
}

// Since delta is in integer units, it must include the scale: 0.5 world units at scale 1000 is
// 500. A positive delta grows outer rings and a negative one shrinks them. The miter limit matters
// only for miter joins, the arc tolerance only for round ones.
ClipPaths Offset(const ClipPaths& paths, double delta, JoinType join, double miterLimit, double arcTolerance) {
    try {
        ClipperLib::ClipperOffset offset(miterLimit, arcTolerance);
        offset.AddPaths(ToLib(paths), join == JoinType::Round ? ClipperLib::jtRound : ClipperLib::jtMiter,
                        ClipperLib::etClosedPolygon);
        ClipperLib::Paths solution;
        offset.Execute(solution, delta);
        return FromLib(solution);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Polygon offset failed: ") + e.what());
        // An empty result can also be a valid outcome, such as a shape shrunk away; only the log
        // tells the two apart.
        return {};
    }
}

ClipPaths Union(const ClipPaths& subject, const ClipPaths& clip) {
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(ToLib(subject), ClipperLib::ptSubject, true);
        clipper.AddPaths(ToLib(clip), ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        // Under even-odd filling, a ring nested in another of the same set reads as a hole
        // whatever its winding, and areas that two rings of one set both cover cancel out.
        clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        return FromLib(solution);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Polygon union failed: ") + e.what());
        return {};
    }
}

ClipPaths DifferenceNonZero(const ClipPaths& subject, const ClipPaths& clip) {
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(ToLib(subject), ClipperLib::ptSubject, true);
        clipper.AddPaths(ToLib(clip), ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        // Under non-zero filling the winding matters: a nested ring is a hole only if it runs
        // opposite to its outer ring.
        clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        return FromLib(solution);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Polygon difference failed: ") + e.what());
        return {};
    }
}

ClipPaths SimplifyEvenOdd(const ClipPaths& paths) {
    try {
        ClipperLib::Paths solution;
        // Self-crossing rings are split into simple ones; a figure-eight comes out as separate
        // loops.
        ClipperLib::SimplifyPolygons(ToLib(paths), solution, ClipperLib::pftEvenOdd);
        return FromLib(solution);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Polygon simplification failed: ") + e.what());
        return {};
    }
}

}  // namespace ClippingAddOns
