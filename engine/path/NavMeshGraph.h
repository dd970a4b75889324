#pragma once
// A navigation mesh: one node per triangle, joined across shared edges at the
// distance between their centres. The mesh's triangles are given before the
// scan; the scan builds the nodes in one step and the connections in the
// next, so a driver that steps it once per frame spreads the work.
#include <array>
#include <memory>
#include <vector>

#include "engine/path/NavGraph.h"

namespace engine {

class NavMeshGraph;

class TriangleNode : public GraphNode {
public:
    TriangleNode(Pathfinder* active, const NavMeshGraph& mesh, std::array<int, 3> vertices);
    std::array<int, 3> v;
    Vector3 Vertex(int i) const;
    // The point of the triangle nearest p on the ground plane (x, z), with
    // the triangle's height there.
    Vector3 ClosestPointOnNode(Vector3 p) const override;
    bool ContainsXZ(Vector3 p) const;

private:
    const NavMeshGraph* mesh_;
};

class NavMeshGraph : public NavGraph {
public:
    NavMeshGraph();
    // Indices in threes; the scan reads them.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const { return vertices_; }

    ScanSequence ScanInternal() override;

    // The edge two neighbouring triangles share, as seen going from a to b:
    // left and right of the direction of travel. False when they share none.
    static bool Portal(const TriangleNode& a, const TriangleNode& b, Vector3& left, Vector3& right);

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<std::unique_ptr<TriangleNode>> nodes_;
};

}  // namespace engine
