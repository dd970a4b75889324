#pragma once
// The one door to the constrained Delaunay triangulation library: contours of
// plane points in, result vertices and triangles out as plain arrays.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

// Which algorithm builds the triangulation. The library here has one
// constrained Delaunay builder, so all three give the same triangulation.
enum class TriangulatorType { Incremental = 0, Dwyer = 1, SweepLine = 2 };

// Incremental for 0, SweepLine for 2, Dwyer for every other value.
TriangulatorType TriangulatorForType(int type);

struct TriangulationContour {
    std::vector<engine::Vector2> points;
    int marker = 0;
    bool hole = false;
};

struct TriangulationInput {
    std::vector<TriangulationContour> contours;
};

struct TriangulationOptions {
    // Conforming Delaunay: constrained edges are split until every one is a Delaunay edge.
    bool conformingDelaunay = false;
    // Quality limits; 0 leaves a limit out. Every triangle of a refined result
    // is below the maximum area.
    float minimumAngle = 0;
    float maximumArea = 0;
};

struct TriangulationResult {
    // Numbered 0 … n − 1 in the library's vertex order.
    std::vector<engine::Vector2> vertices;
    // Counter-clockwise corners, each triangle of the convex hull of the input.
    std::vector<std::array<int, 3>> triangles;
};

// None when the input has a coordinate that is not finite or the library fails.
std::optional<TriangulationResult> Triangulate(const TriangulationInput& input, const TriangulationOptions& options,
                                               TriangulatorType type);
