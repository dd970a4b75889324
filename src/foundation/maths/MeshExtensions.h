#pragma once
// Helpers on meshes given as a vertex array of local points and a triangle
// index list whose entries come in threes.
#include <vector>

#include "engine/core/Math.h"

namespace MeshExtensions {

struct Edge {
    Edge() = default;
    Edge(int aV1, int aV2, int aIndex) : v1(aV1), v2(aV2), triangleIndex(aIndex) {}
    bool operator==(const Edge&) const = default;
    int v1 = 0;
    int v2 = 0;
    int triangleIndex = 0;  // where the edge's triangle starts in the index list
};

std::vector<float> GetTriSizes(const std::vector<int>& tris, const std::vector<engine::Vector3>& verts);
// A point on the surface, triangles chosen in proportion to their area. A mesh
// without triangles logs "triIndex should never be -1" and fails.
engine::Vector3 GetRandomPointOnMesh(const std::vector<engine::Vector3>& vertices, const std::vector<int>& triangles);
std::vector<Edge> GetEdges(const std::vector<int>& triangles);
// Drops every pair of edges running between the same vertices in opposite
// directions; the outline edges remain.
std::vector<Edge> FindBoundary(const std::vector<Edge>& edges);
// Reorders the edges so that each ends where the next begins.
std::vector<Edge> SortEdges(const std::vector<Edge>& edges);

// The same on a mesh object (the engine's Mesh: `vertices` and `triangles()`).
template <class MeshT>
engine::Vector3 GetRandomPointOnMesh(const MeshT& mesh) {
    return GetRandomPointOnMesh(mesh.vertices, mesh.triangles());
}
template <class MeshT>
std::vector<Edge> GetEdges(const MeshT& mesh)
    requires requires { mesh.triangles(); }
{
    return GetEdges(mesh.triangles());
}

}  // namespace MeshExtensions
