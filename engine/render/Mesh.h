#pragma once
// Triangle mesh: positions, optional vertex colours and two texture sets, and
// one index list per sub-mesh (each sub-mesh is drawn with its own material).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DeviceCopy.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Color32> colors;  // empty, or one per vertex
    std::vector<Vector2> uv;      // empty, or one per vertex
    std::vector<Vector2> uv2;     // empty, or one per vertex
    std::vector<Vector3> normals; // empty, or one per vertex

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones.
    void SetSubMeshCount(int count);
    void SetTriangles(std::vector<int> indices, int subMesh = 0);
    // Adds indices at the end of a sub-mesh (made when missing).
    void AppendTriangles(const std::vector<int>& indices, int subMesh = 0);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // All sub-meshes' indices, in sub-mesh order.
    std::vector<int> triangles() const;
    std::size_t IndexCount() const;

    void Clear();
    void RecalculateBounds();
    // Grows the bounds by the vertices from firstVertex on (all of them from 0),
    // for a mesh that only had vertices appended since its bounds were taken.
    void ExtendBounds(std::size_t firstVertex);
    const Bounds& bounds() const { return bounds_; }

    // Empty string when the mesh is drawable; otherwise what is wrong (an index
    // outside the vertices, an index count not a multiple of three, a colour or
    // texture array of the wrong length).
    std::string Validate() const;

    // The quad primitive: a unit square in the local x-y plane, centred on the
    // origin, texture (0,0) at its lower left.
    static Mesh Quad();
    // A sphere of radius 0.5 about the origin, with `segments` steps around
    // (at least 3) and `rings` from pole to pole (at least 2). Texture u runs
    // once around from longitude -180 (u 0) eastwards, v from the south pole
    // (0) to the north (1), so an equirectangular picture wraps it; the seam
    // column is doubled so u reaches 1. Normals point outwards; triangles
    // face outwards with the quad's winding.
    static Mesh Sphere(int segments, int rings);

    // Counts the changes made through the methods above. A device that keeps
    // the mesh on the card uploads it again when this (or an array's size)
    // moves; whoever writes the arrays in place after the mesh was drawn calls
    // MarkChanged.
    std::uint64_t revision() const { return revision_; }
    void MarkChanged() { ++revision_; }
    mutable DeviceCopySlot deviceCopy;

private:
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
