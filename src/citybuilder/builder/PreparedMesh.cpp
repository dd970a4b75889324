/*
 * Turns generated vertex, texture and index arrays into meshes with normals. The factories that
 * compute normals do so while the input arrays are still whole and only then move them into the
 * result; the choice between triangle, terrain and raster normals depends on the name and material
 * prefixes. Triangle normals pass through the shared double buffer, which CalculateNormals resets
 * at its start, so two threads must not run it at once. ToSceneMesh copies the arrays into an
 * engine mesh, repairs unusable normals and packs colours into bytes, leaving the prepared mesh
 * unchanged.
 */
#include "citybuilder/builder/PreparedMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Mesh.h"

using engine::Vector3;

namespace {

// Reused by every normal computation; meshes are built on one thread.
std::vector<DoubleVector3> noramlsHelp;

// Searching backwards from position 0 can match only at the very start, so the rest of a long name
// is not scanned. The test is case-sensitive.
bool Starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The size is cast to int so that negative indices compare as negative. Callers drop the whole
// triangle when one index is out of range.
bool ValidTriangle(const std::vector<Vector3>& v, int i0, int i1, int i2) {
    const auto n = static_cast<int>(v.size());
    return i0 >= 0 && i1 >= 0 && i2 >= 0 && i0 < n && i1 < n && i2 < n;
}

}  // namespace

PreparedMesh PreparedMesh::CreateFromArraysFast(std::vector<Vector3> verts, std::vector<engine::Vector2> uvs,
                                                std::vector<engine::Vector2> uv2s, std::vector<int> indices,
                                                DoubleVector3, Vector3 translate) {
    PreparedMesh mesh;
    // Must come before the moves below, which leave verts and indices without their contents.
    mesh.m_normals = CalculateNormals(verts, indices);
    mesh.m_verts = std::move(verts);
    mesh.m_uvs = std::move(uvs);
    mesh.m_uv2s = std::move(uv2s);
    mesh.m_indices = std::move(indices);
    mesh.Translate = translate;
    return mesh;
}

PreparedMesh PreparedMesh::CreateFromArrays(std::vector<Vector3> verts, std::vector<engine::Vector2> uvs,
                                            std::vector<engine::Vector2> uv2s, std::vector<int> indices,
                                            std::string name, const std::string& materialName,
                                            DoubleVector3 originECEF, Vector3 translate) {
    PreparedMesh mesh;
    // The first matching branch wins: name "L1" with material "Raster5" gets terrain normals,
    // while "L1" with "track" fails both prefix tests and gets triangle normals.
    if (Starts(name, "L") && !Starts(materialName, "tr"))
        mesh.m_normals = CalculateTerrainNormals(verts, indices, DoubleVector3Extensions::ToSingleVector(originECEF.normalized()));
    else if (Starts(materialName, "Raster"))
        mesh.m_normals = CalculateRasterTerrainNormals(verts, originECEF);
    else
        mesh.m_normals = CalculateNormals(verts, indices);
    mesh.m_verts = std::move(verts);
    mesh.m_uvs = std::move(uvs);
    mesh.m_uv2s = std::move(uv2s);
    mesh.m_indices = std::move(indices);
    mesh.m_name = std::move(name);
    mesh.Translate = translate;
    return mesh;
}

// The normals are taken as given, with no check of their count against the vertices. The second
// texture set stays empty, so Length() is 0 for these meshes.
PreparedMesh PreparedMesh::CreateWithNormals(std::vector<Vector3> verts, std::vector<engine::Vector2> uvs,
                                             std::vector<int> indices, std::vector<Vector3> normals,
                                             std::vector<engine::Color> colors, std::string name) {
    PreparedMesh mesh;
    mesh.m_verts = std::move(verts);
    mesh.m_uvs = std::move(uvs);
    mesh.m_indices = std::move(indices);
    mesh.m_normals = std::move(normals);
    mesh.m_colors = std::move(colors);
    mesh.m_name = std::move(name);
    return mesh;
}

std::vector<Vector3> PreparedMesh::CalculateNormals(const std::vector<Vector3>& v, const std::vector<int>& indices) {
    noramlsHelp.assign(v.size(), DoubleVector3::zero());
    // Writing t + 2 < size ignores one or two leftover indices and, unlike size - 2, cannot wrap
    // around on an empty list.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (!ValidTriangle(v, i0, i1, i2)) continue;
        // The cross product is twice the triangle's area long, so large triangles weigh more in
        // the vertex sum. Edges (2, 0, 0) and (0, 0, 2) give (0, -4, 0), length 4 for an area of
        // 2.
        const Vector3 c = Vector3::Cross(v[i1] - v[i0], v[i2] - v[i0]);
        for (int i : {i0, i1, i2}) {
            DoubleVector3& n = noramlsHelp[static_cast<std::size_t>(i)];
            n = {n.x + c.x, n.y + c.y, n.z + c.z};
        }
    }
    std::vector<Vector3> normals;
    normals.reserve(v.size());
    // A vertex that no valid triangle uses is still zero here; ToSceneMesh gives it a substitute.
    for (const DoubleVector3& n : noramlsHelp) normals.push_back(DoubleVector3Extensions::ToSingleVector(n));
    return normals;
}

std::vector<Vector3> PreparedMesh::CalculateTerrainNormals(const std::vector<Vector3>& v,
                                                           const std::vector<int>& indices, Vector3 ecefUp) {
    std::vector<Vector3> normals(v.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (!ValidTriangle(v, i0, i1, i2)) continue;
        Vector3 c = Vector3::Cross(v[i1] - v[i0], v[i2] - v[i0]);
        const float m = c.Magnitude();
        // Slivers get a zero direction instead of a division by almost nothing. Their dot product
        // below is then 0, so they count as steep and add only the small upward vector.
        const Vector3 n = m > 1e-5f ? c / m : Vector3{};
        // Steep triangles lean only slightly on their vertices.
        if (std::fabs(Vector3::Dot(ecefUp, n)) < 0.9128442f) c = ecefUp * 0.001f;
        for (int i : {i0, i1, i2}) normals[static_cast<std::size_t>(i)] += c;
    }
    // Normalising waits until all triangles are added, so that area weights and the tiny steep
    // contributions still matter in the sum.
    for (Vector3& n : normals) n = n.Normalized();
    return normals;
}

std::vector<Vector3> PreparedMesh::CalculateRasterTerrainNormals(const std::vector<Vector3>& v,
                                                                 DoubleVector3 originECEF) {
    std::vector<Vector3> normals;
    normals.reserve(v.size());
    for (const Vector3& p : v) {
        // The normal is the direction from the coordinate origin through the point, so it needs no
        // triangles. Adding in double keeps small vertex offsets that a float sum with a large
        // origin would round away.
        const DoubleVector3 d{p.x + originECEF.x, p.y + originECEF.y, p.z + originECEF.z};
        normals.push_back(DoubleVector3Extensions::ToSingleVector(d.normalized()));
    }
    return normals;
}

float PreparedMesh::Length() const { return m_uv2s.empty() ? 0.0f : m_uv2s.back().y; }

std::shared_ptr<engine::Mesh> PreparedMesh::ToSceneMesh() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = m_verts;
    mesh->uv = m_uvs;
    mesh->uv2 = m_uv2s;
    mesh->SetTriangles(m_indices);
    mesh->name = m_name;
    mesh->normals = m_normals;
    // The limit is on the squared length, so normals shorter than about 1e-5 are replaced too. The
    // not-a-number tests are needed because such a value never compares as less than the limit.
    for (Vector3& n : mesh->normals)
        if (n.SqrMagnitude() < 9.9999994e-11f || std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z))
            n = {1, 0, 0};
    if (!m_colors.empty()) {
        mesh->colors.reserve(m_colors.size());
        // Clamping comes first because a value above 1 would not fit in a byte: 2.0 becomes 255,
        // and 0.5 gives 127.5, which rounds to 128.
        auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
        for (const engine::Color& c : m_colors) mesh->colors.push_back({byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
    return mesh;
}
