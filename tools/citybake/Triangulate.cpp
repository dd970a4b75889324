// The only translation unit of the baker that sees CGAL.
// The exact numbers are GMP's (CGAL_USE_GMPXX); Boost's multiprecision
// types, which CGAL would otherwise parse, are never used here.
#define CGAL_DO_NOT_USE_BOOST_MP
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <exception>
#include <list>

#include "tools/citybake/Geometry.h"

namespace citybake {

namespace {
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
struct FaceInfo {
    int nesting = -1;
};
using Vb = CGAL::Triangulation_vertex_base_with_info_2<int, K>;
using Fbb = CGAL::Triangulation_face_base_with_info_2<FaceInfo, K>;
using Fb = CGAL::Constrained_triangulation_face_base_2<K, Fbb>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::No_constraint_intersection_requiring_constructions_tag>;

// Faces reached from the outside without crossing a constraint have nesting
// 0, those behind one constraint 1, and so on: odd nesting is inside.
void MarkDomains(Cdt& cdt) {
    for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info().nesting = -1;
    std::list<Cdt::Edge> border;
    auto flood = [&](Cdt::Face_handle start, int index) {
        std::list<Cdt::Face_handle> queue{start};
        while (!queue.empty()) {
            Cdt::Face_handle f = queue.front();
            queue.pop_front();
            if (f->info().nesting != -1) continue;
            f->info().nesting = index;
            for (int i = 0; i < 3; ++i) {
                Cdt::Face_handle n = f->neighbor(i);
                if (n->info().nesting != -1) continue;
                if (cdt.is_constrained(Cdt::Edge(f, i))) border.push_back(Cdt::Edge(f, i));
                else queue.push_back(n);
            }
        }
    };
    flood(cdt.infinite_face(), 0);
    while (!border.empty()) {
        Cdt::Edge e = border.front();
        border.pop_front();
        Cdt::Face_handle n = e.first->neighbor(e.second);
        if (n->info().nesting == -1) flood(n, e.first->info().nesting + 1);
    }
}
}  // namespace

std::vector<int> Triangulate(const Polygon& polygon, std::string* error) {
    std::vector<const Ring*> rings{&polygon.outer};
    for (const Ring& hole : polygon.holes) rings.push_back(&hole);
    try {
        Cdt cdt;
        int base = 0;
        for (const Ring* ring : rings) {
            if (ring->size() < 3) {
                if (error) *error = "a ring has fewer than three points";
                return {};
            }
            std::vector<Cdt::Vertex_handle> handles;
            for (std::size_t i = 0; i < ring->size(); ++i) {
                // Relative to the outer ring's first point: the triangulation
                // then works on small numbers.
                const Vec2 p{(*ring)[i].x - polygon.outer.front().x, (*ring)[i].y - polygon.outer.front().y};
                const std::size_t before = cdt.number_of_vertices();
                Cdt::Vertex_handle v = cdt.insert(K::Point_2(p.x, p.y));
                // A point that two rings share keeps its first index.
                if (cdt.number_of_vertices() != before) v->info() = base + static_cast<int>(i);
                handles.push_back(v);
            }
            for (std::size_t i = 0; i < handles.size(); ++i) {
                Cdt::Vertex_handle a = handles[i];
                Cdt::Vertex_handle b = handles[(i + 1) % handles.size()];
                if (a != b) cdt.insert_constraint(a, b);
            }
            base += static_cast<int>(ring->size());
        }
        MarkDomains(cdt);
        std::vector<int> out;
        for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
            if (f->info().nesting % 2 != 1) continue;
            for (int i = 0; i < 3; ++i) out.push_back(f->vertex(i)->info());
        }
        return out;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return {};
    }
}

}  // namespace citybake
