#pragma once
// A generated mesh kept as plain arrays (positions relative to the
// translation, two texture sets, triangle indices, normals) until it is turned
// into an engine mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/maths/DoubleVector3.h"

namespace engine {
class Mesh;
}

class PreparedMesh {
public:
    std::vector<engine::Vector3> m_verts;
    std::vector<engine::Vector2> m_uvs;
    std::vector<engine::Vector2> m_uv2s;
    std::vector<int> m_indices;
    std::string m_name;
    std::vector<engine::Vector3> m_normals;
    // Empty, or one per vertex.
    std::vector<engine::Color> m_colors;
    engine::Vector3 Translate;

    // Nameless, with normals from the triangles. The origin is not used.
    static PreparedMesh CreateFromArraysFast(std::vector<engine::Vector3> verts, std::vector<engine::Vector2> uvs,
                                             std::vector<engine::Vector2> uv2s, std::vector<int> indices,
                                             DoubleVector3 originECEF, engine::Vector3 translate);
    // Normals by name and material: a name starting with "L" (unless the
    // material starts with "tr") takes terrain normals towards the origin's
    // up; a material starting with "Raster" takes raster normals; else the
    // triangles' normals.
    static PreparedMesh CreateFromArrays(std::vector<engine::Vector3> verts, std::vector<engine::Vector2> uvs,
                                         std::vector<engine::Vector2> uv2s, std::vector<int> indices,
                                         std::string name, const std::string& materialName, DoubleVector3 originECEF,
                                         engine::Vector3 translate);
    // Normals and colours given by the generator (flat polygon meshes).
    static PreparedMesh CreateWithNormals(std::vector<engine::Vector3> verts, std::vector<engine::Vector2> uvs,
                                          std::vector<int> indices, std::vector<engine::Vector3> normals,
                                          std::vector<engine::Color> colors, std::string name);

    // Per vertex, the sum of its triangles' cross products (not normalised).
    static std::vector<engine::Vector3> CalculateNormals(const std::vector<engine::Vector3>& vertices,
                                                         const std::vector<int>& indices);
    static std::vector<engine::Vector3> CalculateTerrainNormals(const std::vector<engine::Vector3>& vertices,
                                                                const std::vector<int>& indices,
                                                                engine::Vector3 ecefUp);
    static std::vector<engine::Vector3> CalculateRasterTerrainNormals(const std::vector<engine::Vector3>& vertices,
                                                                      DoubleVector3 originECEF);

    // The second texture set's v at the last vertex: a road ribbon's texture length.
    float Length() const;
    const std::string& Name() const { return m_name; }
    // Zero and not-a-number normals become (1, 0, 0). Bounds are left to the caller.
    std::shared_ptr<engine::Mesh> ToSceneMesh() const;
};
