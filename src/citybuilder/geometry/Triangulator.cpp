// The only translation unit that includes CGAL.
#include "citybuilder/geometry/Triangulator.h"

// The exact numbers are GMP's (CGAL_USE_GMPXX); Boost's multiprecision
// types, which CGAL would otherwise parse, are never used here.
#define CGAL_DO_NOT_USE_BOOST_MP
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_conformer_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <cmath>
#include <exception>

#include "engine/log/Log.h"

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<int, K>;
using Fb = CGAL::Delaunay_mesh_face_base_2<K>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
// Map rings may cross themselves: crossing constraints are split where they meet.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::Exact_predicates_tag>;
using Criteria = CGAL::Delaunay_mesh_size_criteria_2<Cdt>;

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
                Cdt::Vertex_handle a = handles[i], b = handles[(i + 1) % n];
                if (a != b) cdt.insert_constraint(a, b);
            }
        }
        if (cdt.dimension() == 2) {
            const bool quality = options.minimumAngle > 0 || options.maximumArea > 0;
            if (quality) {
                // The library bounds the longest edge, not the area: a triangle
                // whose edges are all at most L has at most the area of the
                // equilateral one, sqrt(3) / 4 * L^2, so that L keeps every
                // triangle within the area.
                const double edge =
                    options.maximumArea > 0 ? std::sqrt(4.0 * options.maximumArea / std::sqrt(3.0)) : 0.0;
                const double angle = std::min<double>(options.minimumAngle, 20.6) * 3.14159265358979 / 180.0;
                const double shape = options.minimumAngle > 0 ? std::sin(angle) * std::sin(angle) : 0.0;
                CGAL::refine_Delaunay_mesh_2(cdt, Criteria(shape, edge));
            } else if (options.conformingDelaunay) {
                CGAL::make_conforming_Delaunay_2(cdt);
            }
        }

        TriangulationResult result;
        result.vertices.reserve(cdt.number_of_vertices());
        int id = 0;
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
