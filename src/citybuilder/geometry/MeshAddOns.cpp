/*
 * Builds filled meshes from polygons in steps that run either at once or spread over frames.
 * PolygonMesher holds the state of one build and needs a fixed order: Triangulate, FillVertices,
 * NextTriangle until it returns false, then Finish, which moves the buffers out. Build runs this
 * sequence in one go, while the routine Run yields between steps when its budget is spent. Mesh
 * and MeshXZ only pick the options for Run. The result is stored in the shared response as the
 * last step, so its holder sees either no new mesh or a complete one.
 */
#include "citybuilder/geometry/MeshAddOns.h"

#include "engine/core/FrameBudget.h"
#include "engine/render/Mesh.h"

using engine::Vector2;
using engine::Vector3;

namespace {

TriangulationInput Contours(const Polygon& polygon, bool split) {
    TriangulationInput input;
    int marker = 1;
    polygon.EnumeratePolygonsRecusrive([&](const Polygon& ring) {
        TriangulationContour contour;
        contour.marker = marker++;
        contour.points.reserve(ring.points().size());
        for (Vector2 p : ring.points()) {
            if (split && !contour.points.empty()) {
                Vector2 last = contour.points.back();
                const Vector2 d = p - last;
                const float length = d.Magnitude();
                // An edge of almost no length gets a zero step, which avoids dividing by almost 0.
                const Vector2 step = length < 0.00001f ? Vector2{} : d / length * 2.0f;
                // Points go in while more than 2 units remain, compared as squares. An edge of
                // length 5 gets points at 2 and 4 and a last piece of 1; one of length 4 gets a
                // single point at 2. An edge that uses up the cap keeps its remainder as one long
                // piece.
                for (int added = 0; added < 500 && (p - last).SqrMagnitude() > 4.0f; ++added) {
                    last += step;
                    contour.points.push_back(last);
                }
            }
            contour.points.push_back(p);
        }
        input.contours.push_back(std::move(contour));
    });
    return input;
}

}  // namespace

TriangulationInput TriangulationPolygon(const Polygon& polygon) { return Contours(polygon, false); }
TriangulationInput TriangulationPolygonWithSplit(const Polygon& polygon) { return Contours(polygon, true); }

PolygonMesher::PolygonMesher(std::shared_ptr<const Polygon> polygon, PolygonMeshOptions options)
    : polygon_(std::move(polygon)), options_(std::move(options)) {}

bool PolygonMesher::Triangulate() {
    TriangulationOptions quality;
    TriangulationInput input;
    if (options_.split) {
        input = TriangulationPolygonWithSplit(*polygon_);
        quality.conformingDelaunay = true;
        // The comparison is strict, so an area of exactly 600 still takes the 10 degree and 50
        // limits.
        const bool large = polygon_->absArea() > 600;
        quality.minimumAngle = large ? 15.0f : 10.0f;
        quality.maximumArea = large ? 30.0f : 50.0f;
    } else {
        input = TriangulationPolygon(*polygon_);
    }
    // The leading :: is needed: inside the class the plain name finds this method instead of the
    // free function.
    auto result = ::Triangulate(input, quality, options_.type);
    if (!result) return false;
    result_ = std::move(*result);
    positions_.reserve(result_.vertices.size());
    uvs_.reserve(result_.vertices.size());
    indices_.reserve(result_.triangles.size() * 3);
    return true;
}

// Keeps the order of the triangulation's vertices, because the triangle indices refer to it. Call
// it once per build, as a second call would append everything again.
void PolygonMesher::FillVertices() {
    for (Vector2 v : result_.vertices) {
        positions_.push_back(options_.xz ? Vector3{v.x, 0, v.y} : Vector3{v.x, v.y, 0});
        uvs_.push_back(options_.xz ? Vector2{v.x, 0} : v);
    }
}

// The return value tells whether triangles remain, not whether this one was kept. With no
// triangles at all the first call already returns false.
bool PolygonMesher::NextTriangle() {
    if (next_ >= result_.triangles.size()) return false;
    const auto& t = result_.triangles[next_++];
    const Vector2 a = result_.vertices[static_cast<std::size_t>(t[0])];
    const Vector2 b = result_.vertices[static_cast<std::size_t>(t[1])];
    const Vector2 c = result_.vertices[static_cast<std::size_t>(t[2])];
    // The sums are formed in double, so adding three large coordinates loses less precision before
    // the result becomes a float.
    const Vector2 centroid{static_cast<float>(double{a.x} + b.x + c.x) / 3.0f,
                           static_cast<float>(double{a.y} + b.y + c.y) / 3.0f};
    // The corners go in reversed, which flips the winding the triangulator gave. A dropped
    // triangle leaves its vertices in place, so the indices of the others stay valid.
    if (Geometry::IsPolygonContainsPoint(*polygon_, centroid)) indices_.insert(indices_.end(), {t[2], t[1], t[0]});
    return next_ < result_.triangles.size();
}

// Normals and colours take their count from positions_, so they must be made before it is moved
// away. The mesher is used up afterwards.
PreparedMesh PolygonMesher::Finish() {
    std::vector<Vector3> normals(positions_.size(), Vector3{0, 0, 1});
    std::vector<engine::Color> colors(positions_.size(), options_.color);
    return PreparedMesh::CreateWithNormals(std::move(positions_), std::move(uvs_), std::move(indices_),
                                           std::move(normals), std::move(colors), options_.name);
}

std::optional<PreparedMesh> PolygonMesher::Build(std::shared_ptr<const Polygon> polygon, PolygonMeshOptions options) {
    PolygonMesher mesher(std::move(polygon), std::move(options));
    if (!mesher.Triangulate()) return std::nullopt;
    mesher.FillVertices();
    // The body is empty because the condition does the work, one triangle per call.
    while (mesher.NextTriangle()) {
    }
    return mesher.Finish();
}

namespace MeshAddOns {
namespace {

// The parameters are taken by value so that the routine's own frame keeps the polygon and response
// alive across yields; references could dangle. Every early return leaves the response untouched.
engine::Routine Run(std::shared_ptr<const Polygon> polygon, std::shared_ptr<MeshRespons> respons,
                    PolygonMeshOptions options) {
    engine::FrameBudget budget;
    if (!polygon || !respons) co_return;
    PolygonMesher mesher(polygon, std::move(options));
    if (!mesher.Triangulate()) co_return;
    if (budget.Spent()) {
        co_yield nullptr;
        budget.Restart();
    }
    mesher.FillVertices();
    if (budget.Spent()) {
        co_yield nullptr;
        budget.Restart();
    }
    while (mesher.NextTriangle()) {
        if (budget.Spent()) {
            co_yield nullptr;
            // Without a restart after each yield the budget would stay spent, and the loop would
            // give up a frame for every further triangle.
            budget.Restart();
        }
    }
    auto mesh = mesher.Finish().ToSceneMesh();
    mesh->RecalculateBounds();
    if (budget.Spent()) co_yield nullptr;
    respons->mesh = std::move(mesh);
}

}  // namespace

engine::Routine Mesh(std::shared_ptr<const Polygon> polygon, std::shared_ptr<MeshRespons> meshRespons,
                     engine::Color color, TriangulatorType triangulatorType, std::string name) {
    return Run(std::move(polygon), std::move(meshRespons),
               {.type = triangulatorType, .color = color, .name = std::move(name), .xz = false, .split = false});
}

engine::Routine MeshXZ(std::shared_ptr<const Polygon> polygon, std::shared_ptr<MeshRespons> meshRespons,
                       engine::Color color, TriangulatorType triangulatorType, std::string name, bool split) {
    return Run(std::move(polygon), std::move(meshRespons),
               {.type = triangulatorType, .color = color, .name = std::move(name), .xz = true, .split = split});
}

engine::Routine MeshXZ(std::shared_ptr<const Polygon> polygon, std::shared_ptr<MeshRespons> meshRespons,
                       std::string name, bool split) {
    return MeshXZ(std::move(polygon), std::move(meshRespons), engine::Color::White(), TriangulatorType::Dwyer,
                  std::move(name), split);
}

}  // namespace MeshAddOns
