#pragma once
// Polygons to filled meshes: the polygon's rings become triangulation
// contours, the triangles whose centroid lies outside the polygon (holes,
// concave pockets) are dropped, and the rest become a flat mesh in the XY
// plane or, for water, the XZ plane.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "citybuilder/builder/PreparedMesh.h"
#include "foundation/maths/Polygon.h"
#include "citybuilder/geometry/Triangulator.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Mesh;
}

// Every ring at any depth as one contour, markers counting from 1; no
// contour is flagged as a hole.
TriangulationInput TriangulationPolygon(const Polygon& polygon);
// The same with every edge but each ring's closing one split into pieces of
// at most 2 units (at most 500 inserted points per edge).
TriangulationInput TriangulationPolygonWithSplit(const Polygon& polygon);

struct PolygonMeshOptions {
    TriangulatorType type = TriangulatorType::Dwyer;
    engine::Color color = engine::Color::White();
    std::string name;
    // Positions (x, 0, y) instead of (x, y, 0).
    bool xz = false;
    // Split long edges and refine to even triangles (minimum angle 15 degrees
    // and area 30 above an area of 600, else 10 degrees and 50).
    bool split = false;
};

// One mesh build in steps, so that a routine can spread it over frames.
class PolygonMesher {
public:
    PolygonMesher(std::shared_ptr<const Polygon> polygon, PolygonMeshOptions options);
    // False when the triangulation failed; nothing more is built then.
    bool Triangulate();
    void FillVertices();
    // Tests one triangle; false once every triangle is done.
    bool NextTriangle();
    PreparedMesh Finish();

    // All steps at once; none when the triangulation failed.
    static std::optional<PreparedMesh> Build(std::shared_ptr<const Polygon> polygon, PolygonMeshOptions options);

private:
    std::shared_ptr<const Polygon> polygon_;
    PolygonMeshOptions options_;
    TriangulationResult result_;
    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector2> uvs_;
    std::vector<int> indices_;
    std::size_t next_ = 0;
};

namespace MeshAddOns {

struct MeshRespons {
    // None until the routine has built it; stays none when building failed.
    std::shared_ptr<engine::Mesh> mesh;
};

// Resumable: gives up the frame whenever 1/15 s of real time has passed since
// it last resumed.
engine::Routine Mesh(std::shared_ptr<const Polygon> polygon, std::shared_ptr<MeshRespons> meshRespons,
                     engine::Color color, TriangulatorType triangulatorType, std::string name);
engine::Routine MeshXZ(std::shared_ptr<const Polygon> polygon, std::shared_ptr<MeshRespons> meshRespons,
                       engine::Color color, TriangulatorType triangulatorType, std::string name, bool split);
engine::Routine MeshXZ(std::shared_ptr<const Polygon> polygon, std::shared_ptr<MeshRespons> meshRespons,
                       std::string name, bool split);

}  // namespace MeshAddOns
