#pragma once
// Triangulation of a simple polygon by ear clipping in the x-z plane, and the
// largest triangle of a mesh.
#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace EarClipper {

// Three indices per triangle into points, each triangle wound like a
// clockwise ring in the x-z plane and the list last triangle first. The ring
// is oriented first, so a counter-clockwise ring is clipped whole too. A ring
// with no ear left (self-crossing) stops clipping and its rest stays uncovered.
std::vector<int> Triangulate(std::span<const engine::Vector3> points);

}  // namespace EarClipper

namespace TriUtils {

// Corners of the triangle with the largest x-y area; the earlier of equals,
// three zero points when there is none.
std::array<engine::Vector3, 3> FindBiggestTriangleXY(std::span<const engine::Vector3> vertices,
                                                     std::span<const int> indices);
// (mean x, 0, mean y): the x-y centre of a triangle, in the x-z plane.
engine::Vector3 MeshTriangleCenterXY(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);

}  // namespace TriUtils
