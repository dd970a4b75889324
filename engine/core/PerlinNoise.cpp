/*
 * Gradient noise on a grid of whole-number points. PerlinNoise hashes the four corners of the cell
 * around the point through a fixed permutation table, takes a gradient value from each corner, and
 * blends them with Fade weights.
 */
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/PerlinNoise.h"

namespace engine {
namespace {

// A fixed permutation so that every run and platform gives the same noise.
struct Permutation {
    std::uint8_t p[512];
    Permutation() {
        std::uint32_t state = 0x9E3779B9u;
        std::uint8_t base[256];
        for (int i = 0; i < 256; ++i) base[i] = static_cast<std::uint8_t>(i);
        // Shuffles by swapping each entry with one at or below it, so base still holds every value
        // 0..255 exactly once.
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
            const std::uint8_t t = base[i];
            base[i] = base[j];
            base[j] = t;
        }
        // The table is doubled so that lookups need no wrapping: the largest index used is 255 +
        // 255 + 1 = 511.
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};

const Permutation& Perm() {
    static const Permutation perm;
    return perm;
}

// Eases 0..1 with zero slope at both ends, so neighbouring cells join without a crease; Fade(0.5)
// is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    // The mask also wraps negative cells: -1 becomes 255. The pattern therefore repeats every 256
    // units on each axis.
    const int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    const int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    const float dx = x - fx, dy = y - fy;
    const std::uint8_t* p = Perm().p;
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float u = Fade(dx), v = Fade(dy);
    const float x1 = Grad(aa, dx, dy) + u * (Grad(ba, dx - 1, dy) - Grad(aa, dx, dy));
    const float x2 = Grad(ab, dx, dy - 1) + u * (Grad(bb, dx - 1, dy - 1) - Grad(ab, dx, dy - 1));
    const float n = x1 + v * (x2 - x1);  // about -1..1
    return Clamp01(0.5f + 0.5f * n);
}

}  // namespace engine
