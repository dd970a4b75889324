/*
 * Reduces a set of points to an anchor or to a flat bounding rectangle, each in a single pass.
 */
#include "citybuilder/builder/Utils.h"

#include <algorithm>
#include <limits>

namespace Utils {

engine::Vector3 GetCenter(std::span<const engine::Vector3> points) {
    // Summing in double keeps precision over many points; only the finished mean is narrowed to
    // float.
    double sx = 0, sz = 0;
    float lowest = std::numeric_limits<float>::max();
    for (const auto& p : points) {
        sx += p.x;
        sz += p.z;
        lowest = std::min(lowest, p.y);
    }
    const double n = static_cast<double>(points.size());
    return {static_cast<float>(sx / n), lowest, static_cast<float>(sz / n)};
}

engine::Rect GetAABB(std::span<const engine::Vector3> points) {
    constexpr float kMax = std::numeric_limits<float>::max();
    // The inverted start values let the first point set all four bounds; an empty set keeps them
    // and yields a negative size.
    float xMin = kMax, yMin = kMax, xMax = -kMax, yMax = -kMax;
    for (const auto& p : points) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

}  // namespace Utils
