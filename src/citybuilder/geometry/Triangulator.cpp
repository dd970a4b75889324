// The triangulator builds the constrained triangulation and reads it out.
#include "citybuilder/geometry/Triangulator.h"

#include <cmath>
#include <exception>

#include "citybuilder/geometry/TriangulationKernel.h"
#include "engine/log/Log.h"

namespace {

using triangulation::Cdt;
using triangulation::K;

// Stops at the first NaN or infinite coordinate; contours without points pass. It has to run
// before anything is inserted, because the kernel's predicates rely on finite coordinates.
bool Finite(const TriangulationInput& input) {
    for (const auto& c : input.contours)
        for (engine::Vector2 p : c.points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

}  // namespace

TriangulatorType TriangulatorForType(int type) {
    if (type == 0) return TriangulatorType::Incremental;
    if (type == 2) return TriangulatorType::SweepLine;
    return TriangulatorType::Dwyer;
}

std::optional<TriangulationResult> Triangulate(const TriangulationInput& input, const TriangulationOptions& options,
                                               TriangulatorType) {
    if (!Finite(input)) return std::nullopt;
    try {
        Cdt cdt;
        for (const auto& contour : input.contours) {
            const std::size_t n = contour.points.size();
            if (n == 0) continue;
            std::vector<Cdt::Vertex_handle> handles;
            handles.reserve(n);
            for (engine::Vector2 p : contour.points) handles.push_back(cdt.insert(K::Point_2(p.x, p.y)));
            if (n < 2) continue;
            for (std::size_t i = 0; i < n; ++i) {
                // The modulo closes the ring: with n = 4, i = 3 joins handles[3] to handles[0].
                Cdt::Vertex_handle a = handles[i], b = handles[(i + 1) % n];
                // Inserting a point where a vertex already stands returns that vertex, so repeated
                // points give a == b, and a constraint needs two distinct ends.
                if (a != b) cdt.insert_constraint(a, b);
            }
        }
        // With fewer than three points, or with all of them on one line, the dimension stays below
        // 2 and there are no faces to refine or read out.
        if (cdt.dimension() == 2) triangulation::Refine(cdt, options);

        TriangulationResult result;
        result.vertices.reserve(cdt.number_of_vertices());
        int id = 0;
        // Numbering waits until here because crossing constraints and Refine add vertices of their
        // own. The id kept in info() is the vertex's index in result.vertices, which the triangle
        // loop below reads back.
        for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
            v->info() = id++;
            result.vertices.emplace_back(static_cast<float>(v->point().x()), static_cast<float>(v->point().y()));
        }
        if (cdt.dimension() == 2) {
            result.triangles.reserve(cdt.number_of_faces());
            for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f)
                result.triangles.push_back({f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()});
        }
        return result;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Triangulation failed: ") + e.what());
        return std::nullopt;
    }
}
