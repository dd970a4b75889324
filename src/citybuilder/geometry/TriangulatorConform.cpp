/*
 * Hands the triangulation to CGAL's conformer, which adds vertices to it in place.
 */
#include <CGAL/Triangulation_conformer_2.h>

#include "citybuilder/geometry/TriangulationKernel.h"

namespace triangulation {

void MakeConforming(Cdt& cdt) { CGAL::make_conforming_Delaunay_2(cdt); }

}  // namespace triangulation
