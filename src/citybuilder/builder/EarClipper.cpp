/*
 * Cuts a polygon ring into triangles in the x-z plane by taking off one empty corner at a time,
 * and picks the largest x-y triangle of an indexed mesh. Triangulate orients a list of indices by
 * the ring's signed area, then has IsEar test corners against the vertices still in that list. The
 * result holds positions in the caller's span, not points. No state outlives a call.
 */
#include "citybuilder/builder/EarClipper.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace EarClipper {
namespace {

float Cross(Vector3 u, Vector3 v) { return u.x * v.z - v.x * u.z; }
int Sign(float f) { return f > 0 ? 1 : (f < 0 ? -1 : 0); }

// Twice the signed x-z area; negative for a clockwise ring in the clipper's sense.
double SignedArea(std::span<const Vector3> p) {
    double s = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector3 a = p[i], b = p[(i + 1) % n];
        s += double{a.x} * b.z - double{b.x} * a.z;
    }
    return s;
}

bool IsEar(std::span<const Vector3> pts, const std::vector<int>& ring, std::size_t i) {
    const std::size_t m = ring.size();
    const int ia = ring[i], ib = ring[(i + 1) % m], ic = ring[(i + 2) % m];
    const Vector3 a = pts[ia], b = pts[ib], c = pts[ic];
    // Negative is a clockwise turn at b: (0,0), (0,1), (1,1) in x-z gives -1.
    const float turn = Cross(a - c, b - c);
    bool candidate = turn < 0;
    if (turn == 0) {
        // Straight: b between a and c.
        const float ab = (b - a).Magnitude(), bc = (c - b).Magnitude(), ac = (c - a).Magnitude();
        // A flat corner may be cut, a spike may not: with a, b, c at 0, 5, 3 on a line the legs
        // sum to 7 against 3.
        candidate = ab + bc <= ac * (1 + 1e-6f);
    }
    if (!candidate) return false;
    for (int ip : ring) {
        if (ip == ia || ip == ib || ip == ic) continue;
        const Vector3 p = pts[ip];
        const int s1 = Sign(Cross(a - p, b - p)), s2 = Sign(Cross(b - p, c - p)), s3 = Sign(Cross(c - p, a - p));
        // Equal signs put p inside. A p on an edge of a real triangle has a zero among nonzero
        // signs and does not block the ear.
        if (s1 == s2 && s2 == s3) return false;
    }
    return true;
}

}  // namespace

std::vector<int> Triangulate(std::span<const Vector3> points) {
    const std::size_t n = points.size();
    if (n < 3) return {};
    std::vector<int> ring(n);
    for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(i);
    // Ears are clockwise corners: a counter-clockwise ring is walked backwards.
    if (SignedArea(points) > 0) std::reverse(ring.begin(), ring.end());
    std::vector<int> out;
    out.reserve(3 * (n - 2));
    while (ring.size() >= 4) {
        bool cut = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (!IsEar(points, ring, i)) continue;
            const std::size_t m = ring.size();
            out.insert(out.end(), {ring[i], ring[(i + 1) % m], ring[(i + 2) % m]});
            // Only the tip leaves the ring. Its neighbours now form new corners, so the search
            // restarts at 0.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>((i + 1) % m));
            cut = true;
            break;
        }
        if (!cut) break;
    }
    // The loop leaves at least three vertices, even when no ear was found.
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
    // This flips each triple too: a, b, c becomes c, b, a. FlatByEarclipper relies on it and reads
    // the list backwards.
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace EarClipper

namespace TriUtils {

std::array<Vector3, 3> FindBiggestTriangleXY(std::span<const Vector3> v, std::span<const int> indices) {
    std::array<Vector3, 3> best{};
    float bestArea = 0;
    const auto n = static_cast<int>(v.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        // Triples that point outside v are skipped, not reported.
        if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= n) continue;
        const Vector3 a = v[i0], b = v[i1], c = v[i2];
        const float area = std::fabs((a.x - b.x) * (a.y - c.y) - (a.x - c.x) * (a.y - b.y)) / 2;
        if (area > bestArea) {
            bestArea = area;
            best = {a, b, c};
        }
    }
    return best;
}

Vector3 MeshTriangleCenterXY(Vector3 p1, Vector3 p2, Vector3 p3) {
    return {(p1.x + p2.x + p3.x) / 3, 0, (p1.y + p2.y + p3.y) / 3};
}

}  // namespace TriUtils
