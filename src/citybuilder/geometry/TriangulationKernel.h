#pragma once
// The triangulation library's types, for the two files of the triangulator
// only (Triangulator.cpp builds and reads the triangulation,
// TriangulatorRefine.cpp and TriangulatorConform.cpp refine it): the
// library's templates stay out of every other file.

// The exact numbers are GMP's (CGAL_USE_GMPXX); Boost's multiprecision
// types, which CGAL would otherwise parse, are never used here.
#define CGAL_DO_NOT_USE_BOOST_MP
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include "citybuilder/geometry/Triangulator.h"

namespace triangulation {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<int, K>;
using Fb = CGAL::Delaunay_mesh_face_base_2<K>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
// Map rings may cross themselves: crossing constraints are split where they meet.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::Exact_predicates_tag>;

// Refines a two-dimensional triangulation to the options' quality limits, or
// makes it conforming when they ask for that and set no limit.
void Refine(Cdt& cdt, const TriangulationOptions& options);

// Splits constrained edges until every one is a Delaunay edge.
void MakeConforming(Cdt& cdt);

}  // namespace triangulation
