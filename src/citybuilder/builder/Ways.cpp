/*
 * Builds a flat quad strip for a road and decides which roads reach beyond a tile range.
 * GenerateMesh fills shared buffers with four vertices per segment, centres them, joins
 * neighbouring segments and hands copies to PreparedMesh together with the centre as translation.
 * The road's world coordinates must therefore exist beforehand, whereas the tile tests read its
 * projected x and y instead.
 */
#include "citybuilder/builder/Ways.h"

#include <vector>

#include "citybuilder/builder/Utils.h"

using engine::Vector2;
using engine::Vector3;

namespace Ways {
namespace {

// Reused for every road of a city; ribbons are built on the main thread.
std::vector<Vector3> vertexes;
std::vector<int> indices;
std::vector<Vector2> uv2;

}  // namespace

std::optional<PreparedMesh> GenerateMesh(const OsmLine& way, const std::string&, float w, float startX, float endX,
                                         float vScale, float uScale) {
    const std::vector<Vector3>& p = way.worldCoordinates;
    const std::size_t n = p.size();
    if (n < 2) return std::nullopt;
    vertexes.clear();
    indices.clear();
    uv2.clear();
    vertexes.reserve(4 * n);
    indices.reserve(6 * n);
    uv2.reserve(4 * n);

    float v = 0;
    // Maps 0..1 across the road to -1..1: startX 0.5 and endX 1 give 0 and 1, a ribbon on one half
    // only.
    const float fs = 2 * startX - 1, fe = 2 * endX - 1;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector3 a = p[i], b = p[i + 1];
        const Vector3 d = b - a;
        const Vector3 side = Vector3{-d.z, 0, d.x}.Normalized();  // zero when too short
        const Vector3 o = side * w;
        vertexes.insert(vertexes.end(), {a + o * fs, a + o * fe, b + o * fs, b + o * fe});
        // Even a zero-length segment adds its four vertices, which keeps this index and the
        // joining loop below correct.
        const int k = static_cast<int>(4 * i);
        indices.insert(indices.end(), {k, k + 1, k + 2, k + 3, k + 2, k + 1});
        uv2.emplace_back(uScale, v);
        uv2.emplace_back(0, v);
        v += d.Magnitude() * LENGTH_SCALING_FACTOR * vScale;
        uv2.emplace_back(uScale, v);
        uv2.emplace_back(0, v);
    }

    // The centre is taken before the joints are merged and becomes the mesh's translation, so the
    // vertices stay small numbers around it.
    const Vector3 c = Utils::GetCenter(vertexes);
    for (Vector3& vertex : vertexes) vertex -= c;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        for (std::size_t e : {std::size_t{0}, std::size_t{1}}) {
            // Segment i - 1 ends with vertices 4i - 2 and 4i - 1, and segment i starts with 4i and
            // 4i + 1. For i = 1 that pairs 2 with 4 and 3 with 5.
            Vector3& ending = vertexes[4 * i - 2 + e];
            Vector3& starting = vertexes[4 * i + e];
            const Vector3 mid = (ending + starting) * 0.5f;
            ending = starting = mid;
        }
    }
    // The buffers are passed as copies and keep their capacity for the next road. Using uv2 for
    // both texture sets makes Length() return the final v.
    return PreparedMesh::CreateFromArraysFast(vertexes, uv2, uv2, indices, DoubleVector3{}, c);
}

bool InsideTiles(const GeoTile& start, const GeoTile& end, float x, float y) {
    return start.mx < x && x < end.mx && start.my < -y && -y < end.my;
}

bool InsideTiles(const GeoTile& start, const GeoTile& end, const OsmLine& way) {
    // A road without projected points counts as outside, so MarkBoundaryHighways marks it.
    if (way.x.empty() || way.y.empty()) return false;
    return InsideTiles(start, end, way.x.front(), way.y.front()) && InsideTiles(start, end, way.x.back(), way.y.back());
}

void MarkBoundaryHighways(const GeoTile& startTile, const GeoTile& endTile, CityData& data) {
    for (const auto& road : data.highways)
        if (road && !InsideTiles(startTile, endTile, *road)) road->boundary = true;
}

}  // namespace Ways
