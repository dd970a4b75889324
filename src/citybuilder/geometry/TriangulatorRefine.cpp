// The mesher's and the conformer's templates are the costliest part of the
// triangulator to compile: each has a file of its own.
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <algorithm>
#include <cmath>

#include "citybuilder/geometry/TriangulationKernel.h"

namespace triangulation {

void Refine(Cdt& cdt, const TriangulationOptions& options) {
    using Criteria = CGAL::Delaunay_mesh_size_criteria_2<Cdt>;
    const bool quality = options.minimumAngle > 0 || options.maximumArea > 0;
    if (quality) {
        // The library bounds the longest edge, not the area: a triangle
        // whose edges are all at most L has at most the area of the
        // equilateral one, sqrt(3) / 4 * L^2, so that L keeps every
        // triangle within the area.
        const double edge = options.maximumArea > 0 ? std::sqrt(4.0 * options.maximumArea / std::sqrt(3.0)) : 0.0;
        const double angle = std::min<double>(options.minimumAngle, 20.6) * 3.14159265358979 / 180.0;
        const double shape = options.minimumAngle > 0 ? std::sin(angle) * std::sin(angle) : 0.0;
        CGAL::refine_Delaunay_mesh_2(cdt, Criteria(shape, edge));
    } else if (options.conformingDelaunay) {
        MakeConforming(cdt);
    }
}

}  // namespace triangulation
