/*
 * Manages a mesh's index lists, bounds and revision count, while callers write the public vertex
 * arrays directly. Methods that change the mesh bump the revision, so a device can tell that its
 * copy is stale. Bounds do not follow the arrays by themselves: after filling them, call
 * RecalculateBounds, or ExtendBounds after appending, as the two primitives at the end do.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

void Mesh::SetSubMeshCount(int count) {
    ++revision_;
    // A negative count is taken as 0, since the cast to an unsigned size would turn it into a huge
    // one.
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    if (subMesh < 0) return;
    ++revision_;
    // Setting sub-mesh 2 of a mesh that has one also creates an empty sub-mesh 1. Growing bumps
    // the revision a second time, which does no harm because only a difference counts.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
}

void Mesh::AppendTriangles(const std::vector<int>& indices, int subMesh) {
    if (subMesh < 0) return;
    ++revision_;
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    std::vector<int>& list = subMeshes_[static_cast<std::size_t>(subMesh)];
    list.insert(list.end(), indices.begin(), indices.end());
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, so that the returned reference outlives the call. A reference to a real list holds
    // only until the sub-mesh count changes or the mesh goes.
    static const std::vector<int> kEmpty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    all.reserve(IndexCount());
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

std::size_t Mesh::IndexCount() const {
    std::size_t n = 0;
    for (const auto& s : subMeshes_) n += s.size();
    return n;
}

void Mesh::Clear() {
    ++revision_;
    vertices.clear();
    colors.clear();
    uv.clear();
    uv2.clear();
    normals.clear();
    // Leaves one empty sub-mesh, as in a new mesh. The name is kept.
    subMeshes_.assign(1, {});
    bounds_ = {};
}

void Mesh::RecalculateBounds() {
    ++revision_;
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starting at the first vertex with no size keeps the origin out of the bounds of a mesh that
    // lies away from it.
    bounds_ = {vertices[0], {}};
    for (const Vector3& v : vertices) bounds_.Encapsulate(v);
}

void Mesh::ExtendBounds(std::size_t firstVertex) {
    ++revision_;
    // From 0 there are no earlier bounds to build on, and a start past the end means that vertices
    // were removed, so both measure afresh. When 4 vertices have grown to 8, ExtendBounds(4) reads
    // only 4 to 7; the first four must not have moved.
    if (firstVertex == 0 || firstVertex > vertices.size()) {
        RecalculateBounds();
        return;
    }
    for (std::size_t i = firstVertex; i < vertices.size(); ++i) bounds_.Encapsulate(vertices[i]);
}

// Returns the first problem found, array lengths before indices. It visits each index, so its cost
// grows with the mesh. An empty sub-mesh passes.
std::string Mesh::Validate() const {
    const std::size_t n = vertices.size();
    if (!colors.empty() && colors.size() != n) return fmt::format("{} colours for {} vertices", colors.size(), n);
    if (!uv.empty() && uv.size() != n) return fmt::format("{} texture coordinates for {} vertices", uv.size(), n);
    if (!uv2.empty() && uv2.size() != n)
        return fmt::format("{} second texture coordinates for {} vertices", uv2.size(), n);
    if (!normals.empty() && normals.size() != n) return fmt::format("{} normals for {} vertices", normals.size(), n);
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        const auto& idx = subMeshes_[s];
        if (idx.size() % 3 != 0) return fmt::format("sub-mesh {} has {} indices", s, idx.size());
        for (int i : idx)
            if (i < 0 || static_cast<std::size_t>(i) >= n)
                return fmt::format("sub-mesh {} index {} outside {} vertices", s, i, n);
    }
    return {};
}

Mesh Mesh::Quad() {
    Mesh q;
    q.name = "Quad";
    q.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    q.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Two triangles sharing the diagonal 0-3, both clockwise when seen from +z.
    q.SetTriangles({0, 3, 1, 3, 0, 2});
    q.RecalculateBounds();
    return q;
}

// Builds a grid of (rings + 1) rows by (segments + 1) columns: Sphere(4, 2) has 3 * 5 = 15
// vertices and 4 * 2 * 2 = 16 triangles. A pole is a whole row of vertices at one place with
// different u, so one triangle of each cell touching it has no area.
Mesh Mesh::Sphere(int segments, int rings) {
    segments = segments < 3 ? 3 : segments;
    rings = rings < 2 ? 2 : rings;
    Mesh m;
    m.name = "Sphere";
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float lat = (v - 0.5f) * kPi;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float lon = (u - 0.5f) * 2 * kPi;
            // Longitude 0 faces -z (towards a camera in front), east to +x.
            const Vector3 n{std::cos(lat) * std::sin(lon), std::sin(lat), -std::cos(lat) * std::cos(lon)};
            m.vertices.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.uv.push_back({u, v});
        }
    }
    std::vector<int> indices;
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on the lower row, c and d lie above them. With 4 segments a
            // row is 5 long, so r = 1, s = 2 gives 7, 8, 12 and 13. The order a, d, b, d, a, c is
            // the quad's 0, 3, 1, 3, 0, 2.
            const int a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            indices.insert(indices.end(), {a, d, b, d, a, c});
        }
    m.SetTriangles(std::move(indices));
    m.RecalculateBounds();
    return m;
}

}  // namespace engine
