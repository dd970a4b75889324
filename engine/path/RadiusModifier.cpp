#include "engine/path/RadiusModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/path/Path.h"

namespace engine {

namespace {
// A straight run keeps its point; a path turning straight back has no outer
// side and keeps its corner too.
constexpr float kMinTurn = 1e-4f;
constexpr float kMaxTurn = 3.14159265f - 1e-3f;
}  // namespace

std::vector<Vector3> RadiusModifier::Round(const std::vector<Vector3>& points, float radius, int detail) {
    if (points.size() < 3 || radius <= 0) return points;
    const int steps = std::max(0, detail);
    std::vector<Vector3> out;
    out.reserve(points.size() * static_cast<std::size_t>(2 + steps));
    out.push_back(points.front());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vector3 a = points[i - 1], b = points[i], c = points[i + 1];
        const float inX = b.x - a.x, inZ = b.z - a.z, outX = c.x - b.x, outZ = c.z - b.z;
        const float inLen = std::sqrt(inX * inX + inZ * inZ), outLen = std::sqrt(outX * outX + outZ * outZ);
        if (inLen <= 0 || outLen <= 0) {
            out.push_back(b);
            continue;
        }
        const float ux = inX / inLen, uz = inZ / inLen, vx = outX / outLen, vz = outZ / outLen;
        const float cross = ux * vz - uz * vx;
        const float turn = std::atan2(std::fabs(cross), ux * vx + uz * vz);
        if (turn < kMinTurn || turn > kMaxTurn) {
            out.push_back(b);
            continue;
        }
        // Positive turns go from x toward z; the outer side is then on the
        // legs' other hand.
        const float side = cross > 0 ? 1.0f : -1.0f;
        const float start = std::atan2(-ux * side, uz * side);
        for (int k = 0; k <= steps + 1; ++k) {
            const float angle = start + side * turn * static_cast<float>(k) / static_cast<float>(steps + 1);
            out.push_back({b.x + radius * std::cos(angle), b.y, b.z + radius * std::sin(angle)});
        }
    }
    out.push_back(points.back());
    return out;
}

void RadiusModifier::Apply(Path& path) { path.vectorPath = Round(path.vectorPath, radius, detail); }

}  // namespace engine
