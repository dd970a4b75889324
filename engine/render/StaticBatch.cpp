#include "engine/render/StaticBatch.h"

#include <cstring>

namespace engine {
namespace {

// Fletcher's sum on 64-bit words: reading the arrays costs a fraction of
// transforming and handing them over.
void Checksum(const void* data, std::size_t bytes, std::uint64_t& a, std::uint64_t& b) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        a += w;
        b += a;
    }
    for (; i < bytes; ++i) {
        a += p[i];
        b += a;
    }
}

}  // namespace

std::uint64_t MeshContentChecksum(const Mesh& m) {
    std::uint64_t a = 1, b = 0;
    Checksum(m.vertices.data(), m.vertices.size() * sizeof(Vector3), a, b);
    Checksum(m.colors.data(), m.colors.size() * sizeof(Color32), a, b);
    Checksum(m.uv.data(), m.uv.size() * sizeof(Vector2), a, b);
    return a ^ (b * 0x9E3779B97F4A7C15ull);
}

}  // namespace engine
